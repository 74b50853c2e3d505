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

// Every table but the member table that files rows under a member number:
// payments, records and event logs all stay when a leaver is deleted.
QStringList recordTables(Session& session)
{
    Query tables(session, QStringLiteral("SELECT m.name FROM sqlite_master m, pragma_table_info(m.name) c "
                                         "WHERE m.type = 'table' AND m.name <> 'T_회원' AND c.name = '회원번호'"));
    tables.open();
    QStringList names;
    for (bool more = tables.first(); more; more = tables.next())
        names << tables.text(QStringLiteral("name"));
    return names;
}

bool hasLeftoverRows(Session& session, const QStringList& tables, const QString& number)
{
    for (const QString& table : tables) {
        // Table names come from the schema, never from typed text.
        Query query(session, QStringLiteral("SELECT 1 FROM %1 WHERE 회원번호 = :회원번호 LIMIT 1").arg(table));
        query.setText(QStringLiteral("회원번호"), number);
        if (query.scalar().isValid())
            return true;
    }
    return false;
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
    const QStringList tables = recordTables(session);
    while (serial <= kLastSerial && hasLeftoverRows(session, tables, numbered(month, serial)))
        ++serial;
    if (serial > kLastSerial)
        throw DbError(QStringLiteral("이번 달의 회원번호(999번)를 모두 사용했습니다."));
    return numbered(month, serial);
}

}
