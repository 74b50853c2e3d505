#include "datastore/DbError.h"
#include "datastore/Savepoint.h"
#include "datastore/Session.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

TEST(Savepoint, UndoesItsOwnPartAndTheTransactionGoesOn)
{
    TestData data;
    EXPECT_THROW(Savepoint(data.session(), QStringLiteral("alone")), DbError);   // no transaction to be part of

    {
        Transaction transaction(data.session());
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호) VALUES ('200903001')"));
        {
            Savepoint undone(data.session(), QStringLiteral("undone"));
            data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호) VALUES ('200903002')"));
            undone.rollback();
        }
        {
            Savepoint kept(data.session(), QStringLiteral("kept"));
            data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호) VALUES ('200903003')"));
            kept.release();
        }
        {
            Savepoint left(data.session(), QStringLiteral("left"));   // left without release: undone
            data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호) VALUES ('200903004')"));
        }
        transaction.commit();
    }
    EXPECT_EQ(data.column(QStringLiteral("SELECT 회원번호 FROM T_회원 ORDER BY 1")), (QStringList{"200903001", "200903003"}));
    EXPECT_FALSE(data.session().inTransaction());
}

}
