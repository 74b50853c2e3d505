/*
 * Reads the dojang name as the single value of T_도장정보.
 */
#include "datastore/DojangRecord.h"

#include "datastore/Query.h"

namespace DojangRecord {

QString name(Session& session)
{
    return Query(session, QStringLiteral("SELECT 도장명 FROM T_도장정보")).scalar().toString();
}

}
