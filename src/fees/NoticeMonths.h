#pragma once
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

// What a payment notice says about a member's months: what last year still
// owes, the state of every examined month of this year, and the current
// month apart. The notice looks at fewer months than the unpaid list: a
// member who joined before last year is reminded of last year's months only
// early in the year.
namespace NoticeMonths {

struct Payment {
    QDate paidOn;
    qint64 amount = 0;   // 0: waived
};

struct Account {
    qint64 lastYearTotal = 0;
    QStringList lastYearMonths;   // "11", "12": month numbers without a leading zero
    qint64 thisYearTotal = 0;
    QStringList thisYearMonths;
    QString status[12];           // "미납", "M/D" or "면제"; empty when not examined
    bool currentMonthUnpaid = false;
    qint64 fee = 0;

    qint64 due() const { return lastYearTotal + thisYearTotal + (currentMonthUnpaid ? fee : 0); }
    QString lastYearLabels() const;   // "11월,12월"
    QString monthsText() const;       // both years' months, "11 12 1 2"
};

// The examined months ("yyyymm" both; from after to when there are none).
QPair<QString, QString> window(const QDate& joined, const QDate& reference);

// `payments` by fee month "yyyymm".
Account account(const QDate& joined, qint64 fee, const QHash<QString, Payment>& payments, const QDate& reference);

// " 2009년 3월 18일 ": how notices write a date, without leading zeros.
QString spokenDate(const QDate& date);
// "2008년 11월 5일 ": the joining date's form.
QString joiningDate(const QDate& date);

}
