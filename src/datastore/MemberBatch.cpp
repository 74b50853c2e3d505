#include "datastore/MemberBatch.h"

namespace MemberBatch {

QString firstRowsOfEach(const QString& table, const QString& alias, const QString& order, int limit)
{
    // The inner alias hides the outer one, so `order` reads the same in both.
    return QStringLiteral("json_each(:%1) k JOIN %2 %3 ON %3.rowid IN (SELECT %3.rowid FROM %2 %3 WHERE %3.회원번호 = k.value "
                          "ORDER BY %4 LIMIT %5)")
        .arg(kParameter, table, alias, order)
        .arg(limit);
}

}
