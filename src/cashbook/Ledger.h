#pragma once
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Session;

// The two inquiries of the cash book over a range of days, with balances.
// A balance at a day starts from the latest month closed before it (its
// cumulative income less its cumulative expense) and adds every line after
// that month; with no month closed, from 0 at the first of the day's month.
// Each amount column is summed on its own, NULL counting as 0. The rows are
// merged in memory, in the order the work table `T_금전출납Temp` would give
// them (day, carry row first, then the day's lines): writing a year of lines
// into the data file on every inquiry would take longer than the inquiry.
namespace Ledger {

struct Row {
    QString day;                   // "YYYY-MM-DD"
    int number = 0;
    QString category, item, remark;
    qint64 income = 0, expense = 0;
    std::optional<qint64> balance; // by date only
    bool carried = false;          // "전월이월": a closed month's balance brought forward
};

struct Result {
    QList<Row> rows;
    int found = 0;                 // cash lines found, carry rows not counted
    qint64 income = 0;             // of the lines found
    qint64 expense = 0;
    qint64 current = 0;            // "현      잔"
    qint64 balance() const { return income - expense; }
};

inline const QString kCarried = QStringLiteral("전월이월");
inline const QString kAll = QStringLiteral("전체");

// The cash balance before the day begins.
qint64 balanceBefore(Session& session, const QDate& day);

// Every line of the range oldest day first, a day's lines in their order,
// with the carry row of each closed month on the first of the next month;
// each row shows the balance after it.
Result byDate(Session& session, const QDate& from, const QDate& to);

// The lines of the range whose category and item contain the chosen texts
// ("전체" or blank: any), newest day first; "현      잔" is the balance of all
// lines at the end of the last day, whatever the filters.
struct ItemFilter {
    QString category;
    QString item;
    QString remark;                // contains; blank: any
};
Result byItem(Session& session, const QDate& from, const QDate& to, const ItemFilter& filter);

// Fills Print for the inquiry's template; refused (UserError) before an
// inquiry has listed anything.
inline const QString kPrintBeforeInquiry = QStringLiteral("조회를 하신후에 프린트를 하실수 있습니다.");
void writePrint(Session& session, const Result& result, const QDate& from, const QDate& to);

}
