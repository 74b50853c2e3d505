#include "datastore/DbError.h"
#include "datastore/PrintTable.h"
#include "datastore/Query.h"
#include "datastore/SchemaUpgrade.h"
#include "datastore/TableColumns.h"
#include "support/TestData.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(Schema, AFreshDataFileHoldsEveryTableAndTheDeliveredRows)
{
    TestData data;
    // Streaming the table name into the failure message names the missing table, instead of only
    // reporting that a check failed.
    for (const char* table : {"T_회원", "T_가족사항", "T_도장정보", "T_부별코드", "T_급품코드", "T_학년코드",
                              "T_지역코드", "T_우편번호", "T_입관동기", "T_휴퇴사유", "T_코스코드", "T_장소코드",
                              "T_시간코드", "T_수련비납부", "T_체력측정", "T_체력측정항목", "T_문체부",
                              "T_비교기준값", "T_체력등급표", "Print"})
        EXPECT_TRUE(TableColumns::tableExists(data.session(), QString::fromUtf8(table))) << table;

    // Exactly one dojang row is delivered. Other tests update T_도장정보 without a WHERE clause and
    // rely on that single row.
    EXPECT_EQ(data.count(QStringLiteral("T_도장정보")), 1);
    // Ordering by code, not by label, must give the school years from the youngest to adult, so
    // the codes follow that sequence.
    EXPECT_EQ(data.column(QStringLiteral("SELECT 학년 FROM T_학년코드 ORDER BY 학년코드")),
              (QStringList{"유치 4", "유치 5", "유치 6", "유치 7", "초등 1", "초등 2", "초등 3", "초등 4", "초등 5",
                           "초등 6", "중등 1", "중등 2", "중등 3", "고등 1", "고등 2", "고등 3", "대학교", "일반"}));

    // Only divisions with a fee above zero count. The loop formats 1..15 as two-character codes,
    // so 7 becomes "07".
    const QStringList divisions = data.column(QStringLiteral("SELECT 부별코드 FROM T_부별코드 WHERE 수련비 > 0 ORDER BY 1"));
    for (int code = 1; code <= 15; ++code)
        EXPECT_TRUE(divisions.contains(QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0')))) << code;

    // The grade ladder climbs one code at a time from 01, with a belt colour on every step.
    const QStringList grades = data.column(QStringLiteral("SELECT 급품코드 FROM T_급품코드 ORDER BY 1"));
    // ASSERT stops the test here, so the loop below never checks a ladder that is too short.
    ASSERT_GE(grades.size(), 20);
    // Code i+1 at position i means the ladder has no gap and no duplicate. A list of 01, 02, 04
    // fails at index 2, because 4 is not 3.
    for (int i = 0; i < grades.size(); ++i)
        EXPECT_EQ(grades[i].toInt(), i + 1);
    // COALESCE turns NULL into the empty string, so a missing belt colour and a blank one both
    // count as absent.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM T_급품코드 WHERE COALESCE(띠색,'') = ''")).toInt(), 0);

    // Twelve measurement items are delivered, unlike the norm tables checked just below.
    EXPECT_EQ(data.column(QStringLiteral("SELECT 측정항목코드 FROM T_체력측정항목 ORDER BY 1")).size(), 12);
    // Norms ship empty: their figures are the national survey's, entered by the master.
    for (const char* table : {"T_문체부", "T_비교기준값", "T_체력등급표", "T_체력측정"})
        EXPECT_EQ(data.count(QString::fromUtf8(table)), 0) << table;

    // Each of these lookup tables must ship with at least one row.
    for (const char* table : {"T_지역코드", "T_우편번호", "T_입관동기", "T_휴퇴사유", "T_코스코드", "T_장소코드", "T_시간코드"})
        EXPECT_GT(data.count(QString::fromUtf8(table)), 0) << table;
    // A fresh file already stands at the latest step, so no step is pending when it is first
    // opened.
    EXPECT_EQ(SchemaUpgrade::currentVersion(data.session()), SchemaUpgrade::latestVersion());
}

// journal_mode delete with synchronous FULL makes SQLite sync the file and its rollback journal
// before a commit returns. A save cut off by power loss then rolls back instead of leaving a
// half-written file.
TEST(Schema, SavesAreWrittenForAPowerCut)
{
    TestData data;
    EXPECT_EQ(data.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    EXPECT_EQ(data.scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);   // FULL
}

TEST(Schema, PrintHasEveryColumnFamilyIgnoringCase)
{
    TestData data;
    // Stored spellings differ in case, for example f01 next to N13, so the check below ignores
    // case.
    const QStringList columns = TableColumns::columns(data.session(), QStringLiteral("Print"));
    for (const char* name : {"seqno", "회원번호", "association", "구분12", "가정통신16", "f40", "A13", "E13", "G13",
                             "H13", "I13", "J13", "K13", "L13", "M13", "N13"})
        EXPECT_TRUE(columns.contains(QString::fromUtf8(name), Qt::CaseInsensitive)) << name;
    // The count must equal PrintTable's own definition, so Print has no column beyond those it
    // lists.
    EXPECT_EQ(columns.size(), PrintTable::columnNames().size());

    // The mixed-case names print, SeqNo and g01 work because SQLite matches identifiers without
    // regard to case.
    data.exec(QStringLiteral("INSERT INTO print (SeqNo, F01, g01) VALUES (1, 'x', 'y')"));
    // The end row is found by seqno 100000 and a G01 of 999. Other tests keep page rows apart from
    // it with seqno < 100000.
    PrintTable::addEndRow(data.session());
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT G01 FROM Print WHERE seqno = 100000")).toString(), QStringLiteral("999"));
    // clear empties Print entirely, the end row included.
    PrintTable::clear(data.session());
    EXPECT_EQ(data.count(QStringLiteral("Print")), 0);
}

// A data file written before any schema version existed: some tables, with
// the dojang's own rows, and an older Print without the later columns.
TEST(Schema, AnOlderDataFileIsCompletedWithoutLosingRows)
{
    // The file is built through a raw connection, so no upgrade step touches it before Session
    // opens it. QTemporaryDir deletes it afterwards.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Quenmar2000.db"));
    {
        // A separately named connection keeps it apart from the one Session opens on the same
        // file.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery sql(db);
        // The tables hold only a few of their columns, and user_version stays at SQLite's default
        // of 0, so every step is pending.
        for (const char* statement :
             {"CREATE TABLE T_부별코드 (부별코드 VARCHAR(2) PRIMARY KEY, 부명 VARCHAR(20), 수련비 INTEGER)",
              "INSERT INTO T_부별코드 VALUES ('01', '우리유치부', 99000)",
              "CREATE TABLE T_도장정보 (도장명 VARCHAR(50), 메인화면 VARCHAR(8), 메인화면체크유무 VARCHAR(1),"
              " 상장발부 INTEGER DEFAULT 0 NOT NULL)",
              "INSERT INTO T_도장정보 (도장명, 상장발부) VALUES ('우리도장', 41)",
              "CREATE TABLE Print (seqno INTEGER, f01 TEXT, G01 TEXT)",
              "INSERT INTO Print (seqno, f01) VALUES (3, 'kept')"})
            ASSERT_TRUE(sql.exec(QString::fromUtf8(statement))) << statement;
        // db lives in the inner block so no handle refers to the connection when removeDatabase
        // runs below. Otherwise Qt warns that the connection is still in use.
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));

    // Opening through Session is what runs the upgrade steps on this file.
    Session upgraded(file, QStringLiteral("upgraded"));
    upgraded.open();
    EXPECT_EQ(SchemaUpgrade::currentVersion(upgraded), SchemaUpgrade::latestVersion());
    // The dojang's own division name survives, so upgrading does not overwrite an existing code
    // row with the delivered one.
    EXPECT_EQ(Query(upgraded, QStringLiteral("SELECT 부명 FROM T_부별코드 WHERE 부별코드 = '01'")).scalar().toString(),
              QStringLiteral("우리유치부"));
    // More than one row afterwards shows that the missing delivered divisions were added beside
    // the kept '01'.
    EXPECT_GT(Query(upgraded, QStringLiteral("SELECT COUNT(*) FROM T_부별코드")).scalar().toInt(), 1);
    // There is still one dojang row, so the upgrade fills in columns rather than adding a second
    // row. Its counter of 41 is also kept, not reset.
    EXPECT_EQ(Query(upgraded, QStringLiteral("SELECT COUNT(*) FROM T_도장정보")).scalar().toInt(), 1);
    EXPECT_EQ(Query(upgraded, QStringLiteral("SELECT 상장발부 FROM T_도장정보")).scalar().toInt(), 41);
    EXPECT_EQ(Query(upgraded, QStringLiteral("SELECT f01 FROM Print")).scalar().toString(), QStringLiteral("kept"));
    EXPECT_TRUE(TableColumns::columns(upgraded, QStringLiteral("Print")).contains(QStringLiteral("N13")));
    EXPECT_TRUE(TableColumns::tableExists(upgraded, QStringLiteral("T_회원")));
    // Once the upgrade has run, the file carries the program's application id.
    EXPECT_EQ(SchemaUpgrade::applicationId(upgraded), SchemaUpgrade::kApplicationId);
}

// A later program adds its step; a file of the previous version keeps its
// rows, gets the new table, and a step that fails leaves the file as it was.
TEST(Schema, LaterStepsRunOnceEachInTheirOwnTransaction)
{
    TestData data;
    data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명) VALUES ('200903001', '홍길동')"));
    // Numbering the new step one past the latest makes it the only step pending on a current file.
    const int base = SchemaUpgrade::latestVersion();
    QList<SchemaUpgrade::Step> steps = SchemaUpgrade::steps();
    int runs = 0;
    // runs is captured by reference so the test can count how often the step body executes.
    steps.append({base + 1, [&runs](Session& s) {
                      ++runs;
                      Query(s, QStringLiteral("CREATE TABLE IF NOT EXISTS T_새표 (순번 INTEGER DEFAULT 0 NOT NULL)")).exec();
                  }});
    // The second run finds user_version already at base + 1 and skips the step, so runs stays at
    // 1.
    SchemaUpgrade::run(data.session(), steps);
    SchemaUpgrade::run(data.session(), steps);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(SchemaUpgrade::currentVersion(data.session()), base + 1);
    EXPECT_EQ(data.count(QStringLiteral("T_회원")), 1);

    // This step creates a table and then inserts into a table that does not exist. The insert
    // raises DbError, and because each step has its own transaction, the CREATE is undone with it.
    steps.append({base + 2, [](Session& s) {
                      Query(s, QStringLiteral("CREATE TABLE T_반쪽 (a INTEGER)")).exec();
                      Query(s, QStringLiteral("INSERT INTO T_없는표 VALUES (1)")).exec();
                  }});
    EXPECT_THROW(SchemaUpgrade::run(data.session(), steps), DbError);
    // The version stays at base + 1 and T_반쪽 is absent, which shows that the version bump and the
    // step's statements commit or fail together.
    EXPECT_EQ(SchemaUpgrade::currentVersion(data.session()), base + 1);
    EXPECT_FALSE(TableColumns::tableExists(data.session(), QStringLiteral("T_반쪽")));
}

TEST(Schema, RunningTheFirstStepAgainDuplicatesNothing)
{
    TestData data;
    const int postal = data.count(QStringLiteral("T_우편번호"));
    const int divisions = data.count(QStringLiteral("T_부별코드"));
    // Rewinding to 0 and reopening runs every step from the first again. That step must therefore
    // add delivered rows only where they are missing.
    data.exec(QStringLiteral("PRAGMA user_version = 0"));
    data.session().close();
    data.session().open();
    // The counts taken before the rewind must match exactly, since any duplicated delivered row
    // would raise them.
    EXPECT_EQ(data.count(QStringLiteral("T_우편번호")), postal);
    EXPECT_EQ(data.count(QStringLiteral("T_부별코드")), divisions);
    EXPECT_EQ(data.count(QStringLiteral("T_도장정보")), 1);
    EXPECT_EQ(SchemaUpgrade::currentVersion(data.session()), SchemaUpgrade::latestVersion());
}

}

namespace {

// Column names that come from data are spliced into statements only after
// they are found among the table's own columns.
TEST(Schema, OnlyAColumnOfTheNamedTablePassesAsAColumnName)
{
    TestData data;
    // A name that passes comes back in double quotes, ready to be spliced into SQL as an
    // identifier.
    EXPECT_EQ(TableColumns::checkedColumn(data.session(), QStringLiteral("T_회원"), QStringLiteral("회원명")),
              QStringLiteral("\"회원명\""));
    // The match ignores case but returns the column's stored spelling, so F01 yields "f01".
    EXPECT_EQ(TableColumns::checkedColumn(data.session(), QStringLiteral("Print"), QStringLiteral("F01")),
              QStringLiteral("\"f01\""));
    // Rejected inputs are an appended statement, an already quoted name, a name T_회원 lacks, the
    // empty string and a wildcard. Each throws DbError instead of returning a name.
    for (const char* name : {"회원명; DROP TABLE T_회원", "\"회원명\"", "납부액", "", "*"})
        EXPECT_THROW(TableColumns::checkedColumn(data.session(), QStringLiteral("T_회원"), QString::fromUtf8(name)), DbError)
            << name;
    // An unknown table also throws, since it has no columns to find the name among.
    EXPECT_THROW(TableColumns::checkedColumn(data.session(), QStringLiteral("T_없는표"), QStringLiteral("회원명")), DbError);
}

}

namespace {

// A file whose Print lacks columns of the one definition, whichever version
// made it (here: a file at the latest step, and one a step behind), gets
// them on opening and keeps its rows.
TEST(Schema, PrintGetsTheColumnsOfItsOneDefinitionWhateverStepTheFileStandsAt)
{
    // With 0 steps behind, no step is pending, so the missing columns must come from a check that
    // runs on every open. With 1, the same repair happens while a step is also pending.
    for (const int stepsBehind : {0, 1}) {
        TestData data;
        data.exec(QStringLiteral("INSERT INTO Print (seqno, f01) VALUES (7, 'kept')"));
        // Columns are dropped from a Print that holds a row: one Latin name and one Hangul name.
        data.exec(QStringLiteral("ALTER TABLE Print DROP COLUMN N13"));
        data.exec(QStringLiteral("ALTER TABLE Print DROP COLUMN 가정통신16"));
        // The version is set after the drops, so the reopen sees the file at the chosen step.
        data.exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaUpgrade::latestVersion() - stepsBehind));
        data.session().close();
        data.session().open();
        const QStringList columns = TableColumns::columns(data.session(), QStringLiteral("Print"));
        EXPECT_TRUE(columns.contains(QStringLiteral("N13"))) << stepsBehind;
        EXPECT_TRUE(columns.contains(QStringLiteral("가정통신16"))) << stepsBehind;
        // The full count shows that no other column went missing or was added twice.
        EXPECT_EQ(columns.size(), PrintTable::columnNames().size()) << stepsBehind;
        // The seqno 7 row survives, so the repair adds columns to the table rather than recreating
        // it empty.
        EXPECT_EQ(data.scalar(QStringLiteral("SELECT f01 FROM Print WHERE seqno = 7")).toString(), QStringLiteral("kept"));
    }
}

}
