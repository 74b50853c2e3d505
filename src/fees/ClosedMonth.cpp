/*
 * Decides whether a month is closed by comparing it with the latest closed month of the cash book.
 * latest reads that value, turns a failed or malformed read into kUnreadable, tells the registered
 * listener, and then throws Refused if the value is unreadable. The three refusal functions turn
 * the comparison into screen text. requireOpen reads the stored value fresh and throws the
 * matching refusal.
 */
#include "fees/ClosedMonth.h"

#include "common/MonthKey.h"
#include "datastore/DbError.h"
#include "datastore/Query.h"

namespace ClosedMonth {
namespace {

Listener& listener()
{
    // A function-local static, so setListener and tell share the same listener. It stays empty
    // until one is set.
    static Listener current;
    return current;
}

void tell(Session& session, const QString& lastClosed)
{
    if (listener())
        listener()(session, lastClosed);
}

bool closed(const QDate& day, const QString& lastClosed)
{
    // An invalid day is never treated as closed, so the refusal functions return empty text for
    // it.
    return day.isValid() && isClosed(MonthKey::fromDate(day), lastClosed);
}

bool readable(const QString& lastClosed)
{
    // kUnreadable fails all three tests, so a value set to it stays unreadable.
    return lastClosed.isEmpty() || lastClosed == QLatin1String("000000") || MonthKey::isValid(lastClosed);
}

}

QString latest(Session& session)
{
    QString month;
    try {
        Query query(session);
        query.add(QStringLiteral(" SELECT MAX(마감연월) "));
        query.add(QStringLiteral(" FROM   T_금전출납마감 "));
        query.add(QStringLiteral(" WHERE  마감여부 ='1'"));
        month = query.scalar().toString();
    } catch (const DbError&) {
        // A database error is not passed on. It becomes kUnreadable, so the listener is still told
        // before the Refused below.
        month = kUnreadable;
    }
    if (!readable(month))
        month = kUnreadable;
    // The listener hears every read, including an unreadable one, before any throw.
    tell(session, month);
    if (month == kUnreadable)
        throw Refused(kUnreadableMessage);
    return month;
}

QString latestAfterCancellation(Session& session)
{
    const QString month = latest(session);
    return month.isEmpty() ? QStringLiteral("000000") : month;
}

bool isClosed(const QString& month, const QString& lastClosed)
{
    // An unreadable value makes every month count as closed.
    if (!readable(lastClosed))
        return true;
    if (lastClosed.isEmpty() || lastClosed == QLatin1String("000000"))
        return false;
    // Both values are "yyyymm" strings of equal length, so a text comparison orders them as
    // months: "202403" <= "202404" counts as closed.
    return month <= lastClosed;
}

void setListener(Listener next)
{
    listener() = std::move(next);
}

QString paymentRefusal(const QDate& paidOn, const QString& lastClosed)
{
    // With an unreadable value, any valid day counts as closed, so the check below returns the
    // unreadable message instead of the month text.
    if (!closed(paidOn, lastClosed))
        return {};
    if (!readable(lastClosed))
        return kUnreadableMessage;
    return QStringLiteral("납부일자는 마감월 이후 이어야 합니다.\r") + MonthKey::dashed(lastClosed)
           + QStringLiteral(" 월 이후로 입력하세요.");
}

QString deletionRefusal(const QDate& paidOn, const QString& lastClosed)
{
    if (!closed(paidOn, lastClosed))
        return {};
    if (!readable(lastClosed))
        return kUnreadableMessage;
    return QStringLiteral("마감된 자료는 삭제 할 수 없습니다.\r\r마감취소후 작업하세요.");
}

QString enrolmentRefusal(const QDate& joined, const QString& lastClosed)
{
    if (!closed(joined, lastClosed))
        return {};
    if (!readable(lastClosed))
        return kUnreadableMessage;
    return QStringLiteral("입관월 ") + joined.toString(QStringLiteral("yyyy-MM")) + QStringLiteral("은 이미 마감처리된 월입니다.")
           + QStringLiteral("\r\r") + QStringLiteral("마감취소후 입관원서등록을 하세요.");
}

void requireOpen(Session& session, Write write, const QDate& day)
{
    // The stored value is read fresh on every call, never taken from a copy the screens hold.
    const QString lastClosed = latest(session);
    QString refusal;
    switch (write) {
    case Write::Payment:
        refusal = paymentRefusal(day, lastClosed);
        break;
    case Write::Deletion:
        refusal = deletionRefusal(day, lastClosed);
        break;
    case Write::Enrolment:
        refusal = enrolmentRefusal(day, lastClosed);
        break;
    }
    if (!refusal.isEmpty())
        throw Refused(refusal);
}

}
