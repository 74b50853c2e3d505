#pragma once
#include "common/SqlCondition.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

class Session;

// Who paid for one fee month, and which earlier months of that year each of
// them still owes (the fee screen's second page).
namespace PaymentStatus {

enum class Order { ByPaymentDate, ByDivision, ByBank };

struct Filter {
    QDate month;              // any day of the fee month
    SqlCondition division;    // on the column m.부별코드
    QString name;             // found anywhere in the name
    QString bank;             // start of the member's bank; empty for any
    Order order = Order::ByPaymentDate;
};

struct Row {
    QString memberNumber;
    QString memberName;
    QString division;
    QString joined;           // "yyyy-mm-dd", empty when unknown
    QString phone;
    QString paymentDay;
    QString paidOn;
    QString bank;
    QString unpaidMonths;     // " 01 02": the year's earlier months without a payment
};

QList<Row> find(Session& session, const Filter& filter);

// " MM" for every month of the year before `feeMonth` ("yyyymm") that the
// member owes, counting from his joining month.
QString unpaidText(const QDate& joined, const QSet<QString>& paid, const QString& feeMonth);

}
