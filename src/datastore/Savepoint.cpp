#include "datastore/Savepoint.h"

#include "datastore/DbError.h"
#include "datastore/Query.h"
#include "datastore/Session.h"

Savepoint::Savepoint(Session& session, const QString& name) : session_(session), name_(name)
{
    // Outside a transaction SAVEPOINT would open one behind the session's back.
    if (!session_.inTransaction())
        throw DbError(QStringLiteral("저장 중이 아닐 때는 일부만 되돌릴 수 없습니다."));
    run(QStringLiteral("SAVEPOINT ") + name_);
}

Savepoint::~Savepoint()
{
    if (finished_)
        return;
    try {
        rollback();
    } catch (const DbError&) {
        // Only reached while an exception leaves the save: its transaction
        // then rolls back as a whole.
    }
}

void Savepoint::release()
{
    finished_ = true;
    run(QStringLiteral("RELEASE SAVEPOINT ") + name_);
}

void Savepoint::rollback()
{
    finished_ = true;
    run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name_);
    run(QStringLiteral("RELEASE SAVEPOINT ") + name_);
}

void Savepoint::run(const QString& statement)
{
    Query(session_, statement).exec();
}
