/*
 * Deletes rows by period once both typed dates pass. run throws UserError for either unusable
 * field before touching the data, then runs the chosen deletion in one transaction. dateOf and
 * refusal both go through digitsOf, so a field is judged and read the same way.
 */
#include "exchange/PeriodDeletion.h"

#include "common/DateText.h"
#include "common/UserError.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "datastore/TableColumns.h"
#include "fees/ClosedMonth.h"

#include <QRegularExpression>

namespace PeriodDeletion {
namespace {

// Example: "2003/05/14" becomes "20030514". A mask typed over with nothing, "    /  /  ", becomes
// empty.
QString digitsOf(const QString& typed)
{
    QString digits = typed;
    digits.remove(QLatin1Char('/')).remove(QLatin1Char(' '));
    return digits;
}

void deleteRange(Session& session, const QString& sql, const QDate& from, const QDate& to)
{
    Transaction transaction(session);
    Query(session, sql).setDate(QStringLiteral("from"), from).setDate(QStringLiteral("to"), to).exec();
    transaction.commit();
}

// Vendor transactions are keyed by the cash-book line they were entered with
// (day and number); left behind, they would attach to the next line written
// under that key. Data files made before vendors were kept lack the table.
void deleteWholeCashBook(Session& session)
{
    Transaction transaction(session);
    Query(session, QStringLiteral("DELETE FROM T_금전출납")).exec();
    Query(session, QStringLiteral("DELETE FROM T_금전출납마감")).exec();
    if (TableColumns::tableExists(session, QStringLiteral("T_거래")))
        Query(session, QStringLiteral("DELETE FROM T_거래")).exec();
    transaction.commit();
    // Runs after the commit, so it sees the emptied closing table.
    ClosedMonth::latest(session);
}

}

QDate dateOf(const QString& typed)
{
    static const QRegularExpression eightDigits(QStringLiteral("^\\d{8}$"));
    const QString digits = digitsOf(typed);
    if (!eightDigits.match(digits).hasMatch())
        return {};
    // Eight digits are not enough: "20030230" matches the pattern but is not a real day, so the
    // result is invalid and refusal answers kCheckDateFormat.
    return DateText::toDate(digits.left(4) + QLatin1Char('-') + digits.mid(4, 2) + QLatin1Char('-') + digits.mid(6, 2));
}

QString refusal(const QString& typed)
{
    if (digitsOf(typed).isEmpty())
        return kEnterDate;
    return dateOf(typed).isValid() ? QString() : kCheckDateFormat;
}

void run(Session& session, Option option, const QString& fromTyped, const QString& toTyped)
{
    // Both fields are checked before any deletion, even for WholeCashBook, which does not use the
    // dates.
    for (const QString& typed : {fromTyped, toTyped})
        if (const QString why = refusal(typed); !why.isEmpty())
            throw UserError(why);
    const QDate from = dateOf(fromTyped);
    const QDate to = dateOf(toTyped);
    // The range is not reordered: with from later than to, BETWEEN matches no row and nothing is
    // deleted.
    switch (option) {
    case Option::None:
        return;
    case Option::LeftMembers:
        return deleteRange(session,
                           QStringLiteral("DELETE FROM T_회원 WHERE 퇴관일 BETWEEN :from AND :to AND 퇴관일 IS NOT NULL"),
                           from, to);
    case Option::WholeCashBook:
        return deleteWholeCashBook(session);
    case Option::FeePayments:
        return deleteRange(session, QStringLiteral("DELETE FROM T_수련비납부 WHERE 납부일자 BETWEEN :from AND :to"), from, to);
    case Option::DailyStatus:
        return deleteRange(session, QStringLiteral("DELETE FROM T_일일현황 WHERE 일자 BETWEEN :from AND :to"), from, to);
    }
}

}
