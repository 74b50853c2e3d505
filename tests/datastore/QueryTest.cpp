/*
 * Checks the named-parameter layer and the Query wrapper. toPositional turns :name markers into ?
 * and lists the names in order. Query binds values by name, reads fields by name or position and
 * throws DbError on engine errors and bad names. Transaction and Savepoint-style nesting roll back
 * whole saves. Statements with the same text are handed out so that nested readers stay apart.
 * Forward-only reading gives its statement back after the last row. Each test builds its own
 * TestData, so rows written in one never reach another.
 */
#include "datastore/DbError.h"
#include "datastore/NamedParameters.h"
#include "datastore/Query.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

TEST(NamedParameters, KoreanNamesBecomePositionalOutsideLiterals)
{
    // Only the two :회원번호 and the :from_1 are markers: '14:30', "a:b", the -- comment and the text
    // with a doubled quote keep their colons, and a name used twice is listed twice.
    const PositionalStatement s = toPositional(QStringLiteral(
        "SELECT '14:30', \"a:b\" FROM T_회원 WHERE 회원번호 =:회원번호 AND 입관일 >= :from_1 -- :주석\n"
        "AND 회원명 = :회원번호 AND x = 'it''s :no'"));
    EXPECT_EQ(s.names, (QStringList{QStringLiteral("회원번호"), QStringLiteral("from_1"), QStringLiteral("회원번호")}));
    EXPECT_EQ(s.sql, QStringLiteral("SELECT '14:30', \"a:b\" FROM T_회원 WHERE 회원번호 =? AND 입관일 >= ? -- :주석\n"
                                    "AND 회원명 = ? AND x = 'it''s :no'"));
}

class QueryTest : public ::testing::Test {
protected:
    TestData data;
};

TEST_F(QueryTest, BindsKoreanNamedParametersOfEveryType)
{
    Query insert(data.session());
    // The statement is built from two pieces added one after the other.
    insert.add(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 생년월일, 수련비, 지역코드, 주소)"))
        .add(QStringLiteral("VALUES (:회원번호, :회원명, :생년월일, :수련비, :지역코드, :주소)"));
    insert.setText(QStringLiteral("회원번호"), QStringLiteral("200903001"))
        .setText(QStringLiteral("회원명"), QStringLiteral("홍길동'; DROP TABLE T_회원; --"))
        .setDate(QStringLiteral("생년월일"), QDate(2002, 5, 7))
        .setInt(QStringLiteral("수련비"), 120000)
        .setDouble(QStringLiteral("지역코드"), 3)
        .setNull(QStringLiteral("주소"));
    EXPECT_EQ(insert.exec(), 1);

    // One setText call fills both places that use the name, and the OR still matches the single
    // row once.
    Query select(data.session(), QStringLiteral("SELECT * FROM T_회원 WHERE 회원번호 = :회원번호 OR 회원번호 = :회원번호"));
    select.setText(QStringLiteral("회원번호"), QStringLiteral("200903001"));
    select.open();
    ASSERT_EQ(select.recordCount(), 1);
    EXPECT_EQ(select.text(QStringLiteral("회원명")), QStringLiteral("홍길동'; DROP TABLE T_회원; --"));
    // A bound QDate is stored and read back as ISO text.
    EXPECT_EQ(select.text(QStringLiteral("생년월일")), QStringLiteral("2002-05-07"));
    EXPECT_EQ(select.integer(QStringLiteral("수련비")), 120000);
    EXPECT_TRUE(select.isNull(QStringLiteral("주소")));
    // A NULL field read with text() gives a null QString.
    EXPECT_EQ(select.text(QStringLiteral("주소")), QString());
}

TEST_F(QueryTest, WalksRowsAndReadsFieldsByNameOrPosition)
{
    Query query(data.session(), QStringLiteral("SELECT 학년코드 AS Code, 학년 FROM T_학년코드 ORDER BY 학년코드"));
    query.open();
    // The test data holds 18 grade codes.
    EXPECT_EQ(query.recordCount(), 18);
    ASSERT_TRUE(query.first());
    EXPECT_EQ(query.integer(QStringLiteral("code")), 1);   // names ignore case
    EXPECT_EQ(query.value(1).toString(), QStringLiteral("유치 4"));
    int seen = 1;
    while (query.next())
        ++seen;
    EXPECT_EQ(seen, 18);
    EXPECT_TRUE(query.eof());
    // Past the last row a position gives an invalid value, but an unknown field name throws at any
    // time.
    EXPECT_FALSE(query.value(0).isValid());
    EXPECT_THROW(query.value(QStringLiteral("없는필드")), DbError);
}

TEST_F(QueryTest, EngineRefusalsAndMissingValuesThrowWithAMessage)
{
    Query missingTable(data.session(), QStringLiteral("SELECT * FROM T_없음"));
    try {
        missingTable.open();
        FAIL() << "no error";
    } catch (const DbError& error) {
        // The engine's message is carried in the error and names the missing table.
        EXPECT_TRUE(error.message().contains(QStringLiteral("T_없음"))) << error.message().toStdString();
    }
    Query unbound(data.session(), QStringLiteral("SELECT * FROM T_회원 WHERE 회원번호 = :회원번호"));
    EXPECT_THROW(unbound.open(), DbError);
}

TEST_F(QueryTest, SumsOverNoRowsReadAsZeroWithCoalesce)
{
    Query sum(data.session(), QStringLiteral("SELECT COALESCE(SUM(납부액),0) AS total FROM T_수련비납부"));
    sum.open();
    EXPECT_FALSE(sum.isNull(QStringLiteral("total")));
    EXPECT_EQ(sum.integer(QStringLiteral("total")), 0);
}

TEST_F(QueryTest, AFailingStatementInsideATransactionRollsEverythingBack)
{
    const QString insertDivision = QStringLiteral("INSERT INTO T_부별코드 (부별코드, 부명, 수련비) VALUES (:code, '시험부', 1)");
    // The counter is changed inside the transaction below, so reading it afterwards shows whether
    // the update was undone.
    const int counter = data.scalar(QStringLiteral("SELECT 상장발부 FROM T_도장정보")).toInt();
    {
        Transaction transaction(data.session());
        Query insert(data.session(), insertDivision);
        insert.setText(QStringLiteral("code"), QStringLiteral("90")).exec();
        data.exec(QStringLiteral("UPDATE T_도장정보 SET 상장발부 = 77"));
        // Code 01 already exists, so this insert fails; the transaction then leaves scope without
        // commit(), undoing both the 90 row and the counter update.
        EXPECT_THROW(insert.setText(QStringLiteral("code"), QStringLiteral("01")).exec(), DbError);   // key taken
    }
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM T_부별코드 WHERE 부별코드 = '90'")).toInt(), 0);
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 상장발부 FROM T_도장정보")).toInt(), counter);
    EXPECT_FALSE(data.session().inTransaction());

    Transaction committed(data.session());
    Query(data.session(), insertDivision).setText(QStringLiteral("code"), QStringLiteral("91")).exec();
    committed.commit();
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM T_부별코드 WHERE 부별코드 = '91'")).toInt(), 1);
}

TEST_F(QueryTest, AnInnerSaveThatRollsBackDoomsTheOuterOne)
{
    const int counter = data.scalar(QStringLiteral("SELECT 상장발부 FROM T_도장정보")).toInt();
    // The outer save's own update must also be undone once a save inside it has rolled back.
    Transaction outer(data.session());
    data.exec(QStringLiteral("UPDATE T_도장정보 SET 상장발부 = 5"));
    {
        Transaction inner(data.session());
        data.exec(QStringLiteral("UPDATE T_도장정보 SET 급증발부 = 6"));
    }   // left without commit
    // commit() of the outer save throws, and nothing written in either save stays.
    EXPECT_THROW(outer.commit(), DbError);
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 상장발부 FROM T_도장정보")).toInt(), counter);
    // 급증발부 is back to 0, its value before the inner save.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 급증발부 FROM T_도장정보")).toInt(), 0);
}

}

namespace {

// Numbers are padded to three digits, so i = 7 gives 200903007; all rows go in one transaction.
void insertMembers(TestData& data, int count)
{
    Transaction transaction(data.session());
    Query insert(data.session(), QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명) VALUES (:회원번호, :회원명)"));
    for (int i = 1; i <= count; ++i)
        insert.setText(QStringLiteral("회원번호"), QStringLiteral("200903%1").arg(i, 3, 10, QLatin1Char('0')))
            .setText(QStringLiteral("회원명"), QStringLiteral("회원%1").arg(i))
            .exec();
    transaction.commit();
}

// Two readers of one text at once each need their own statement: sharing the
// cached one would reset the outer reader in the middle of its rows.
TEST_F(QueryTest, ReusedStatementsKeepNestedReadersOfTheSameTextApart)
{
    // Outer rows are 001, 002 and 003, and the inner query from each finds 3, 2 and 1 rows, giving
    // "13", "22" and "31".
    insertMembers(data, 3);
    const QString text = QStringLiteral("SELECT 회원번호 FROM T_회원 WHERE 회원번호 >= :from ORDER BY 회원번호");
    Query outer(data.session(), text);
    outer.setForwardOnly(true);
    outer.setText(QStringLiteral("from"), QStringLiteral("200903001")).open();
    QStringList pairs;
    for (bool row = outer.first(); row; row = outer.next()) {
        Query inner(data.session(), text);
        inner.setText(QStringLiteral("from"), outer.text(QStringLiteral("회원번호"))).open();
        pairs << outer.text(QStringLiteral("회원번호")).right(1) + QString::number(inner.recordCount());
    }
    EXPECT_EQ(pairs, (QStringList{"13", "22", "31"}));

    // A statement given back and run again with other values reads afresh.
    Query again(data.session(), text);
    // The second open with another value reads afresh: 003 gives one row, then 002 gives two.
    again.setText(QStringLiteral("from"), QStringLiteral("200903003")).open();
    EXPECT_EQ(again.recordCount(), 1);
    again.setText(QStringLiteral("from"), QStringLiteral("200903002")).open();
    EXPECT_EQ(again.recordCount(), 2);
}

TEST_F(QueryTest, ForwardOnlyReadingWalksEveryRowOnceAndReleasesTheFileAtTheEnd)
{
    insertMembers(data, 5);
    Query list(data.session(), QStringLiteral("SELECT 회원번호, 회원명 FROM T_회원 ORDER BY 회원번호 DESC"));
    list.setForwardOnly(true);
    list.open();
    EXPECT_FALSE(list.isEmpty());
    // A forward-only read has no row count, so asking throws std::logic_error instead of walking
    // the rows.
    EXPECT_THROW(list.recordCount(), std::logic_error);
    QStringList names;
    for (bool row = list.first(); row; row = list.next())
        names << list.text(QStringLiteral("회원명"));
    EXPECT_EQ(names, (QStringList{"회원5", "회원4", "회원3", "회원2", "회원1"}));
    EXPECT_TRUE(list.eof());
    // Once past the end, first() cannot go back to the start of a forward-only read.
    EXPECT_FALSE(list.first());
    EXPECT_FALSE(list.value(0).isValid());

    // Passing the last row gave the statement back: a table it read can be
    // dropped at once, which the engine refuses while a statement still runs.
    data.exec(QStringLiteral("CREATE TABLE T_Temp (회원번호 VARCHAR(9))"));
    Query temp(data.session(), QStringLiteral("SELECT * FROM T_Temp"));
    temp.setForwardOnly(true);
    temp.open();
    // Opening an empty table already passes its end, so its statement is given back before the
    // DROP.
    EXPECT_TRUE(temp.isEmpty());
    EXPECT_NO_THROW(data.exec(QStringLiteral("DROP TABLE T_Temp")));

    Query none(data.session(), QStringLiteral("SELECT * FROM T_회원 WHERE 회원번호 = 'x'"));
    none.setForwardOnly(true);
    none.open();
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(none.eof());
    // scalar() over no rows gives an invalid QVariant.
    EXPECT_FALSE(none.scalar().isValid());
}

TEST_F(QueryTest, AStatementCachedBeforeATableChangedSeesTheNewColumns)
{
    data.exec(QStringLiteral("CREATE TABLE T_Temp (a INTEGER)"));
    data.exec(QStringLiteral("INSERT INTO T_Temp VALUES (1)"));
    Query read(data.session(), QStringLiteral("SELECT * FROM T_Temp"));
    read.open();
    EXPECT_EQ(read.fieldCount(), 1);
    data.exec(QStringLiteral("DROP TABLE T_Temp"));
    data.exec(QStringLiteral("CREATE TABLE T_Temp (a INTEGER, b TEXT)"));
    data.exec(QStringLiteral("INSERT INTO T_Temp VALUES (2, 'x')"));
    // Reopening the same text after the table was dropped and rebuilt reports the new column b and
    // its value.
    read.open();
    EXPECT_EQ(read.fieldNames(), (QStringList{"a", "b"}));
    EXPECT_EQ(read.text(QStringLiteral("b")), QStringLiteral("x"));
}

}
