#pragma once
#include "common/SqlCondition.h"
#include "fitness/FitnessItems.h"

#include <QDate>
#include <QList>
#include <QString>

class Session;

// The children's tests as the measurement screen lists, proposes and saves
// them: one row per trainee and test day.
namespace FitnessTests {

struct Row {
    QString number;
    QString name;
    QString divisionCode;
    QString divisionName;
    QString date;            // "YYYY-MM-DD"
    QString sex;             // as in the member table ("남"/"여")
    FitnessItems::Measures measures;
};

// Tests dated within the period of trainees of the division who are neither
// resting nor left, by date, division and name.
QList<Row> lookUp(Session& session, const SqlCondition& division, const QDate& from, const QDate& to);

// The entry list for `date`: every trainee of the division who is neither
// resting nor left and joined by then, with the values of his latest test
// up to that day carried forward under `date` (empty for one never tested),
// by division and name.
QList<Row> proposal(Session& session, const SqlCondition& division, const QDate& date);

// The obesity index of a row from its height, weight and sex.
std::optional<double> obesityOf(const Row& row);

// Writes each row holding a value to its (member, date) test, adding the test
// or replacing its values, with the obesity index worked out again; rows
// holding no value are not stored. One transaction: an error leaves every
// test as it was.
void save(Session& session, const QList<Row>& rows);

// The trainee's values of one item ("A01" …) by test day, ascending; days
// without a value are left out. The division condition (on a.부별코드) may
// rule the trainee out.
struct Point {
    QDate date;
    double value = 0;
};
QList<Point> history(Session& session, const QString& number, const QString& itemCode, const SqlCondition& division);

struct Trainee {
    QString number;
    QString name;
};
// Every trainee of the division (resting and left ones included), by name.
QList<Trainee> trainees(Session& session, const SqlCondition& division);

}
