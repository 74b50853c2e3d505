#pragma once
#include "fitness/FitnessItems.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

class CachedTable;
class Session;

// The personal card's fitness tab: the member's tests, latest first, and
// the lines that measure him against himself, his peers and the national
// norm. Values travel as numbers: what the grid shows to one decimal is
// never written back as text, and an empty value stays NULL.
namespace CardFitness {

std::unique_ptr<CachedTable> table(Session& session);
void read(Session& session, CachedTable& rows, const QString& memberNumber);

// The obesity index of a row from its height (A01) and weight (A02) and the
// member's sex; NULL where they give no standard weight.
QVariant obesityOfRow(const CachedTable& rows, int row, const QString& sex);
// The row already dated `day`, -1 when none: a member has one test a day.
int rowOfDay(const CachedTable& rows, const QString& day);

struct Lines {
    QString earliestDate;                              // "" without a test
    FitnessItems::Measures earliest;                   // his first test
    FitnessItems::Measures change;                     // latest - earliest; 0.0 with one test
    FitnessItems::Measures dojang;                     // "체 육 관": his birth year's latest tests
    FitnessItems::Measures reference;                  // "문 체 부": the norm row, its A13 as obesity
};
// Every line blank where it has nothing to show: no test, no birth date, no
// norm row for his Korean age in `today`'s year.
Lines lines(Session& session, const QString& memberNumber, const QString& birthDate, const QString& sex, const QDate& today);

}
