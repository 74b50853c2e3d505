/*
 * Checks that the everyday look-ups reach their rows through an index by asking the engine for
 * each statement's query plan and searching its text. The `plan` helper prefixes the statement
 * with EXPLAIN QUERY PLAN, binds each parameter name it is given and joins the plan's detail rows
 * into one string. The first test gets those names from a Query built on the same text, so the
 * helper binds exactly what the statement uses. A second test checks that the statistics table the
 * planner reads exists once the test file is open.
 */
#include "datastore/Query.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

QString plan(Session& session, const QString& sql, const QStringList& parameters)
{
    Query explain(session, QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    // Every named parameter must be bound, since opening a statement with an unbound one throws;
    // the same text is given to each.
    for (const QString& name : parameters)
        explain.setText(name, QStringLiteral("x"));
    explain.open();
    QStringList steps;
    // A plan can have several steps, such as a search plus a sort, so they are joined with " | "
    // and one case is checked against the whole string.
    for (bool row = explain.first(); row; row = explain.next())
        steps << explain.text(QStringLiteral("detail"));
    return steps.join(QStringLiteral(" | "));
}

// The look-ups of the fee register, the receipts, the absence screen and the
// cash book reach their rows through an index, never by reading the table.
TEST(LookupIndexes, EveryFrequentLookUpSearchesAnIndex)
{
    TestData data;
    struct Case {
        const char* sql;
        // "INDEX" alone accepts any index the engine picks, where a full name pins the one index
        // the look-up is built around.
        const char* searches;   // what the plan must say
    };
    const Case cases[] = {
        {"SELECT * FROM T_수련비납부 WHERE 납부일자 BETWEEN :from AND :to", "IX_수련비납부_납부일자"},
        {"SELECT MAX(순번) FROM T_수련비납부 WHERE 년월분 = :month", "IX_수련비납부_년월분_순번"},
        {"SELECT * FROM T_수련비납부 WHERE 년월분 = :month", "IX_수련비납부_년월분_순번"},
        {"SELECT 회원번호, 년월분, 납부일자, 납부액 FROM T_수련비납부 WHERE 년월분 BETWEEN :from AND :to",
         "COVERING INDEX IX_수련비납부_년월분_순번"},
        {"SELECT 순번 FROM T_수련비납부 WHERE 회원번호 = :no AND 납부일자 = :day", "INDEX"},
        {"SELECT MAX(순번) FROM T_금전출납 WHERE 일자 = :day", "INDEX"},
        {"SELECT * FROM T_금전출납 WHERE 일자 = :day AND 수련비순번 = :link", "INDEX"},
        {"SELECT * FROM T_금전출납 WHERE 일자 BETWEEN :from AND :to ORDER BY 일자 DESC, 순번", "INDEX"},
        {"SELECT * FROM T_결석 WHERE 결석일자 BETWEEN :from AND :to", "IX_결석_결석일자"},
        {"SELECT * FROM T_결석 WHERE 회원번호 = :no", "INDEX"},
        {"SELECT 회원번호 FROM T_회원 WHERE 회원명 LIKE :name", "IX_회원_회원명_앞글자"},
        {"SELECT * FROM T_심사 WHERE 심사일자 = :day", "IX_심사_심사일자"},
        {"SELECT COUNT(*) FROM T_입관동기별현황 WHERE 입관일 BETWEEN :from AND :to", "IX_입관동기별현황_입관일"},
    };
    for (const Case& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        QStringList parameters;
        // The names come from the statement's own parsing, so a case's parameters never need to be
        // listed by hand.
        for (const QString& name : Query(data.session(), sql).parameterNames())
            parameters << name;
        const QString steps = plan(data.session(), sql, parameters);
        EXPECT_TRUE(steps.contains(QString::fromUtf8(c.searches))) << c.sql << "\n  " << steps.toStdString();
        // Requiring SEARCH as well rules out a full pass over an index, which the engine reports
        // as a SCAN step even when it uses a covering index.
        EXPECT_TRUE(steps.contains(QStringLiteral("SEARCH"))) << c.sql << "\n  " << steps.toStdString();
    }
}

TEST(LookupIndexes, ThePlannerHasStatisticsOnceTheFileIsOpen)
{
    TestData data;
    // sqlite_stat1 is the table SQLite's ANALYZE writes, and the planner reads its figures when
    // choosing an index.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")).toInt(), 1);
}

}
