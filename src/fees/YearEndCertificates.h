#pragma once
#include "common/SqlCondition.h"

#include <QDate>
#include <QList>
#include <QString>

class Session;

// The year-end certificate of the fees a trainee paid in a year, which the
// parents hand in for their tax settlement: one `Print` row per ticked
// trainee with the twelve months' amounts and their sum.
namespace YearEndCertificates {

struct Filter {
    QString name;             // typed prefix of the member name
    SqlCondition division;    // on the column m.부별코드
};

struct Row {
    QString memberNumber;
    QDate joined;
    QString memberName;
    QString division;
    QString address;
    QString residentNumber;
    bool ticked = false;
};

inline const QString kYearMissing = QStringLiteral("연도를 입력하세요.");
inline const QString kYearNotFourDigits = QStringLiteral("연도를 4자리로 입력하세요.");

// Active members matching the filters, unticked, by division code and name.
QList<Row> lookUp(Session& session, const Filter& filter);

struct Form {
    QString year;
    QString parentName;       // empty: the father's name from the family
    QString parentNumber;     // resident or tax number
    QString relation;
    QString hoursPerDay;
    QString daysPerWeek;
    QString dojangName;       // as the screen's header shows it
    QDate today;
};

// Empty when the year can be printed; otherwise the message to show.
QString yearRefusal(const QString& year);

// Rebuilds `Print` with one certificate per ticked row; a row's `seqno` is
// its position in the list, unticked rows counted. Throws UserError with
// the year's refusal.
void fillPrint(Session& session, const QList<Row>& rows, const Form& form);

}
