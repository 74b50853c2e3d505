#pragma once
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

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

// One member's payments over the months an account can examine (last year
// and this year up to the reference month, one payment a month at most). A
// notice run holds thousands, so they are kept in place, not in a table of
// their own keyed by month text.
class Ledger {
public:
    Ledger() = default;
    // From payments by fee month "yyyymm", as a caller holding a few has them.
    Ledger(const QHash<QString, Payment>& byMonth);   // NOLINT(google-explicit-constructor)
    void add(const QString& month, const Payment& payment);   // "yyyymm"; replaces one of the same month
    const Payment* find(int year, int month) const;           // nullptr when unpaid

private:
    struct Entry {
        int month;   // year * 12 + month - 1
        Payment payment;
    };
    QVarLengthArray<Entry, 24> entries_;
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

Account account(const QDate& joined, qint64 fee, const Ledger& payments, const QDate& reference);

// " 2009년 3월 18일 ": how notices write a date, without leading zeros.
QString spokenDate(const QDate& date);
// "2008년 11월 5일 ": the joining date's form.
QString joiningDate(const QDate& date);

}
