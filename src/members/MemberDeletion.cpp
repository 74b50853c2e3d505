/*
 * Deletes a member completely, in one transaction. It removes his T_회원 row, adds one leaver to the
 * tally, logs a leaving with kReason, and deletes his rows from each record table present. Only
 * after the commit does it try to remove his photograph.
 */
#include "members/MemberDeletion.h"

#include "common/DateText.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "datastore/TableColumns.h"
#include "fees/HeadcountTally.h"
#include "members/MemberPhoto.h"

namespace MemberDeletion {

const QStringList& recordTables()
{
    static const QStringList tables{
        QStringLiteral("T_가족사항"),   QStringLiteral("T_건의사항"), QStringLiteral("T_생활기록"),
        QStringLiteral("T_심사"),       QStringLiteral("T_상장지급"), QStringLiteral("T_체력측정"),
        QStringLiteral("T_결석"),       QStringLiteral("T_뱃지지급"), QStringLiteral("T_벌점"),
        QStringLiteral("T_집중도"),     QStringLiteral("T_심사평가공지사항"), QStringLiteral("T_행사참가"),
        QStringLiteral("T_국기원승품"), QStringLiteral("T_수료증지급")};
    return tables;
}

namespace {
// Table names come from the list above, never from typed text.
void removeRows(Session& session, const QString& table, const QString& number)
{
    // The table name is spliced into the SQL text, while the member number is bound.
    Query remove(session, QStringLiteral("DELETE FROM %1 WHERE   회원번호 =:회원번호").arg(table));
    remove.setText(QStringLiteral("회원번호"), number);
    remove.exec();
}

void logLeaving(Session& session, const QString& number, const QDate& today)
{
    Query insert(session);
    insert.add(QStringLiteral("insert into T_퇴관사유별현황 "));
    insert.add(QStringLiteral("(회원번호, 퇴관일, 퇴관사유코드) "));
    insert.add(QStringLiteral("values (:회원번호, :퇴관일, :퇴관사유코드) "));
    insert.setText(QStringLiteral("회원번호"), number)
        .setText(QStringLiteral("퇴관일"), DateText::fromDate(today))
        .setText(QStringLiteral("퇴관사유코드"), kReason);
    insert.exec();
}
}

Outcome run(Session& session, const QString& number, const QDate& today)
{
    Transaction transaction(session);
    removeRows(session, QStringLiteral("T_회원"), number);
    // The tally and the log are written even though the member row is gone. The deletion still
    // counts as a leaving for the date given.
    HeadcountTally::addOne(session, HeadcountTally::Kind::Leaving, today);
    logLeaving(session, number, today);
    for (const QString& table : recordTables())
        if (TableColumns::tableExists(session, table))
            removeRows(session, table, number);
    transaction.commit();
    // A photograph that cannot be removed does not undo the committed deletion. It is only
    // reported through photoKept.
    return {!MemberPhoto::remove(number)};
}

}
