#pragma once
#include "common/SqlCondition.h"

#include <QDate>
#include <QList>
#include <QString>

class Session;

// Receipts for the payments of a period: the payments looked up, the
// numbered receipts laid out in `Print` three to a page, and the receipt
// file of the internet notification service.
namespace FeeReceipts {

struct Filter {
    QDate from;               // payment dates, both included
    QDate to;
    QString name;             // typed prefix of the member name
    SqlCondition division;    // on the column m.부별코드
};

struct Row {
    QString memberNumber;
    QString memberName;
    QString division;
    QString feeMonth;         // "yyyymm"
    QDate paidOn;
    qint64 amount = 0;
    QString remark;
    QString email;
    QString mobile;
    bool ticked = true;
};

inline const QString kNoData = QStringLiteral("조건에 맞는 자료가 없습니다.");
inline constexpr int kReceiptsPerPage = 3;
inline constexpr int kFooterWidth = 110;

// The payments of active members made in the period, ticked, by division
// code, name and fee month.
QList<Row> lookUp(Session& session, const Filter& filter);

struct Issue {
    QDate today;              // the receipts' date and the month of their numbers
    QString footer;           // "영수증 밑란의 기록": its first two lines are printed
    QString dojangName;       // as the screen's header shows it
};

// Rebuilds `Print` with one receipt per ticked row, each taking the next
// receipt number of the issue month. Numbers and rows are written in one
// transaction: a failure leaves both the counter and `Print` as they were.
void fillPrint(Session& session, const QList<Row>& rows, const Issue& issue);

// Writes the receipt file of the ticked rows; returns the path written.
QString writeFile(Session& session, const QList<Row>& rows);

QString amountText(qint64 amount);   // ",##0" as the list shows it

}
