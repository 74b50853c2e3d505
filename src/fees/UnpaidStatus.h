#pragma once
#include "common/SqlCondition.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Session;

// Who owes fees on a reference date, with the owed months of this year and
// the last, and what it comes to (the fee screen's third page).
namespace UnpaidStatus {

struct Filter {
    QDate reference;
    SqlCondition division;        // on the column m.부별코드
    QString name;                 // found anywhere in the name
    bool currentMonthUnpaidOnly = true;   // "당월"; false for "미납월"
    bool dayRange = false;        // "납부일": restrict the member's payment day
    int dayFrom = 1;
    int dayTo = 31;
};

struct Row {
    QString memberNumber;
    QString memberName;
    QString division;
    QString divisionCode;
    QString joined;               // "yyyy-mm-dd"
    QString phone;
    QString paymentDay;
    QString sex;
    QString birthDate;            // for the fitness comparison of the notices
    QString email;
    QString mobile;
    qint64 fee = 0;               // a member without a fee owes nothing a month
    QStringList owedMonths;       // "yyyymm", oldest first
    QString unpaidText() const;   // " 11 12 1 2 3"
    qint64 owed() const { return fee * owedMonths.size(); }
};

struct Result {
    QList<Row> rows;
    qint64 total = 0;
};

Result find(Session& session, const Filter& filter);

// The months looked at for a member: from his joining month, but not before
// January of last year, to the reference month ("yyyymm" both).
QPair<QString, QString> listedWindow(const QDate& joined, const QDate& reference);

}
