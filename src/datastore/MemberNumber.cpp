#include "datastore/MemberNumber.h"

#include "common/DateText.h"
#include "datastore/DbError.h"
#include "datastore/Query.h"

namespace MemberNumber {
namespace {
constexpr int kLastSerial = 999;

QString numbered(const QString& month, int serial)
{
    return month + QStringLiteral("%1").arg(serial, 3, 10, QLatin1Char('0'));
}

bool hasPayments(Session& session, const QString& number)
{
    Query query(session, QStringLiteral("SELECT COUNT(*) FROM T_수련비납부 WHERE 회원번호 = :회원번호"));
    query.setText(QStringLiteral("회원번호"), number);
    return query.scalar().toInt() > 0;
}
}

QString next(Session& session, const QDate& today)
{
    const QString day = DateText::fromDate(today);
    const QString prefix = day.mid(0, 4) + day.mid(5, 2);

    Query highest(session, QStringLiteral("SELECT Max(회원번호) FROM T_회원 WHERE 회원번호 like :month_num"));
    highest.setText(QStringLiteral("month_num"), prefix + QLatin1Char('%'));
    const QString top = highest.scalar().toString();

    const QString month = top.isEmpty() ? prefix : top.left(6);
    int serial = top.isEmpty() ? 1 : top.mid(6, 3).toInt() + 1;
    // The pass-over counts within the serial, so it can never run into the
    // next month's numbers.
    if (serial <= kLastSerial && hasPayments(session, numbered(month, serial)))
        ++serial;
    if (serial > kLastSerial)
        throw DbError(QStringLiteral("이번 달의 회원번호(999번)를 모두 사용했습니다."));
    return numbered(month, serial);
}

}
