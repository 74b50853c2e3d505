#pragma once
#include <QString>
#include <QStringList>

#include <memory>

class CachedTable;
class Session;

// The personal card's record tabs that hold one member's rows of one table:
// read in the tab's order (one month of them where the tab has period
// lists) into a working copy that writes a row back by the keys it was read
// with, so a changed date or number still finds its row. A tab states only
// its names; the statements are made here, once for every tab, and only
// from those names, never from typed text.
namespace CardRows {

// A value shown beside each row but kept in another table, found by the
// row's code; never written, and NULL once the code is gone from that table.
struct Lookup {
    QString table;    // "" when the tab shows its own columns only
    QString code;     // the column both tables share
    QString column;   // the value shown
};

struct Tab {
    QString table;
    QStringList columns;   // read and written, in this order
    QStringList keys{};    // the columns, as read, that find the stored row; none for a tab that is only shown
    QStringList order;     // ORDER BY terms over the tab's own columns
    QString dayColumn{};   // the date a month is read by; "" when the tab shows every row
    QString entryCode{};   // the column written as the code of the row's list entry ("비고2"); "" when none
    Lookup lookup{};
};

std::unique_ptr<CachedTable> table(Session& session, const Tab& tab);
// `month` ("yyyymm") counts only for a tab with a day column.
void read(Session& session, CachedTable& rows, const Tab& tab, const QString& memberNumber, const QString& month = QString());

// The first column of every row of `sql`, in the statement's order.
QStringList texts(Session& session, const QString& sql);
// A code list's entries ("01)  개근상": code + ")  " + name), in code order.
QStringList entries(Session& session, const QString& table, const QString& codeColumn, const QString& nameColumn);

}
