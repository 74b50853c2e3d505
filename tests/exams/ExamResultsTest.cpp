/*
 * Tests the exam results flow. candidates lists members for an exam date and number under three
 * modes, rescore and pickGrade adjust rows, and confirm writes T_심사 rows and raises member grades
 * as one unit, while stored reads written rows back. ExamTerms supplies last calendar month's
 * attendance and merit, and ExamResultPrint fills Print. The fixture renames grade 11 before
 * loading Grades. Its helpers enrol members, add absences and points, and score rows the way the
 * screen does: they set scores, tick boxes, call rescore and confirm. Results are read back
 * through grade, the member's current code, and examRows, one text per exam row.
 */
#include "common/Selectors.h"
#include "common/UserError.h"
#include "datastore/DbError.h"
#include "datastore/Query.h"
#include "datastore/RecordRules.h"
#include "exams/ExamResultPrint.h"
#include "exams/ExamResults.h"
#include "exams/ExamTerms.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

using namespace ExamResults;

// The default exam date for search and the date most expected rows carry.
const QDate kMarch10(2009, 3, 10);

class ExamResultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rename must come before Grades::load, which reads the grade names once; the print
        // test then shows 1품단보.
        data.exec(QStringLiteral("UPDATE T_급품코드 SET 급품명 = '1품단보' WHERE 급품코드 = '11'"));
        grades = Grades::load(data.session());
    }
    // Inserts one member with bound parameters. The defaults are division 03, joining date
    // 2008-01-01 and school year 초등 3.
    void enrol(const QString& number, const QString& name, const QString& grade, const QString& division = QStringLiteral("03"),
               const QString& joined = QStringLiteral("2008-01-01"), const QString& schoolYear = QStringLiteral("초등 3"))
    {
        Query(data.session(), QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 급품코드, 부별코드, 입관일, 학년) "
                                             "VALUES (:n, :m, :g, :b, :j, :y)"))
            .setText(QStringLiteral("n"), number)
            .setText(QStringLiteral("m"), name)
            .setText(QStringLiteral("g"), grade)
            .setText(QStringLiteral("b"), division)
            .setText(QStringLiteral("j"), joined)
            .setText(QStringLiteral("y"), schoolYear)
            .exec();
    }
    void absent(const QString& number, const QString& day)
    {
        data.exec(QStringLiteral("INSERT INTO T_결석 (회원번호, 결석일자) VALUES ('%1', '%2')").arg(number, day));
    }
    // The point code selects the item whose amount counts as merit. The amounts of the codes used
    // are noted where they are called.
    void point(const QString& number, int sequence, const QString& day, const QString& code)
    {
        data.exec(QStringLiteral("INSERT INTO T_벌점 (회원번호, 순번, 벌점일자, 벌점코드) VALUES ('%1', %2, '%3', '%4')")
                      .arg(number)
                      .arg(sequence)
                      .arg(day, code));
    }
    // Builds a search for a mode with exam 1 on March 10 unless told otherwise. Order and filters
    // stay at their defaults.
    Search search(Mode mode, int exam = 1, const QDate& day = kMarch10)
    {
        Search s;
        s.date = day;
        s.examNumber = exam;
        s.mode = mode;
        return s;
    }
    static QStringList numbers(const QList<Row>& rows)
    {
        QStringList out;
        for (const Row& row : rows)
            out << row.member;
        return out;
    }
    // Returns a pointer into the caller's list, or nullptr when the member is absent. Callers
    // dereference it, so the member must be listed.
    static Row* find(QList<Row>& rows, const QString& member)
    {
        for (Row& row : rows)
            if (row.member == member)
                return &row;
        return nullptr;
    }
    QString grade(const QString& number)
    {
        return data.scalar(QStringLiteral("SELECT 급품코드 FROM T_회원 WHERE 회원번호 = '%1'").arg(number)).toString();
    }
    QStringList examRows(const QString& number)
    {
        // COALESCE shows a NULL previous grade as '-'. Rows are ordered by date, so redated rows
        // show where they moved.
        return data.column(QStringLiteral("SELECT 승급일자 || ' ' || 심사명 || ' ' || 급품코드 || ' ' || COALESCE(전급품코드, '-') "
                                          "|| ' ' || 평균 || ' ' || 심사구분 FROM T_심사 WHERE 회원번호 = '%1' ORDER BY 승급일자")
                               .arg(number));
    }
    // Scores every row and confirms the exam: the usual evening at the dojang.
    Confirmed score(QList<Row> rows, Mode mode, const QHash<QString, std::array<int, 6>>& scores, const QStringList& ticked,
                    int exam = 1, bool withMerit = false)
    {
        for (Row& row : rows) {
            // A member missing from the hash keeps the row's own scores.
            row.scores.items = scores.value(row.member, row.scores.items);
            // In Batch mode every row keeps the pass that candidates gave it, and in the other
            // modes only ticked members pass.
            if (mode != Mode::Batch)
                row.pass = ticked.contains(row.member);
            // rescore runs before confirm so each row's average and pass match its new scores.
            rescore(row, mode, withMerit, grades);
        }
        return confirm(data.session(), rows, mode, withMerit, exam, grades);
    }

    TestData data;
    Grades grades;
};

TEST_F(ExamResultsTest, CandidatesAreActiveMembersBelowTheTopJoinedByTheDate)
{
    enrol(QStringLiteral("200801001"), QStringLiteral("가나"), QStringLiteral("05"), QStringLiteral("04"));
    enrol(QStringLiteral("200801002"), QStringLiteral("가다"), QStringLiteral("05"), QStringLiteral("03"));
    enrol(QStringLiteral("200801003"), QStringLiteral("다라"), QStringLiteral("02"), QStringLiteral("05"));
    enrol(QStringLiteral("200801004"), QStringLiteral("최고"), grades.highest());
    enrol(QStringLiteral("200903001"), QStringLiteral("늦게"), QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("2009-03-11"));
    enrol(QStringLiteral("200903002"), QStringLiteral("당일"), QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("2009-03-10"));
    enrol(QStringLiteral("200801005"), QStringLiteral("휴관"), QStringLiteral("03"));
    data.exec(QStringLiteral("UPDATE T_회원 SET 휴관일 = '2009-02-01' WHERE 회원번호 = '200801005'"));
    enrol(QStringLiteral("200801006"), QStringLiteral("단보"), QStringLiteral("11"));

    QList<Row> rows = candidates(data.session(), search(Mode::Batch), grades);
    // 최고 at the highest grade, 늦게 who joined after the date, and 휴관 on leave are left out, while
    // 당일 who joined on the date stays. The order here runs by grade code (01, 02, 05, 05, 11),
    // with division 03 before 04 at grade 05.
    EXPECT_EQ(numbers(rows), (QStringList{"200903002", "200801003", "200801002", "200801001", "200801006"}));
    const Row& first = rows.first();
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.previousGradeName, QStringLiteral("10급"));
    EXPECT_EQ(first.nextGrade, QStringLiteral("02"));
    EXPECT_EQ(first.nextGradeName, QStringLiteral("9급"));
    EXPECT_EQ(first.date, QStringLiteral("2009-03-10"));
    // Rows listed in Batch mode start ticked.
    EXPECT_TRUE(first.pass);   // 일괄 ticks everyone

    Search poomFirst = search(Mode::Scoring);
    poomFirst.order = Order::PoomFirst;
    rows = candidates(data.session(), poomFirst, grades);
    // PoomFirst puts code 11 first and then 05, 05, 02, 01, and in Scoring mode rows start
    // unticked.
    EXPECT_EQ(numbers(rows), (QStringList{"200801006", "200801002", "200801001", "200801003", "200903002"}));
    EXPECT_FALSE(rows.first().pass);

    // Candidate mode lists only the member at code 11 in this data.
    EXPECT_EQ(numbers(candidates(data.session(), search(Mode::Candidate), grades)), QStringList{"200801006"});
}

TEST_F(ExamResultsTest, CandidatesFollowEachSchoolYearGroupAndTheDivision)
{
    const struct {
        const char* number;
        const char* year;
    } members[] = {{"200801001", "유치 5"}, {"200801002", "초등 6"}, {"200801003", "중등 1"}, {"200801004", "일반"}, {"200801005", "대학교"}};
    for (const auto& m : members)
        enrol(QString::fromUtf8(m.number), QStringLiteral("회원"), QStringLiteral("03"), QStringLiteral("03"), QStringLiteral("2008-01-01"),
              QString::fromUtf8(m.year));
    const struct {
        const char* item;
        QStringList expected;
    } cases[] = {
        {"", {"200801001", "200801002", "200801003", "200801004", "200801005"}},
        {"     전체", {"200801001", "200801002", "200801003", "200801004", "200801005"}},
        {"     유치부", {"200801001"}},
        {"     초등부", {"200801002"}},
        {"     중고/일반", {"200801003", "200801004", "200801005"}},
        {"초등 6", {"200801002"}},
    };
    for (const auto& c : cases) {
        Search s = search(Mode::Batch);
        // The group items take in school-year texts: 유치부 matches 유치 5, 초등부 matches 초등 6, and 중고/일반
        // matches 중등 1, 일반 and 대학교, while a plain year matches only itself. The list is sorted
        // because order is not under test.
        s.schoolYear = SchoolYearSelector::condition(QString::fromUtf8(c.item), QStringLiteral("m.학년"), QStringLiteral("year"));
        QStringList found = numbers(candidates(data.session(), s, grades));
        found.sort();
        EXPECT_EQ(found, c.expected) << c.item;
    }
    Search byDivision = search(Mode::Batch);
    byDivision.division = DivisionSelector::condition(QStringLiteral("04)  초등 2시부"), QStringLiteral("m.부별코드"), QStringLiteral("div"));
    // Every member was enrolled in division 03, so division 04 finds nobody.
    EXPECT_TRUE(candidates(data.session(), byDivision, grades).isEmpty());
}

TEST_F(ExamResultsTest, TermsComeFromTheCalendarMonthBefore)
{
    const QString a = QStringLiteral("200801001");
    for (const char* day : {"2008-11-30", "2008-12-01", "2008-12-31", "2009-01-01", "2008-02-29", "2008-02-01", "2008-01-31"})
        absent(a, QString::fromUtf8(day));
    point(a, 1, QStringLiteral("2008-12-10"), QStringLiteral("01"));   // +3
    point(a, 2, QStringLiteral("2008-12-11"), QStringLiteral("10"));   // -3
    point(a, 3, QStringLiteral("2008-12-12"), QStringLiteral("02"));   // +3
    point(a, 4, QStringLiteral("2008-12-13"), QStringLiteral("ZZ"));   // no such item: 0
    point(a, 5, QStringLiteral("2009-01-02"), QStringLiteral("01"));
    point(a, 6, QStringLiteral("2008-02-29"), QStringLiteral("07"));   // -2

    const struct {
        QDate day;
        int attendance;
        int merit;
    } cases[] = {
        {QDate(2009, 1, 15), -2, 3},   // December of the year before
        {QDate(2009, 1, 1), -2, 3},
        {QDate(2008, 3, 31), -2, -2},  // a leap February, its 29th included
        {QDate(2009, 2, 28), -1, 3},
        {QDate(2008, 5, 1), 0, 0},
    };
    for (const auto& c : cases) {
        // For January 15, only the absences on 12-01 and 12-31 fall in December and give -2, while
        // 11-30 and 01-01 fall outside it. The merit is 3 - 3 + 3 + 0 = 3. For March 31, 2008,
        // February's 29th counts, giving two absences and a point of -2. For February 28, 2009,
        // January gives one absence and +3. April 2008 holds nothing.
        const ExamTerms::Terms terms = ExamTerms::ofMember(data.session(), a, c.day);
        EXPECT_EQ(terms.attendance, c.attendance) << c.day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(terms.merit, c.merit) << c.day.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(ExamTerms::monthBefore(QDate(2009, 1, 15)).first, QStringLiteral("2008-12-01"));
    // 2100 is not a leap year, so February ends on the 28th, while 2000 is a leap year and ends on
    // the 29th.
    EXPECT_EQ(ExamTerms::monthBefore(QDate(2100, 3, 1)).last, QStringLiteral("2100-02-28"));
    EXPECT_EQ(ExamTerms::monthBefore(QDate(2000, 3, 1)).last, QStringLiteral("2000-02-29"));

    enrol(a, QStringLiteral("가나"), QStringLiteral("05"));
    const QList<Row> rows = candidates(data.session(), search(Mode::Scoring, 1, QDate(2009, 1, 15)), grades);
    ASSERT_EQ(rows.size(), 1);
    // A listed candidate carries the same terms as ExamTerms for his exam date.
    EXPECT_EQ(rows[0].scores.attendance, -2);
    EXPECT_EQ(rows[0].scores.merit, 3);
}

TEST_F(ExamResultsTest, ConfirmWritesTheTickedRowsInOneGo)
{
    const QString pass = QStringLiteral("200801001"), fail = QStringLiteral("200801002"), ticked = QStringLiteral("200801003");
    enrol(pass, QStringLiteral("가"), QStringLiteral("05"));
    enrol(fail, QStringLiteral("나"), QStringLiteral("05"));
    enrol(ticked, QStringLiteral("다"), QStringLiteral("05"));
    absent(ticked, QStringLiteral("2009-02-10"));
    absent(ticked, QStringLiteral("2009-02-11"));
    const QHash<QString, std::array<int, 6>> scores{
        {pass, {70, 80, 90, 0, 0, 0}}, {fail, {50, 50, 0, 0, 0, 0}}, {ticked, {60, 60, 60, 0, 0, 0}}};
    // Only pass and ticked are ticked, so the fail member gets no row and two rows are written.
    const Confirmed done = score(candidates(data.session(), search(Mode::Scoring, 7), grades), Mode::Scoring, scores, {pass, ticked}, 7);
    EXPECT_EQ(done.written, 2);
    EXPECT_TRUE(done.skipped.isEmpty());

    EXPECT_EQ(grade(pass), QStringLiteral("06"));
    // The zero items are not counted: (70 + 80 + 90) / 3 = 80. Exam number 7 is stored as 심사명, 05
    // becomes the previous grade, and 06 the new one.
    EXPECT_EQ(examRows(pass), QStringList{"2009-03-10 7 06 05 80 체육관"});
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 심사일자 FROM T_심사 WHERE 회원번호 = '%1'").arg(pass)).toString(), RecordRules::kZeroDate);
    EXPECT_EQ(grade(fail), QStringLiteral("05"));
    EXPECT_TRUE(examRows(fail).isEmpty());
    // 178 / 3 - 2 = 57.3: failed, but ticked, so the row is written with the grade kept
    EXPECT_EQ(grade(ticked), QStringLiteral("05"));
    EXPECT_EQ(examRows(ticked), QStringList{"2009-03-10 7 05 05 57 체육관"});
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 출석률 FROM T_심사 WHERE 회원번호 = '%1'").arg(ticked)).toInt(), -2);
}

TEST_F(ExamResultsTest, BatchPassesEveryoneOnTheMeanOfTheirScores)
{
    const QString a = QStringLiteral("200801001");
    enrol(a, QStringLiteral("가"), QStringLiteral("05"));
    absent(a, QStringLiteral("2009-02-10"));
    // No one is ticked, yet the member passes in Batch mode. The nonzero scores give (20 + 30 +
    // 10) / 3 = 20, and the February absence does not lower the stored 20.
    const Confirmed done = score(candidates(data.session(), search(Mode::Batch), grades), Mode::Batch, {{a, {20, 30, 0, 10, 0, 0}}}, {});
    EXPECT_EQ(done.written, 1);
    EXPECT_EQ(grade(a), QStringLiteral("06"));
    EXPECT_EQ(examRows(a), QStringList{"2009-03-10 1 06 05 20 체육관"});
}

TEST_F(ExamResultsTest, TheAverageIsComputedOnceMoreAtConfirmButAPickedGradeStays)
{
    const QString a = QStringLiteral("200801001"), b = QStringLiteral("200801002");
    enrol(a, QStringLiteral("가"), QStringLiteral("05"));
    enrol(b, QStringLiteral("나"), QStringLiteral("05"));
    QList<Row> rows = candidates(data.session(), search(Mode::Scoring), grades);
    for (Row& row : rows) {
        row.scores.items = {90, 90, 0, 0, 0, 0};   // typed, the pass box never clicked
        row.pass = true;
    }
    // The picked grade 08 replaces the next grade 06 for b alone.
    pickGrade(*find(rows, b), QStringLiteral("08"), grades);
    // The rows are confirmed without rescore, yet both averages come out as 90.
    confirm(data.session(), rows, Mode::Scoring, false, 1, grades);
    EXPECT_EQ(examRows(a), QStringList{"2009-03-10 1 06 05 90 체육관"});
    EXPECT_EQ(examRows(b), QStringList{"2009-03-10 1 08 05 90 체육관"});
    EXPECT_EQ(grade(b), QStringLiteral("08"));
}

TEST_F(ExamResultsTest, ListingAndConfirmingAgainRaisesNobodyTwice)
{
    const QString a = QStringLiteral("200801001");
    enrol(a, QStringLiteral("가"), QStringLiteral("05"));
    score(candidates(data.session(), search(Mode::Scoring), grades), Mode::Scoring, {{a, {80, 80, 0, 0, 0, 0}}}, {a});
    ASSERT_EQ(grade(a), QStringLiteral("06"));

    // "입     력" again: listed from his row, from 05 to 06, with its scores
    QList<Row> again = candidates(data.session(), search(Mode::Scoring), grades);
    ASSERT_EQ(numbers(again), QStringList{a});
    // Listing again reads the stored row: the previous grade 05 and next grade 06 come from it,
    // not from the member's current 06.
    EXPECT_EQ(again[0].previousGrade, QStringLiteral("05"));
    EXPECT_EQ(again[0].nextGrade, QStringLiteral("06"));
    EXPECT_EQ(again[0].scores.items[0], 80);
    EXPECT_EQ(again[0].storedDate, QStringLiteral("2009-03-10"));
    // Confirming again rewrites the one row with average 85 and leaves the grade at 06 instead of
    // raising it to 07.
    score(again, Mode::Scoring, {{a, {85, 85, 0, 0, 0, 0}}}, {a});
    EXPECT_EQ(grade(a), QStringLiteral("06"));
    EXPECT_EQ(examRows(a), QStringList{"2009-03-10 1 06 05 85 체육관"});

    // "조     회" in each mode, confirmed as listed
    for (Mode mode : {Mode::Batch, Mode::Scoring, Mode::Candidate}) {
        QList<Row> listed = stored(data.session(), search(mode), grades);
        ASSERT_EQ(numbers(listed), QStringList{a});
        // stored ticks its rows in Batch and Candidate modes but not in Scoring mode.
        EXPECT_EQ(listed[0].pass, mode != Mode::Scoring);
        listed[0].pass = true;
        confirm(data.session(), listed, mode, false, 1, grades);
        EXPECT_EQ(grade(a), QStringLiteral("06"));
        EXPECT_EQ(examRows(a).size(), 1);
    }

    // a row written before the previous grade was kept: read from its average
    data.exec(QStringLiteral("UPDATE T_심사 SET 전급품코드 = NULL"));
    QList<Row> older = stored(data.session(), search(Mode::Batch), grades);
    EXPECT_EQ(older[0].previousGrade, QStringLiteral("05"));
    confirm(data.session(), older, Mode::Batch, false, 1, grades);
    EXPECT_EQ(grade(a), QStringLiteral("06"));
}

TEST_F(ExamResultsTest, ALaterExamIsNotUndoneAndARowAtTopGradeIsStillListed)
{
    const QString a = QStringLiteral("200801001");
    enrol(a, QStringLiteral("가"), QStringLiteral("21"));
    // Two confirmed exams raise the member from 21 to 22 in March and to 23 in June.
    score(candidates(data.session(), search(Mode::Scoring, 1), grades), Mode::Scoring, {{a, {80, 0, 0, 0, 0, 0}}}, {a}, 1);
    score(candidates(data.session(), search(Mode::Scoring, 2, QDate(2009, 6, 10)), grades), Mode::Scoring,
          {{a, {80, 0, 0, 0, 0, 0}}}, {a}, 2);
    ASSERT_EQ(grade(a), QStringLiteral("23"));

    QList<Row> first = candidates(data.session(), search(Mode::Scoring, 1), grades);
    ASSERT_EQ(numbers(first), QStringList{a});
    EXPECT_EQ(first[0].nextGrade, QStringLiteral("22"));
    // Rescoring the March exam rewrites its average, but the later June exam keeps the grade at
    // 23.
    score(first, Mode::Scoring, {{a, {90, 0, 0, 0, 0, 0}}}, {a}, 1);
    EXPECT_EQ(grade(a), QStringLiteral("23"));
    EXPECT_EQ(examRows(a), (QStringList{"2009-03-10 1 22 21 90 체육관", "2009-06-10 2 23 22 80 체육관"}));
    // At 23 no later exam lists him, as with 최고 among the candidates.
    EXPECT_TRUE(candidates(data.session(), search(Mode::Scoring, 3, QDate(2009, 9, 1)), grades).isEmpty());
}

TEST_F(ExamResultsTest, ARedatedRowMovesAndAKukkiwonDateIsNeverTaken)
{
    const QString a = QStringLiteral("200801001"), k = QStringLiteral("200801002");
    enrol(a, QStringLiteral("가"), QStringLiteral("05"));
    enrol(k, QStringLiteral("국"), QStringLiteral("05"));
    data.exec(QStringLiteral("INSERT INTO T_심사 (회원번호, 승급일자, 심사명, 심사구분, 급품코드, 평가) "
                             "VALUES ('%1', '2009-03-10', 1, '국기원', '05', '합격')").arg(k));
    const Confirmed done = score(candidates(data.session(), search(Mode::Batch), grades), Mode::Batch, {}, {});
    EXPECT_EQ(done.written, 1);
    // A skipped member is reported as name(number). His Kukkiwon row on the same date stays as it
    // was and his grade is not raised.
    EXPECT_EQ(done.skipped, QStringList{"국(200801002)"});
    EXPECT_EQ(grade(k), QStringLiteral("05"));
    EXPECT_EQ(examRows(k), QStringList{"2009-03-10 1 05 - 0 국기원"});

    // Reading the stored exam with a new date gives the row that date, and confirming moves it to
    // 03-12.
    QList<Row> listed = stored(data.session(), search(Mode::Batch, 1, QDate(2009, 3, 12)), grades);
    ASSERT_EQ(numbers(listed), QStringList{a});
    EXPECT_EQ(listed[0].date, QStringLiteral("2009-03-12"));
    confirm(data.session(), listed, Mode::Batch, false, 1, grades);
    EXPECT_EQ(examRows(a), QStringList{"2009-03-12 1 06 05 0 체육관"});
    EXPECT_EQ(grade(a), QStringLiteral("06"));

    // moving onto the Kukkiwon date of the same member is refused for him alone
    data.exec(QStringLiteral("INSERT INTO T_심사 (회원번호, 승급일자, 심사명, 심사구분, 급품코드) "
                             "VALUES ('%1', '2009-03-20', 4, '국기원', '06')").arg(a));
    listed = stored(data.session(), search(Mode::Batch, 1, QDate(2009, 3, 20)), grades);
    // Only a is skipped, and both of his rows stay as they were.
    EXPECT_EQ(confirm(data.session(), listed, Mode::Batch, false, 1, grades).skipped, QStringList{"가(200801001)"});
    EXPECT_EQ(examRows(a), (QStringList{"2009-03-12 1 06 05 0 체육관", "2009-03-20 4 06 - 0 국기원"}));
}

TEST_F(ExamResultsTest, AFailedConfirmWritesNothing)
{
    const QString a = QStringLiteral("200801001"), b = QStringLiteral("200801002");
    enrol(a, QStringLiteral("가"), QStringLiteral("05"));
    enrol(b, QStringLiteral("나"), QStringLiteral("05"));
    // The trigger aborts inserts for b only, so the failure comes in the middle of the confirm.
    data.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON T_심사 WHEN NEW.회원번호 = '%1' "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(b));
    const QList<Row> rows = candidates(data.session(), search(Mode::Batch), grades);
    // The DbError leaves a at 05 and T_심사 empty, so nothing written before b survives.
    EXPECT_THROW(confirm(data.session(), rows, Mode::Batch, false, 1, grades), DbError);
    EXPECT_EQ(grade(a), QStringLiteral("05"));
    EXPECT_EQ(data.count(QStringLiteral("T_심사")), 0);

    QList<Row> badDate = rows;
    badDate[1].date = QStringLiteral("2009-02-30");
    data.exec(QStringLiteral("DROP TRIGGER refuse"));
    // 2009-02-30 is not a valid date and is refused with UserError before any row is written.
    EXPECT_THROW(confirm(data.session(), badDate, Mode::Batch, false, 1, grades), UserError);
    EXPECT_EQ(data.count(QStringLiteral("T_심사")), 0);
    // Exam number 0 is refused as well.
    EXPECT_THROW(confirm(data.session(), rows, Mode::Batch, false, 0, grades), UserError);
}

TEST_F(ExamResultsTest, ThePrintedListReadsTheStoredRows)
{
    const QString a = QStringLiteral("200801001"), b = QStringLiteral("200801002"), c = QStringLiteral("200801003"),
                  d = QStringLiteral("200801004");
    enrol(a, QStringLiteral("가"), QStringLiteral("05"));
    enrol(b, QStringLiteral("나"), QStringLiteral("05"));
    enrol(c, QStringLiteral("다"), QStringLiteral("05"));
    enrol(d, QStringLiteral("라"), QStringLiteral("11"));
    score(candidates(data.session(), search(Mode::Scoring, 3), grades), Mode::Scoring,
          {{a, {60, 59, 0, 0, 0, 0}}, {b, {60, 60, 60, 60, 57, 0}}, {c, {0, 0, 0, 0, 0, 0}}, {d, {70, 0, 0, 0, 0, 0}}},
          {a, b, c, d}, 3);
    data.exec(QStringLiteral("UPDATE T_심사항목 SET 심사항목명 = '기본동작연습' WHERE 심사항목코드 = 'E1'"));
    data.exec(QStringLiteral("UPDATE T_심사항목 SET 심사항목명 = 'ab가나다' WHERE 심사항목코드 = 'E2'"));

    const QVariantHash header = ExamResultPrint::write(data.session(), kMarch10, 3);
    // Item names read from T_심사항목 come into the header cut short.
    EXPECT_EQ(header.value(QStringLiteral("항목1")).toString(), QStringLiteral("기본동"));
    EXPECT_EQ(header.value(QStringLiteral("항목2")).toString(), QStringLiteral("ab가나"));
    EXPECT_EQ(header.value(QStringLiteral("심사명")).toString(), QStringLiteral("3"));
    EXPECT_EQ(header.value(QStringLiteral("승급일자")).toString(), QStringLiteral("2009-03-10"));
    // f04 and f05 hold the grade before and after. (60 + 59) / 2 = 59.5 shows as 60 with 합, while
    // 297 / 5 = 59.4 shows as 59 with 불. All-zero scores read 심사불참, and the poom exam from 1품단보 to
    // 2품 reads 국기원.
    EXPECT_EQ(data.column(QStringLiteral("SELECT f01 || ' ' || f02 || ' ' || f04 || ' ' || f05 || ' ' || f14 || ' ' || f15 "
                                         "FROM Print WHERE seqno < 100000 ORDER BY seqno")),
              (QStringList{"1 나 6급 6급 59 불", "2 다 6급 6급 0 심사불참", "3 가 6급 5급 60 합", "4 라 1품단보 2품 70 국기원"}));
    // Four member rows plus row 100000.
    EXPECT_EQ(data.count(QStringLiteral("Print")), 5);
}

}

namespace {

// A data file of the step before: its exam rows stay as they were, with the
// grade held before left NULL, and the lists read them by their average.
TEST(ExamSchema, UpgradingAFileWithExamRowsKeepsEveryRow)
{
    TestData data;
    // The index and the previous-grade column are dropped, and user_version is set back to 4, so
    // reopening the file starts from that schema.
    data.exec(QStringLiteral("DROP INDEX IX_심사_심사명"));
    data.exec(QStringLiteral("ALTER TABLE T_심사 DROP COLUMN 전급품코드"));
    data.exec(QStringLiteral("INSERT INTO T_심사 (회원번호, 승급일자, 심사명, 심사구분, 급품코드, E1, 평균, 심사결과평가내용) VALUES "
                             "('200801001', '2008-03-01', 1, '체육관', '04', 70, 70, '잘함'), "
                             "('200801001', '2008-06-01', 2, '체육관', '05', 80, 80, NULL), "
                             "('200801002', '2008-06-01', 2, '체육관', '03', 50, 50, NULL), "
                             "('200801001', '2009-01-10', 7, '국기원', '11', 0, 0, NULL)"));
    data.exec(QStringLiteral("PRAGMA user_version = 4"));
    data.session().close();
    // Reopening brings the file up to the current schema. Every row must remain, 전급품코드 is NULL,
    // and the index exists again.
    data.session().open();
    EXPECT_EQ(data.column(QStringLiteral("SELECT 회원번호 || ' ' || 승급일자 || ' ' || 급품코드 || ' ' || 평균 || ' ' || "
                                         "COALESCE(전급품코드, '-') || ' ' || COALESCE(심사결과평가내용, '-') FROM T_심사 "
                                         "ORDER BY 회원번호, 승급일자")),
              (QStringList{"200801001 2008-03-01 04 70 - 잘함", "200801001 2008-06-01 05 80 - -",
                           "200801001 2009-01-10 11 0 - -", "200801002 2008-06-01 03 50 - -"}));
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'IX_심사_심사명'")).toInt(), 1);
}

}
