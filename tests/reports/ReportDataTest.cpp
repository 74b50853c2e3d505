/*
 * Checks how reports read their data. Template SQL must be a single read-only SELECT. Errors name
 * the template in Korean and keep the engine's own words in detail(). Endless statements stop at a
 * row or time limit, or quietly on request. Only columns a template mentions are kept, and end-row
 * rules choose and order the Print rows. Most tests write a JSON template through writeTemplate,
 * build it through ReportJob::build against TestData's session, and catch ReportError or
 * ReportCancelled; a second fixture runs the report tool as a child process and reads its exit
 * code and standard error.
 */
#include "datastore/PrintTable.h"
#include "reports/ReportData.h"
#include "reports/ReportError.h"
#include "reports/ReportJob.h"
#include "reports/ReportTemplate.h"
#include "support/TestData.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Fixture owning one TestData: its folder holds the templates under report/, and its session is
// passed to every build.
class ReportDataTest : public ::testing::Test {
protected:
    // Writes or overwrites a template in folder/report, creating the directory on first use.
    // ASSERT_TRUE in a void helper only returns from the helper, so a failed open records a
    // failure while the calling test carries on.
    void writeTemplate(const QString& name, const QByteArray& json)
    {
        QDir().mkpath(data.folder() + QStringLiteral("/report"));
        QFile file(data.folder() + QStringLiteral("/report/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    }
    // Leaves every other ReportRequest field empty or zero, so no title, connection or parameters
    // are given and the default limits apply; the default-limit check in the endless-statement
    // test relies on this.
    ReportDocument build(const QString& name) { return ReportJob::build(data.session(), {name, {}, {}, 0, {}}); }

    TestData data;
};

// Flattens every page's texts in reading order into one list, so a whole document's printed output
// is compared at once.
QStringList texts(const ReportDocument& document)
{
    QStringList out;
    for (const ReportPage& page : document.pages)
        out += page.textsInReadingOrder();
    return out;
}

TEST_F(ReportDataTest, TemplateStatementsOnlyReadAndNameTheTemplate)
{
    // Two member rows give a count that must still be 2 after each refused case, showing no
    // statement deleted anything.
    data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명) VALUES ('200903001', '홍길동'), ('200903002', '김철수')"));
    const QString attached = data.folder() + QStringLiteral("/other.db");
    struct Case {
        const char* data;
        const char* refusal;
    };
    const Case cases[] = {
        {R"("lookups": { "x": "DELETE FROM T_회원" })", "SELECT 문장이 아니라서"},
        {R"("sql": "  /* 지움 */ delete from t_회원 -- 끝")", "SELECT 문장이 아니라서"},
        {R"("sql": "SELECT * FROM Print; DELETE FROM T_회원")", "문장이 둘 이상"},
        {R"("lookups": { "x": "SELECT 1;\nDELETE FROM T_회원;" })", "문장이 둘 이상"},
        {R"("lookups": { "x": "WITH a AS (SELECT 1) DELETE FROM T_회원" })", "SELECT 문장이 아니라서"},
        {R"("lookups": { "x": "PRAGMA query_only = OFF" })", "SELECT 문장이 아니라서"},
        {R"("sql": "ATTACH DATABASE 'ATTACHED' AS x")", "다른 데이터 파일"},
    };
    for (const Case& c : cases) {
        QString json = QStringLiteral(R"({ "data": { %1 }, "detail": { "height": 5, "elements": [ { "field": "f01", "at": [0, 0, 50, 5] } ] } })")
                           .arg(QString::fromUtf8(c.data));
        // The placeholder becomes a real path inside the test folder, so the final exists() check
        // can tell whether the ATTACH created that file.
        json.replace(QStringLiteral("ATTACHED"), attached);
        writeTemplate(QStringLiteral("위험.rpt"), json.toUtf8());
        try {
            build(QStringLiteral("위험.rpt"));
            // Reaching this line means the template was accepted, which no case may be.
            ADD_FAILURE() << c.data;
        } catch (const ReportError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("위험.rpt"))) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.refusal))) << error.message().toStdString();
        }
        // Checked after every case whether or not it threw, so a deleted row is reported against
        // the case that deleted it.
        EXPECT_EQ(data.count(QStringLiteral("T_회원")), 2) << c.data;
    }
    EXPECT_FALSE(QFile::exists(attached));
    // The session writes again once the template has been read.
    data.exec(QStringLiteral("INSERT INTO Print (seqno, f01) VALUES (1, '쓰기')"));
    // Print starts empty in this test, so a count of 1 is exactly the row just inserted.
    EXPECT_EQ(data.count(QStringLiteral("Print")), 1);
}

// Whatever stops a template, the person printing reads in Korean which file
// and what is wrong; the engine's own words are only the detail.
TEST_F(ReportDataTest, TemplateErrorsNameTheTemplateInKorean)
{
    // A nullptr detail skips the detail check, for faults found before any statement reaches the
    // engine.
    struct Case {
        const char* json;
        const char* says;
        const char* detail;   // what the engine said, kept apart
    };
    // One shared detail band is spliced in wherever a case says DETAIL, so cases differ only in
    // the part under test.
    const QByteArray detail = R"("detail": { "height": 5, "elements": [ { "field": "x", "at": [0, 0, 50, 5] } ] })";
    // Covers a missing column in sql and in a lookup, a missing table, a second statement hidden
    // behind a comment, a forbidden function, a syntax error, broken JSON, a band without height,
    // and an expression that cannot be computed.
    const Case cases[] = {
        {R"({ "data": { "sql": "SELECT nosuch AS x FROM Print" }, DETAIL })", "data.sql 에 없는 칸 'nosuch'", "no such column"},
        {R"({ "data": { "lookups": { "x": "SELECT nosuch FROM Print" } }, DETAIL })", "data.lookups 의 x 에 없는 칸 'nosuch'", "no such column"},
        {R"({ "data": { "sql": "SELECT x FROM 없는표" }, DETAIL })", "data.sql 에 없는 표 '없는표'", "no such table"},
        {R"({ "data": { "sql": "SELECT 1 AS x; -- 끝" }, DETAIL })", "data.sql 에 문장이 둘 이상", "not an error"},
        {R"({ "data": { "sql": "SELECT load_extension('x') AS x" }, DETAIL })", "data.sql 은(는) 양식에서 쓸 수 없는 일", "not authorized"},
        {R"({ "data": { "sql": "SELECT (1 AS x" }, DETAIL })", "data.sql 을(를) 실행할 수 없습니다", "syntax error"},
        {R"({ "data": { "sql": "SELECT 1 AS x" }, DETAIL )", "을(를) 읽을 수 없습니다: JSON 문법이 틀렸습니다", ""},
        {R"({ "data": { "sql": "SELECT 1 AS x" }, "detail": { "elements": [ { "field": "x", "at": [0, 0, 50, 5] } ] } })",
         "을(를) 읽을 수 없습니다: detail 의 height 가 없습니다", nullptr},
        {R"({ "data": { "sql": "SELECT 1 AS x" }, "detail": { "height": 5, "elements": [ { "expr": "x +", "at": [0, 0, 50, 5] } ] } })",
         "식 'x +' 을(를) 계산할 수 없습니다", nullptr},
    };
    for (const Case& c : cases) {
        writeTemplate(QStringLiteral("틀림.rpt"), QByteArray(c.json).replace("DETAIL", detail));
        try {
            build(QStringLiteral("틀림.rpt"));
            ADD_FAILURE() << c.json;
        } catch (const ReportError& error) {
            // The file name must come right after the Korean prefix and be followed by a space.
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("보고서 양식 틀림.rpt "))) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.says))) << error.message().toStdString();
            // The pattern matches four or more Latin letters, a space, then a lower-case word,
            // e.g. "no such column". The engine's English must stay in detail(). Korean text,
            // data.sql and a quoted 'nosuch' do not match.
            EXPECT_FALSE(error.message().contains(QRegularExpression(QStringLiteral("[A-Za-z]{4,} [a-z]{2,}"))))
                << "engine words in the message: " << error.message().toStdString();
            if (c.detail)
                EXPECT_TRUE(error.detail().contains(QString::fromUtf8(c.detail))) << error.detail().toStdString();
        }
    }
}

// A statement that never ends is stopped, by its rows or by its time, and
// the message names the template; a stop asked for ends it quietly.
TEST_F(ReportDataTest, EndlessStatementsStopWithinTheLimit)
{
    // A recursive CTE with no end condition yields 1, 2, 3, … forever, so only a limit or a cancel
    // can stop it.
    const QString endless = QStringLiteral("WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM r) SELECT x FROM r");
    struct Case {
        QString data;
        qint64 maxRows;
        int maxMs;
        const char* says;
    };
    // First case: a 100,000-row limit beside a 60 s time limit, so rows trip first. Second: the
    // WHERE keeps one row in every 200,000, so far fewer than 100,000 rows come back while the
    // statement keeps running, and the 300 ms limit trips; the message shows it as 0.3 초.
    const Case cases[] = {
        {QStringLiteral(R"("sql": "%1")").arg(endless), 100000, 60000, "data.sql 이(가) 100,000 행을 넘게 읽어 멈추었습니다"},
        // Few rows, slowly: the time stops it.
        {QStringLiteral(R"("sql": "%1 WHERE x % 200000 = 0")").arg(endless), 100000, 300, "data.sql 이(가) 0.3 초 안에 끝나지 않아"},
    };
    for (const Case& c : cases) {
        writeTemplate(QStringLiteral("끝없음.rpt"), QStringLiteral(R"({ "data": { %1 }, "detail": { "height": 5, "elements": [ { "field": "x", "at": [0, 0, 50, 5] } ] } })")
                                                      .arg(c.data).toUtf8());
        ReportRequest request{QStringLiteral("끝없음.rpt"), {}, {}, 0, {}};
        request.limit.maxRows = c.maxRows;
        request.limit.maxTime = std::chrono::milliseconds(c.maxMs);
        QElapsedTimer timer;
        timer.start();
        try {
            ReportJob::build(data.session(), request);
            ADD_FAILURE() << c.says;
        } catch (const ReportCancelled&) {
            ADD_FAILURE() << "stopped as if asked: " << c.says;
        } catch (const ReportError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("보고서 양식 끝없음.rpt 의 "))) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.says))) << error.message().toStdString();
            // The message quotes the statement itself, so the reader sees which query ran away.
            EXPECT_TRUE(error.message().contains(QStringLiteral("WITH RECURSIVE"))) << error.message().toStdString();
        }
        // Stopping may overrun the case's time limit by less than five seconds.
        EXPECT_LT(timer.elapsed(), c.maxMs + 5000) << c.says;
    }

    // The default limit also holds, and a stop asked for ends the statement.
    writeTemplate(QStringLiteral("끝없음.rpt"), QStringLiteral(R"({ "data": { "sql": "%1" }, "detail": { "height": 5, "elements": [ { "field": "x", "at": [0, 0, 50, 5] } ] } })")
                                                  .arg(endless).toUtf8());
    // No limits are set here, so only the defaults can stop the endless statement, and they must
    // do so with a ReportError.
    EXPECT_THROW(build(QStringLiteral("끝없음.rpt")), ReportError);
    ReportRequest stopped{QStringLiteral("끝없음.rpt"), {}, {}, 0, {}};
    // The row limit is raised to the qint64 maximum, so only the cancel callback can end the
    // build. It answers true whenever asked, and the build must throw ReportCancelled.
    stopped.limit.maxRows = std::numeric_limits<qint64>::max();
    stopped.limit.cancelled = [] { return true; };
    EXPECT_THROW(ReportJob::build(data.session(), stopped), ReportCancelled);
    // The session reads and writes as before.
    data.exec(QStringLiteral("INSERT INTO Print (seqno, f01) VALUES (1, '쓰기')"));
    EXPECT_EQ(data.count(QStringLiteral("Print")), 1);
}

TEST_F(ReportDataTest, OnlyTheColumnsATemplateMentionsAreRead)
{
    // Ten Print columns named through fields, expressions, {…} texts and a group.
    const ReportTemplate layout = ReportTemplate::parse(R"J({
      "groups": [ { "field": "구분1", "header": { "height": 5, "elements": [ { "text": "[{구분2}] {가정통신3}", "at": [0, 0, 50, 5] } ] } } ],
      "detail": { "height": 5, "elements": [
        { "field": "회원명", "at": [0, 0, 20, 5] },
        { "expr": "IF(f01 = '', A01, f02 + B13)", "at": [20, 0, 20, 5] },
        { "image": "images/{회원번호}.bmp", "at": [40, 0, 10, 5] },
        { "text": "{seqno}", "at": [50, 0, 10, 5] } ] } })J", QStringLiteral("열개.rpt"));
    // Fills one row with every Print column: seqno gets 1, and each other column gets its own name
    // as text, so a kept value shows where it came from.
    QStringList every = PrintTable::columnNames();
    QStringList names, values;
    for (const QString& column : every) {
        names << column;
        values << (column == QLatin1String("seqno") ? QStringLiteral("1") : QStringLiteral("'%1'").arg(column));
    }
    data.exec(QStringLiteral("INSERT INTO Print (%1) VALUES (%2)").arg(names.join(u','), values.join(u',')));
    writeTemplate(QStringLiteral("모두.rpt"), R"J({ "data": { "sql": "SELECT * FROM Print" },
      "detail": { "height": 5, "elements": [ { "field": "F40", "at": [0, 0, 20, 5] } ] } })J");

    // The ten columns from the template above, in lower case because fetched rows are keyed by
    // lower-case names. The expression gives f01, a01, f02 and b13; the image path gives 회원번호; the
    // {seqno} text gives seqno; the group field and the header text give the rest.
    const QStringList mentioned{"seqno", "구분1", "구분2", "가정통신3", "회원명", "f01", "a01", "f02", "b13", "회원번호"};
    const ReportRows read = ReportData::fetch(data.session(), layout);
    ASSERT_EQ(read.rows.size(), 1);
    int kept = 0;
    for (const QString& column : every) {
        const bool wanted = mentioned.contains(column.toLower());
        // Checks both directions: each mentioned column is present, and each other column is
        // absent.
        EXPECT_EQ(read.rows[0].contains(column.toLower()), wanted) << column.toStdString();
        kept += read.rows[0].contains(column.toLower()) ? 1 : 0;
    }
    EXPECT_EQ(kept, 10);
    // The key is lower case, but the value keeps the case it was inserted with.
    EXPECT_EQ(read.rows[0].value(QStringLiteral("b13")).toString(), QStringLiteral("B13"));
    // A template's own statement may ask for every column; only the mentioned one is kept.
    EXPECT_EQ(texts(build(QStringLiteral("모두.rpt"))), QStringList{QStringLiteral("f40")});
}

// Runs the report tool as a child process. The program-folder variable points it at a given
// folder, and Qt's offscreen platform lets it run without a display.
class ReportToolTest : public ReportDataTest {
protected:
    struct Run {
        int exitCode;
        QString errors;
    };
    // Waits at most 60 s, then returns the exit code and standard error decoded as UTF-8.
    Run run(const QString& home, const QStringList& args)
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUENMAR_HOME"), home);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral(QUENMAR_REPORT_TOOL), args);
        tool.waitForFinished(60000);
        return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardError())};
    }
};

TEST_F(ReportToolTest, SaysInKoreanWhatStopsIt)
{
    QTemporaryDir empty;
    // An empty folder has no data file: the tool must exit with 1, name the data file in Korean,
    // and leave the folder empty.
    const Run noData = run(empty.path(), {QStringLiteral("a.rpt"), empty.filePath(QStringLiteral("a.pdf"))});
    EXPECT_EQ(noData.exitCode, 1);
    EXPECT_TRUE(noData.errors.contains(QStringLiteral("데이터 파일"))) << noData.errors.toStdString();
    EXPECT_TRUE(QDir(empty.path()).isEmpty()) << "the tool made files in an empty program folder";

    writeTemplate(QStringLiteral("a.rpt"), R"J({ "detail": { "height": 5, "elements": [ { "field": "f01", "at": [0, 0, 50, 5] } ] } })J");
    // Writing under a folder that does not exist must be reported as a folder problem in Korean,
    // not through Qt's QPainter warnings.
    const Run noFolder = run(data.folder(), {QStringLiteral("a.rpt"), data.folder() + QStringLiteral("/없는폴더/a.pdf")});
    EXPECT_EQ(noFolder.exitCode, 1);
    EXPECT_TRUE(noFolder.errors.contains(QStringLiteral("폴더"))) << noFolder.errors.toStdString();
    EXPECT_FALSE(noFolder.errors.contains(QStringLiteral("QPainter"))) << noFolder.errors.toStdString();

    // The two-statement fault must be reported before anything else, even though this template has
    // no detail band.
    writeTemplate(QStringLiteral("b.rpt"), R"J({ "data": { "sql": "SELECT 1; SELECT 2" } })J");
    const Run twoStatements = run(data.folder(), {QStringLiteral("b.rpt"), data.folder() + QStringLiteral("/b.pdf")});
    EXPECT_EQ(twoStatements.exitCode, 1);
    EXPECT_TRUE(twoStatements.errors.contains(QStringLiteral("b.rpt 의 data.sql 에 문장이 둘 이상"))) << twoStatements.errors.toStdString();

    struct Broken {
        const char* name;
        const char* json;
        const char* says;
    };
    // Each message must read "보고서 양식 " then the file name, then the place and the fault: a missing
    // column, broken JSON, a forbidden function in a lookup.
    const Broken broken[] = {
        {"c.rpt", R"J({ "data": { "sql": "SELECT nosuch AS f01 FROM Print" } })J", "c.rpt 의 data.sql 에 없는 칸 'nosuch'"},
        {"d.rpt", R"J({ "data": { "sql": "SELECT 1 AS f01" )J", "d.rpt 을(를) 읽을 수 없습니다: JSON 문법이 틀렸습니다"},
        {"e.rpt", R"J({ "data": { "lookups": { "x": "SELECT load_extension('x')" } } })J", "e.rpt 의 data.lookups 의 x 은(는) 양식에서 쓸 수 없는 일"},
    };
    for (const Broken& b : broken) {
        writeTemplate(QString::fromUtf8(b.name), b.json);
        const Run failed = run(data.folder(), {QString::fromUtf8(b.name), data.folder() + QStringLiteral("/x.pdf")});
        EXPECT_EQ(failed.exitCode, 1) << b.name;
        EXPECT_TRUE(failed.errors.contains(QStringLiteral("보고서 양식 ") + QString::fromUtf8(b.says))) << failed.errors.toStdString();
    }

    // The last run prints a.rpt, showing that the earlier failures came from the cases and not
    // from the setup.
    const Run printed = run(data.folder(), {QStringLiteral("a.rpt"), data.folder() + QStringLiteral("/a.pdf")});
    EXPECT_EQ(printed.exitCode, 0) << printed.errors.toStdString();
    EXPECT_TRUE(QFile::exists(data.folder() + QStringLiteral("/a.pdf")));
}

}

namespace {

// Each end-row convention of the printing screens, as a template selects it:
// which rows are data, which end the data, in what order they come.
TEST_F(ReportDataTest, DataRulesServeEveryEndRowConvention)
{
    // Print columns written for every row; each case row gives its values in this order, with none
    // for NULL.
    const QStringList shape{"seqno", "발부일자", "G01", "f01"};
    const QVariant none;
    struct Case {
        const char* name;
        QList<QVariantList> rows;   // as the screen writes them, in order
        const char* rules;
        QStringList printed;
    };
    // With no rules, the row with seqno 100000 and G01 '999' is dropped, and rows go by seqno,
    // keeping written order within equal seqno. includeEndRows keeps end rows and puts them last.
    // An endRow object lists the columns and values that together mark an end row, so seqno 999
    // with another 발부일자 stays data. "order": [] keeps written order.
    const QList<Case> cases{
        {"rows without seqno, then the AddPrintEndRow row",
         {{none, none, none, "다"}, {none, none, none, "가"}, {100000, none, "999", "끝"}},
         "{}",
         {"다", "가"}},
        {"default: seqno order, written order within a seqno",
         {{2, none, none, "둘-가"}, {1, none, none, "하나"}, {2, none, none, "둘-나"}, {100000, none, "999", "끝"}},
         "{}",
         {"하나", "둘-가", "둘-나"}},
        {"end row carrying totals, read as data after the rest",
         {{100000, "2009-03-31", "999", "합계줄"}, {1, none, none, "첫"}, {2, none, none, "둘째"}},
         R"({ "includeEndRows": true })",
         {"첫", "둘째", "합계줄"}},
        {"membership cards: end row at seqno 999 with 발부일자 99999999, member 999 is data",
         {{998, "00000333", none, "998번"}, {999, "00000333", none, "999번"}, {1000, "00000334", none, "1000번"},
          {999, "99999999", none, "끝"}},
         R"({ "endRow": { "seqno": 999, "발부일자": "99999999" } })",
         {"998번", "999번", "1000번"}},
        {"the same end row kept as data comes last",
         {{999, "99999999", none, "끝"}, {1000, "00000334", none, "1000번"}, {999, "00000333", none, "999번"}},
         R"({ "endRow": { "seqno": 999, "발부일자": "99999999" }, "includeEndRows": true })",
         {"999번", "1000번", "끝"}},
        {"plans: written order, seqno is a group number, 발부일자 99999999 ends",
         {{2, "20090302", none, "3월2일 2부"}, {1, "20090303", none, "3월3일 1부"}, {2, "20090303", none, "3월3일 2부"},
          {none, "99999999", none, "끝"}},
         R"({ "order": [], "endRow": { "발부일자": "99999999" } })",
         {"3월2일 2부", "3월3일 1부", "3월3일 2부"}},
    };
    for (const Case& c : cases) {
        {
            // The block ends the writer's life right after commit, before the build reads Print.
            // Each case expects only its own rows, so each commit must leave Print holding just
            // those rows.
            PrintTable::Writer writer(data.session());
            for (const QVariantList& row : c.rows)
                writer.add(shape, row);
            writer.commit();
        }
        writeTemplate(QStringLiteral("규칙.rpt"),
                      QStringLiteral(R"({ "data": %1, "detail": { "height": 5, "elements": [ { "field": "f01", "at": [0, 0, 50, 5] } ] } })")
                          .arg(QString::fromUtf8(c.rules))
                          .toUtf8());
        EXPECT_EQ(texts(build(QStringLiteral("규칙.rpt"))), c.printed) << c.name;
    }
}

// Refused at parse time: an order entry carrying SQL, an end-row column Print lacks, an empty
// endRow, order given as a string, and a boolean end-row value.
TEST(ReportDataRules, OnlyPrintColumnsMayNameEndRowsAndOrder)
{
    for (const char* rules : {R"({ "order": ["seqno; DROP TABLE T_회원"] })", R"({ "endRow": { "없는칸": 1 } })",
                              R"({ "endRow": {} })", R"({ "order": "seqno" })", R"({ "endRow": { "seqno": true } })"}) {
        const QByteArray json = QByteArray(R"({ "data": )") + rules + "}";
        EXPECT_THROW(ReportTemplate::parse(json, QStringLiteral("규칙.rpt")), ReportError) << rules;
    }
}

}
