/*
 * Builds the by-reason sheets for the leaving, rest and joining logs. `names` picks one log's
 * table and column names, and `columns` reads that log's code table in code order. `sheet` joins
 * three reads: the code list, counts per code and month for years Y-2 to Y, and all-time counts
 * per code. Years and months are matched as text prefixes of the "yyyy-mm" key, which is the first
 * seven characters of each date.
 */
#include "statistics/ReasonCounts.h"

#include "datastore/Query.h"

#include <QDate>
#include <QHash>

namespace ReasonCounts {
namespace {

struct Names {
    QString log, code, date, codeTable, tableCode, tableCaption;
};

// Table and column names are fixed here, never typed.
Names names(Log log)
{
    // Log::Joining breaks out to the return after the switch, so that return gives the joining
    // names.
    switch (log) {
    case Log::Leaving:
        return {QStringLiteral("T_퇴관사유별현황"), QStringLiteral("퇴관사유코드"), QStringLiteral("퇴관일"),
                QStringLiteral("T_휴퇴사유"), QStringLiteral("휴퇴사유코드"), QStringLiteral("휴퇴사유")};
    case Log::Rest:
        return {QStringLiteral("T_휴관사유별현황"), QStringLiteral("휴관사유코드"), QStringLiteral("휴관일"),
                QStringLiteral("T_휴퇴사유"), QStringLiteral("휴퇴사유코드"), QStringLiteral("휴퇴사유")};
    case Log::Joining:
        break;
    }
    return {QStringLiteral("T_입관동기별현황"), QStringLiteral("입관동기코드"), QStringLiteral("입관일"),
            QStringLiteral("T_입관동기"), QStringLiteral("사유코드"), QStringLiteral("사유명")};
}

// Counts keyed by code and by "yyyy-mm" of the date, for the three years shown.
using Counts = QHash<QString, QHash<QString, int>>;

Counts byMonth(Session& session, const Names& n, int year)
{
    // Both the log and its columns come from `names`, never from input. The first seven characters
    // of the date give the "yyyy-mm" key, and grouping by columns 1 and 2 yields one count per
    // code and month. For year 2024 the range runs from 2022-01-01 to 2024-12-31.
    Query query(session, QStringLiteral("SELECT %1 AS code, substr(%2, 1, 7) AS ym, COUNT(*) AS n FROM %3 "
                                        "WHERE %2 BETWEEN :from AND :to GROUP BY 1, 2")
                             .arg(n.code, n.date, n.log));
    query.setDate(QStringLiteral("from"), QDate(year - 2, 1, 1)).setDate(QStringLiteral("to"), QDate(year, 12, 31));
    query.open();
    Counts counts;
    // Grouping makes each code and month pair unique, so a plain assignment never overwrites an
    // earlier count.
    for (bool more = query.first(); more; more = query.next())
        counts[query.text(QStringLiteral("code"))][query.text(QStringLiteral("ym"))] = int(query.integer(QStringLiteral("n")));
    return counts;
}

QHash<QString, int> byCode(Session& session, const Names& n)
{
    // Has no date filter: these all-time counts per code feed the "전  체" row and the sheet's
    // total.
    Query query(session, QStringLiteral("SELECT %1 AS code, COUNT(*) AS n FROM %2 GROUP BY 1").arg(n.code, n.log));
    query.open();
    QHash<QString, int> counts;
    for (bool more = query.first(); more; more = query.next())
        counts.insert(query.text(QStringLiteral("code")), int(query.integer(QStringLiteral("n"))));
    return counts;
}

// A prefix of "2024-" sums a whole year and "2024-03" sums only March. A code with no events
// passes an empty hash and gives 0.
int inPeriod(const QHash<QString, int>& months, const QString& prefix)
{
    int total = 0;
    for (auto it = months.begin(); it != months.end(); ++it)
        if (it.key().startsWith(prefix))
            total += it.value();
    return total;
}

QString yearText(int year)
{
    // Pads to four digits, so year 999 gives "0999" and matches the text at the start of the date.
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

}

QList<Column> columns(Session& session, Log log)
{
    const Names n = names(log);
    Query query(session, QStringLiteral("SELECT %1 AS code, %2 AS caption FROM %3 ORDER BY %1")
                             .arg(n.tableCode, n.tableCaption, n.codeTable));
    query.open();
    QList<Column> result;
    for (bool more = query.first(); more; more = query.next())
        result.append({query.text(QStringLiteral("code")), query.text(QStringLiteral("caption"))});
    return result;
}

Sheet sheet(Session& session, Log log, int year)
{
    const Names n = names(log);
    const QList<Column> codes = columns(session, log);
    const Counts months = byMonth(session, n, year);
    const QHash<QString, int> all = byCode(session, n);

    Sheet result;
    // Sums every code in the log, including codes that have no row in the code table, so the total
    // can be larger than the sum of the columns.
    for (int count : all)
        result.total += count;
    // An empty prefix takes all-time counts; any other prefix sums the monthly counts. A missing
    // code reads as 0 through value().
    const auto line = [&](const QString& caption, const QString& prefix) {
        QStringList cells{caption};
        for (const Column& column : codes)
            cells << QString::number(prefix.isEmpty() ? all.value(column.code) : inPeriod(months.value(column.code), prefix));
        return cells;
    };
    // One empty string for the caption and one for each code column, used as a blank spacer row.
    const QStringList empty(codes.size() + 1);
    result.rows << line(QStringLiteral("전  체"), {}) << empty;
    for (int y = year - 2; y <= year; ++y) {
        result.yearCaptions << QString::number(y) + QStringLiteral("년");
        int total = 0;
        // Counts every code read for the year, not only the listed columns.
        for (const auto& perCode : months)
            total += inPeriod(perCode, yearText(y) + QLatin1Char('-'));
        result.yearTotals << total;
        result.rows << line(QString::number(y) + QStringLiteral(" 년"), yearText(y) + QLatin1Char('-'));
    }
    result.rows << empty;
    for (int m = 1; m <= 12; ++m)
        result.rows << line(QStringLiteral("%1 월").arg(m), QStringLiteral("%1-%2").arg(yearText(year)).arg(m, 2, 10, QLatin1Char('0')));
    return result;
}

}
