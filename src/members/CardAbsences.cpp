/*
 * Absences on a member's personal card, stored in T_결석 by member number and absence day. The
 * shared CardRows code builds, reads and offers entries for the card's tabs, given this table's
 * descriptor. doubledDay checks edited rows for a repeated day before they are saved, and summary
 * counts absences per month over two years.
 */
#include "members/CardAbsences.h"

#include "common/MonthKey.h"
#include "datastore/CachedTable.h"
#include "datastore/Query.h"
#include "members/CardRows.h"

#include <QSet>

namespace CardAbsences {
namespace {
const CardRows::Tab& absencesTab()
{
    // The descriptor is built once on first use, and every call here shares the same instance.
    static const CardRows::Tab tab{.table = QStringLiteral("T_결석"),
                                   .columns = {QStringLiteral("회원번호"), QStringLiteral("결석일자"), QStringLiteral("결석사유코드"),
                                               QStringLiteral("비고"), QStringLiteral("비고2")},
                                   .keys = {QStringLiteral("회원번호"), QStringLiteral("결석일자")},
                                   .order = {QStringLiteral("결석일자")},
                                   .dayColumn = QStringLiteral("결석일자"),
                                   .entryCode = QStringLiteral("결석사유코드")};
    return tab;
}
}

std::unique_ptr<CachedTable> table(Session& session)
{
    return CardRows::table(session, absencesTab());
}

void read(Session& session, CachedTable& rows, const QString& memberNumber, const QString& month)
{
    CardRows::read(session, rows, absencesTab(), memberNumber, month);
}

QStringList reasonEntries(Session& session)
{
    return CardRows::entries(session, QStringLiteral("T_결석사유"), QStringLiteral("결석사유코드"), QStringLiteral("결석사유"));
}

// Returns the first day that occurs twice, or an empty string when none does. Days are compared as
// trimmed text, and rows with no day are skipped.
QString doubledDay(Session& session, const CachedTable& rows, const QString& memberNumber, const QString& month)
{
    QSet<QString> days;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QString day = rows.value(row, QStringLiteral("결석일자")).toString().trimmed();
        if (day.isEmpty())
            continue;
        if (days.contains(day))
            return day;
        days.insert(day);
        const bool outsideMonth = day < MonthKey::firstDayText(month) || day > MonthKey::lastDayText(month);
        // A new or changed row dated outside the shown month may collide with an absence already
        // stored on that day, so the stored table is asked directly.
        if (rows.state(row) != CachedTable::RowState::Unchanged && outsideMonth) {
            Query stored(session, QStringLiteral("SELECT COUNT(*) FROM T_결석 WHERE 회원번호 = :회원번호 AND 결석일자 = :결석일자"));
            stored.setText(QStringLiteral("회원번호"), memberNumber).setText(QStringLiteral("결석일자"), day);
            if (stored.scalar().toInt() > 0)
                return day;
        }
    }
    return {};
}

Summary summary(Session& session, const QString& memberNumber, int year)
{
    Summary result;
    result.headings[0] = QStringLiteral("%1 년").arg(year - 1);
    result.headings[1] = QStringLiteral("%1 년").arg(year);
    Query query(session);
    query.add(QStringLiteral("SELECT CAST(substr(결석일자, 1, 4) AS INTEGER) AS 년, CAST(substr(결석일자, 6, 2) AS INTEGER) AS 월,"));
    query.add(QStringLiteral(" COUNT(결석일자) AS 횟수 FROM T_결석"));
    query.add(QStringLiteral("WHERE 회원번호 = :회원번호 AND 결석일자 BETWEEN :from AND :to"));
    query.add(QStringLiteral("GROUP BY 1, 2"));
    query.setText(QStringLiteral("회원번호"), memberNumber)
        .setText(QStringLiteral("from"), QStringLiteral("%1-01-01").arg(year - 1))
        .setText(QStringLiteral("to"), QStringLiteral("%1-12-31").arg(year));
    query.open();
    for (bool more = query.first(); more; more = query.next()) {
        const int line = int(query.integer(QStringLiteral("년"))) - (year - 1);
        const int month = int(query.integer(QStringLiteral("월")));
        // Rows outside the two years or with a month outside 1 to 12 are dropped, and months with
        // no absences keep their default counts.
        if (line >= 0 && line <= 1 && month >= 1 && month <= 12)
            result.counts[line][month - 1] = int(query.integer(QStringLiteral("횟수")));
    }
    return result;
}

}
