/*
 * Backs the badge tab with a working copy that lists every badge kind joined to the member's
 * grant, and edits it only by ticking the next unticked badge or unticking the last ticked one. No
 * statements write the rows; the hook turns each changed row into a delete of the member's grant
 * for that badge, followed by an insert when it is still ticked. Rows are read in badge-code
 * order, so the last ticked row is the highest badge held.
 */
#include "members/CardBadges.h"

#include "common/DateText.h"
#include "datastore/CachedTable.h"
#include "datastore/Query.h"

namespace CardBadges {
namespace {
const QString kTicked = QStringLiteral("1");

bool ticked(const CachedTable& rows, int row)
{
    return rows.value(row, QStringLiteral("YN")).toString() == kTicked;
}

// A badge row is written whole by the hook: added when ticked, removed when not.
void writeBadge(Session& session, const CachedTable::RowChange& change)
{
    // takeBackLast sets 회원번호 to NULL, so an unticked row's new values carry no member; the member
    // is then taken from the values the row was read with.
    const QString member = change.values.value(QStringLiteral("회원번호")).toString().isEmpty()
                               ? change.loaded.value(QStringLiteral("회원번호")).toString()
                               : change.values.value(QStringLiteral("회원번호")).toString();
    const QString badge = change.values.value(QStringLiteral("뱃지코드")).toString();
    // Deleting first makes one path serve both cases: a ticked row replaces any grant, so a
    // changed date is stored without a second row, and an unticked row leaves none.
    Query remove(session, QStringLiteral("DELETE FROM T_뱃지지급 WHERE 회원번호 = :회원번호 AND 뱃지코드 = :뱃지코드"));
    remove.setText(QStringLiteral("회원번호"), member).setText(QStringLiteral("뱃지코드"), badge);
    remove.exec();
    if (change.values.value(QStringLiteral("YN")).toString() != kTicked)
        return;
    Query insert(session, QStringLiteral("insert into T_뱃지지급 (회원번호, 뱃지코드, 지급일자) values (:회원번호, :뱃지코드, :지급일자)"));
    insert.setText(QStringLiteral("회원번호"), member)
        .setText(QStringLiteral("뱃지코드"), badge)
        .setValue(QStringLiteral("지급일자"), change.values.value(QStringLiteral("지급일자")));
    insert.exec();
}
}

std::unique_ptr<CachedTable> table(Session& session)
{
    auto rows = std::make_unique<CachedTable>(session, CachedTable::Statements{});
    rows->setHook([&session](const CachedTable::RowChange& change) { writeBadge(session, change); });
    return rows;
}

void read(Session& session, CachedTable& rows, const QString& memberNumber)
{
    Query select(session);
    select.add(QStringLiteral("SELECT b.뱃지코드, b.뱃지명, a.회원번호, a.지급일자,"));
    // The LEFT JOIN keeps badges the member lacks; their NULL member turns YN to '0'.
    select.add(QStringLiteral(" CASE WHEN a.회원번호 IS NULL THEN '0' ELSE '1' END AS YN"));
    select.add(QStringLiteral("FROM T_뱃지항목 AS b LEFT JOIN T_뱃지지급 AS a"));
    select.add(QStringLiteral("ON a.뱃지코드 = b.뱃지코드 AND a.회원번호 = :회원번호"));
    select.add(QStringLiteral("ORDER BY b.뱃지코드"));
    select.setText(QStringLiteral("회원번호"), memberNumber);
    rows.load(select);
}

int giveNext(CachedTable& rows, const QString& memberNumber, const QDate& day)
{
    // Example: with badges A, B, C and only A ticked, the scan stops at row 1 and ticks B.
    for (int row = 0; row < rows.rowCount(); ++row)
        if (!ticked(rows, row)) {
            rows.setValue(row, QStringLiteral("YN"), kTicked);
            rows.setValue(row, QStringLiteral("회원번호"), memberNumber);
            rows.setValue(row, QStringLiteral("지급일자"), DateText::fromDate(day));
            return row;
        }
    return -1;
}

int takeBackLast(CachedTable& rows)
{
    for (int row = rows.rowCount() - 1; row >= 0; --row)
        if (ticked(rows, row)) {
            rows.setValue(row, QStringLiteral("YN"), QStringLiteral("0"));
            rows.setValue(row, QStringLiteral("회원번호"), QVariant());
            rows.setValue(row, QStringLiteral("지급일자"), QVariant());
            return row;
        }
    return -1;
}

QString currentBadgeDate(const CachedTable& rows)
{
    for (int row = rows.rowCount() - 1; row >= 0; --row)
        if (ticked(rows, row))
            return DateText::display(rows.value(row, QStringLiteral("지급일자")));
    return {};
}

}
