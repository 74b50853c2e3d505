#pragma once
#include "fitness/FitnessItems.h"
#include "fitness/FitnessNorms.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Session;

// What the fitness letter and the trainee data file show of one trainee's
// tests: his latest twelve, and the first, latest, change, peer average and
// norm lines beneath them (thirteen values each: the twelve items, then the
// obesity index).
namespace FitnessSummary {

struct Test {
    QString date;
    FitnessItems::Measures measures;
};

struct Summary {
    QList<Test> latest;                              // at most twelve, latest first
    FitnessItems::Measures first;
    FitnessItems::Measures last;
    FitnessItems::Measures change;
    FitnessItems::Measures peers;
    std::optional<FitnessItems::Measures> norm;      // none without a norm row
    QString latestDate;                              // "" without a test
};

// The item columns' heading: for each item, pad(first 4 bytes of its name, 6),
// then pad("비만", 6).
QString itemHeadings(Session& session);

// Reads one trainee's summary. The norm row is that of his Korean age in the
// year of his latest test (today's without one); the peer averages of every
// birth year are read at once and norm rows are kept per age and sex, so a
// file for many trainees reads each once.
class Reader {
public:
    explicit Reader(Session& session);
    // Reads the tests of all these trainees at once (two statements however
    // many they are); read() then asks the file nothing more about them.
    void preload(const QList<QString>& memberNumbers);
    Summary read(const QString& memberNumber, const QString& birthDate, const QString& sex);
    // The thirteen cells of a line: each value "##0.0" right-aligned in 5
    // bytes, a missing value as `missing` so aligned. A file writes the same
    // few hundred values a hundred thousand times, so each cell is made once.
    QStringList cells(const FitnessItems::Measures& measures, const QString& missing);

private:
    const QString& cell(double value);

    struct Tests {
        QList<Test> latest;                  // at most twelve, latest first
        FitnessItems::Measures first;        // the oldest test of all
    };
    Session& session_;
    QHash<QString, Tests> tests_;
    FitnessNorms::PeerAverages peers_;
    QHash<QString, std::optional<FitnessItems::Measures>> norms_;
    QHash<quint64, QString> cells_;   // by the value's bits: -0.0 is written apart from 0.0
};

}
