#pragma once
#include "common/UserError.h"
#include "fitness/FitnessGrading.h"
#include "fitness/FitnessItems.h"

#include <QHash>
#include <QList>

#include <optional>

class CachedTable;
class Session;

// The national norm values by age and sex, the grade interval of each item,
// and the grade table built from them with the master's evaluation texts.
namespace FitnessNorms {

struct NormRow {
    int age = 0;
    QString sexCode;                 // "1" boy, "0" girl
    FitnessItems::Measures measures; // the obesity index is the norm's A13
};

std::optional<NormRow> normRow(Session& session, int age, const QString& sexCode);
QList<NormRow> normRows(Session& session, const QString& sexCode);   // by age
// The rows of one sex as the working copy of the norm grid (연령, 구분,
// A01 … A13), and a row of it read back.
void loadNorms(CachedTable& table, Session& session, const QString& sexCode);
NormRow normRowAt(const CachedTable& table, int row);
// The stored interval of each item; empty when none was ever confirmed.
std::optional<std::array<double, FitnessItems::kCount>> intervals(Session& session);

// A confirmation refused before anything was written, naming the interval
// box (0 … 11) or the grid row to correct; the other is -1.
class Refused : public UserError {
public:
    Refused(const QString& message, int intervalBox, int row)
        : UserError(message), intervalBox_(intervalBox), row_(row) {}
    int intervalBox() const { return intervalBox_; }
    int row() const { return row_; }

private:
    int intervalBox_;
    int row_;
};

// Writes the norm rows of one sex as given (rows of that sex left out are
// removed), their obesity index, the thresholds of every item of every row
// (the evaluation texts stay) and the intervals, in one transaction. Every
// interval text and every age is checked first; a fault throws Refused.
void confirm(Session& session, const QString& sexCode, const QList<NormRow>& rows, const QStringList& intervalTexts);

// The grade row of one age, item ("A01" …) and sex; empty when there is
// none or its thresholds were never worked out.
std::optional<FitnessGrading::GradeRow> gradeRow(Session& session, int age, const QString& itemCode, const QString& sexCode);
// What the evaluation-text screen shows of one grade row: its thresholds
// when worked out, and its texts (empty ones when there is no row).
struct GradeTexts {
    std::optional<FitnessGrading::Thresholds> thresholds;
    QStringList firstTexts;    // kGrades entries
    QStringList secondTexts;
};
GradeTexts gradeTexts(Session& session, int age, const QString& itemCode, const QString& sexCode);
QList<int> gradedAges(Session& session, const QString& itemCode, const QString& sexCode);   // ascending
// The twenty texts of one grade row (kGrades first lines, kGrades second
// lines); its thresholds stay as they are, a missing row is added.
void saveTexts(Session& session, int age, const QString& itemCode, const QString& sexCode, const QStringList& firstTexts,
               const QStringList& secondTexts);

// The whole grade table read once, for grading many trainees.
class GradeTable {
public:
    static GradeTable load(Session& session);
    std::optional<FitnessGrading::GradeRow> row(int age, const QString& itemCode, const QString& sexCode) const;
    // The grade of `value` for a trainee born `birthDate` ("YYYY-MM-DD"),
    // of sex `sex` ("남"/"여"), tested on `testDate`.
    FitnessGrading::Grade grade(const QString& birthDate, const QString& sex, const QDate& testDate,
                                const QString& itemCode, std::optional<double> value) const;

private:
    static int key(int age, int itemIndex, bool male);
    QHash<int, FitnessGrading::GradeRow> rows_;   // thresholds taken to one decimal
};

// Of every trainee born in the year of `birthDate` (and of the same sex when
// `sex` is "남" or "여"), the latest test; each column averaged over the
// values it holds, empty where none does.
FitnessItems::Measures peerAverage(Session& session, const QString& birthDate, const QString& sex);

// The same averages for every birth year (and sex) at once, for files of
// many trainees: one statement by year and sex, one by year when a trainee
// of neither sex asks, each run at its first use.
class PeerAverages {
public:
    explicit PeerAverages(Session& session) : session_(session) {}
    FitnessItems::Measures of(const QString& birthDate, const QString& sex);

private:
    Session& session_;
    std::optional<QHash<QString, FitnessItems::Measures>> bySex_;    // "2000/남"
    std::optional<QHash<QString, FitnessItems::Measures>> byYear_;   // "2000"
};

}
