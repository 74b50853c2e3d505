/*
 * Checks the leave, rest and return actions of LeaveRestReturn against a fresh TestData database,
 * one test per behaviour. The fixture enrols members with plain inserts, then reads single columns
 * back, mapping NULL to a marker. Each test calls the confirm functions on the shared session and
 * then checks three things: the member row, the reason logs and the monthly HeadcountTally
 * figures. Table-driven cases run their steps in order, and some cases depend on an earlier step,
 * such as a rest before a return. A last test without the fixture covers how a reason entry is
 * split into its code.
 */
#include "common/Selectors.h"
#include "common/UserError.h"
#include "datastore/DbError.h"
#include "datastore/MemberNumber.h"
#include "datastore/Query.h"
#include "fees/HeadcountTally.h"
#include "members/LeaveRestReturn.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace LeaveRestReturn;
using Kind = HeadcountTally::Kind;

// Marker that column() returns for a NULL cell, so that expected values can tell NULL apart from
// an empty string.
const QString kNull = QStringLiteral("<NULL>");

class LeaveRestReturnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Adds a reason whose code is one character long, so that the tests can show that codes of
        // one and two characters are handled alike.
        data.exec(QStringLiteral("INSERT INTO T_휴퇴사유 (휴퇴사유코드, 휴퇴사유) VALUES ('7', '한 글자 코드')"));
    }
    // A member joined on `joined`, optionally resting or left.
    void enrol(const QString& number, const QString& name, const QString& joined, const QString& division = QStringLiteral("03"))
    {
        // The same date goes into 입관일 and 최초입관일, so the return cases can show that a return moves
        // only 입관일.
        Query(data.session(), QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 입관일, 최초입관일) VALUES (:n, :m, :b, :j, :j)"))
            .setText(QStringLiteral("n"), number)
            .setText(QStringLiteral("m"), name)
            .setText(QStringLiteral("b"), division)
            .setText(QStringLiteral("j"), joined)
            .exec();
    }
    QString column(const QString& number, const QString& name)
    {
        // The column name is placed into the SQL text, so it must be a real column name of T_회원.
        Query query(data.session(), QStringLiteral("SELECT %1 FROM T_회원 WHERE 회원번호 = :n").arg(name));
        query.setText(QStringLiteral("n"), number);
        query.open();
        // For example, after a leave 휴관사유코드 reads as "" but after a return from rest it reads as
        // "<NULL>", and the tests depend on that difference.
        return query.isNull(name) ? kNull : query.text(name);
    }
    // Runs list() for one List kind and returns only the member numbers. The processing date
    // defaults to 2009-03-10, the date most tests confirm on.
    QStringList numbers(List which, const QString& name = QString(), const QDate& processing = QDate(2009, 3, 10))
    {
        Search search;
        search.processing = processing;
        search.name = name;
        QStringList found;
        for (const Row& row : list(data.session(), which, search))
            found << row.number;
        return found;
    }
    // Counts every row of the named table, so tests can check whether a reason log grew.
    int logRows(const char* table) { return data.count(QString::fromUtf8(table)); }

    TestData data;
};

const QDate kMarch10(2009, 3, 10);
const QDate kApril2(2009, 4, 2);
const QString kMember = QStringLiteral("200901001");

// One named sequence of actions on kMember and the column values it must leave behind.
struct Transition {
    const char* name;
    std::function<void(Session&)> steps;
    QList<QPair<const char*, const char*>> expected;   // column, value ("<NULL>" for NULL)
};

TEST_F(LeaveRestReturnTest, TransitionsWriteTheStatusColumns)
{
    // The reason entries use the "code) text" form. Only the part before the parenthesis is
    // expected in the code columns, for example "01".
    const auto leave = [](Session& s, const QDate& d) { confirmLeave(s, d, {{kMember, QStringLiteral("01) 이사")}}); };
    const auto rest = [](Session& s, const QDate& d) { confirmRest(s, d, {{kMember, QStringLiteral("05) 방학")}}); };
    const Transition cases[] = {
        {"rest", [&](Session& s) { rest(s, kMarch10); },
         {{"휴관일", "2009-03-10"}, {"최종휴관일", "2009-03-10"}, {"휴관사유코드", "05"}, {"최종휴관사유코드", "05"},
          {"퇴관일", "<NULL>"}, {"입관일", "2009-01-05"}}},
        {"leave of an active member", [&](Session& s) { leave(s, kMarch10); },
         {{"퇴관일", "2009-03-10"}, {"최종퇴관일", "2009-03-10"}, {"퇴관사유코드", "01"}, {"최종퇴관사유코드", "01"},
          {"휴관일", "<NULL>"}, {"휴관사유코드", ""}}},
        {"leave of a resting member", [&](Session& s) { rest(s, kMarch10); leave(s, QDate(2009, 3, 20)); },
         {{"퇴관일", "2009-03-20"}, {"최종퇴관일", "2009-03-20"}, {"휴관일", "<NULL>"}, {"휴관사유코드", ""},
          {"최종휴관일", "2009-03-10"}, {"최종휴관사유코드", "05"}}},
        {"rest to leave", [&](Session& s) {
             rest(s, kMarch10);
             confirmRestToLeave(s, QDate(2009, 3, 25), {{kMember, QStringLiteral("02) 학원시간 변경")}});
         },
         {{"퇴관일", "2009-03-25"}, {"최종퇴관일", "2009-03-25"}, {"퇴관사유코드", "02"}, {"최종퇴관사유코드", "02"},
          {"휴관일", "<NULL>"}, {"휴관사유코드", ""}}},
        {"return from rest", [&](Session& s) { rest(s, kMarch10); confirmReturn(s, kApril2, ReturnFrom::Rest, {kMember}); },
         {{"휴관일", "<NULL>"}, {"휴관사유코드", "<NULL>"}, {"복관일휴", "2009-04-02"}, {"입관일", "2009-04-02"},
          {"최초입관일", "2009-01-05"}, {"최종휴관일", "2009-03-10"}, {"복관일퇴", "<NULL>"}}},
        {"return after leaving", [&](Session& s) { leave(s, kMarch10); confirmReturn(s, kApril2, ReturnFrom::Leave, {kMember}); },
         {{"퇴관일", "<NULL>"}, {"퇴관사유코드", "<NULL>"}, {"복관일퇴", "2009-04-02"}, {"입관일", "2009-04-02"},
          {"최초입관일", "2009-01-05"}, {"최종퇴관일", "2009-03-10"}, {"최종퇴관사유코드", "01"}}},
        {"rest after a return from leave", [&](Session& s) {
             leave(s, kMarch10);
             confirmReturn(s, kApril2, ReturnFrom::Leave, {kMember});
             rest(s, QDate(2009, 5, 1));
         },
         {{"휴관일", "2009-05-01"}, {"퇴관일", "<NULL>"}, {"복관일퇴", "2009-04-02"}, {"휴관사유코드", "05"}}},
    };
    // Each case starts from a single newly enrolled member, so the state left by one case does not
    // carry into the next.
    for (const Transition& c : cases) {
        data.exec(QStringLiteral("DELETE FROM T_회원"));
        enrol(kMember, QStringLiteral("홍길동"), QStringLiteral("2009-01-05"));
        c.steps(data.session());
        for (const auto& [name, value] : c.expected)
            EXPECT_EQ(column(kMember, QString::fromUtf8(name)), QString::fromUtf8(value)) << c.name << " " << name;
    }
}

TEST_F(LeaveRestReturnTest, LeaveAndRestLogTheReasonAndRecountTheMonth)
{
    // Three leaves logged in March 2009 and one in April. Only the March rows should count toward
    // the March tally.
    for (const char* day : {"2009-03-01", "2009-03-05", "2009-03-31"})
        data.exec(QStringLiteral("INSERT INTO T_퇴관사유별현황 VALUES ('200801001', '%1', '01')").arg(QLatin1String(day)));
    data.exec(QStringLiteral("INSERT INTO T_퇴관사유별현황 VALUES ('200801002', '2009-04-01', '01')"));
    // A stale tally value, used to show that confirming a leave replaces it instead of adding to
    // it.
    data.exec(QStringLiteral("INSERT INTO T_인원현황 (년도, 퇴관03) VALUES (2009, 42)"));
    enrol(QStringLiteral("200901001"), QStringLiteral("가"), QStringLiteral("2009-01-05"));
    enrol(QStringLiteral("200901002"), QStringLiteral("나"), QStringLiteral("2009-01-05"));
    enrol(QStringLiteral("200901003"), QStringLiteral("다"), QStringLiteral("2009-01-05"));

    // The third candidate has no reason chosen: not changed, not logged.
    confirmLeave(data.session(), kMarch10,
                 {{QStringLiteral("200901001"), QStringLiteral("7) 한 글자 코드")},
                  {QStringLiteral("200901002"), QStringLiteral("10) 해외 체류 (유학, 연수)")},
                  {QStringLiteral("200901003"), QStringLiteral(") ")}});
    // The stored 42 is replaced by a recount of the log: 3 earlier March rows plus the 2 new
    // leaves on 03-10 gives 5. The April row and the third candidate, who had no code, are not
    // counted.
    EXPECT_EQ(HeadcountTally::count(data.session(), Kind::Leaving, 2009, 3), 5);
    EXPECT_EQ(column(QStringLiteral("200901003"), QStringLiteral("퇴관일")), kNull);
    // One- and two-character codes read the same on the member and in the log.
    EXPECT_EQ(column(QStringLiteral("200901001"), QStringLiteral("퇴관사유코드")), QStringLiteral("7"));
    EXPECT_EQ(column(QStringLiteral("200901002"), QStringLiteral("퇴관사유코드")), QStringLiteral("10"));
    // The log rows are ordered by member number, so 200901001 comes first with code "7", then
    // 200901002 with "10".
    EXPECT_EQ(data.column(QStringLiteral("SELECT 퇴관사유코드 FROM T_퇴관사유별현황 WHERE 퇴관일 = '2009-03-10' ORDER BY 회원번호")),
              (QStringList{QStringLiteral("7"), QStringLiteral("10")}));

    // Confirming without a chosen reason moves nobody and leaves the tally alone.
    data.exec(QStringLiteral("UPDATE T_인원현황 SET 퇴관03 = 9 WHERE 년도 = 2009"));
    // The only candidate has an empty code. Nobody moves, so the tally set to 9 just above must
    // stay untouched rather than be recounted.
    confirmLeave(data.session(), kMarch10, {{QStringLiteral("200901003"), QStringLiteral(") ")}});
    EXPECT_EQ(HeadcountTally::count(data.session(), Kind::Leaving, 2009, 3), 9);
    // An invalid date is refused with a UserError, and the next check shows that the member row is
    // left unchanged.
    EXPECT_THROW(confirmLeave(data.session(), QDate(), {{QStringLiteral("200901003"), QStringLiteral("01) 이사")}}), UserError);
    EXPECT_EQ(column(QStringLiteral("200901003"), QStringLiteral("퇴관일")), kNull);

    // The first rest of a year makes the year's row.
    enrol(QStringLiteral("201001001"), QStringLiteral("라"), QStringLiteral("2010-01-05"));
    // There is no T_인원현황 row for 2010 yet, so the rest must create one with a count of 1.
    confirmRest(data.session(), QDate(2010, 2, 3), {{QStringLiteral("201001001"), QStringLiteral("05) 방학")}});
    EXPECT_EQ(HeadcountTally::count(data.session(), Kind::Rest, 2010, 2), 1);
    EXPECT_EQ(logRows("T_휴관사유별현황"), 1);
}

TEST_F(LeaveRestReturnTest, OnlyAReturnAfterLeavingCounts)
{
    enrol(QStringLiteral("200901001"), QStringLiteral("가"), QStringLiteral("2009-01-05"));
    enrol(QStringLiteral("200901002"), QStringLiteral("나"), QStringLiteral("2009-01-05"));
    confirmLeave(data.session(), kMarch10, {{QStringLiteral("200901001"), QStringLiteral("01) 이사")}});
    confirmRest(data.session(), kMarch10, {{QStringLiteral("200901002"), QStringLiteral("01) 이사")}});
    // Sets the April return count to 3 by hand, so that changes to it can be seen.
    data.exec(QStringLiteral("UPDATE T_인원현황 SET 복관04 = 3 WHERE 년도 = 2009"));

    // Returning from rest leaves the April count at 3. The next step, a return after leaving,
    // takes it to 4.
    confirmReturn(data.session(), kApril2, ReturnFrom::Rest, {QStringLiteral("200901002")});
    EXPECT_EQ(HeadcountTally::count(data.session(), Kind::Return, 2009, 4), 3);
    confirmReturn(data.session(), kApril2, ReturnFrom::Leave, {QStringLiteral("200901001")});
    EXPECT_EQ(HeadcountTally::count(data.session(), Kind::Return, 2009, 4), 4);
    // The first return of a year makes the year's row.
    enrol(QStringLiteral("200901003"), QStringLiteral("다"), QStringLiteral("2009-01-05"));
    confirmLeave(data.session(), kMarch10, {{QStringLiteral("200901003"), QStringLiteral("01) 이사")}});
    // The return date falls in 2011, a year with no tally row, so a new row starts at 1.
    confirmReturn(data.session(), QDate(2011, 1, 4), ReturnFrom::Leave, {QStringLiteral("200901003")});
    EXPECT_EQ(HeadcountTally::count(data.session(), Kind::Return, 2011, 1), 1);
}

TEST_F(LeaveRestReturnTest, CandidatesPerList)
{
    enrol(QStringLiteral("200901001"), QStringLiteral("김철수"), QStringLiteral("2009-01-05"));
    enrol(QStringLiteral("200903001"), QStringLiteral("김영희"), QStringLiteral("2009-03-25"));   // joins in the processing month
    enrol(QStringLiteral("200904001"), QStringLiteral("이몽룡"), QStringLiteral("2009-04-01"));   // the month after
    enrol(QStringLiteral("200901002"), QStringLiteral("박쉬는"), QStringLiteral("2009-01-05"));
    enrol(QStringLiteral("200901003"), QStringLiteral("최떠난"), QStringLiteral("2009-01-05"));
    enrol(QStringLiteral("200901004"), QStringLiteral("%특수"), QStringLiteral("2009-01-05"), QString());   // blank division
    data.exec(QStringLiteral("UPDATE T_회원 SET 휴관일 = '2009-02-01', 휴관사유코드 = '99' WHERE 회원번호 = '200901002'"));   // reason gone
    data.exec(QStringLiteral("UPDATE T_회원 SET 퇴관일 = '2009-02-01', 퇴관사유코드 = '' WHERE 회원번호 = '200901003'"));
    data.exec(QStringLiteral("UPDATE T_회원 SET 부별코드 = '77' WHERE 회원번호 = '200901001'"));   // division gone

    // Each case lists the members expected from one list and one name filter. Order is ignored
    // here because both sides are sorted before comparing.
    const struct {
        List list;
        const char* name;
        QStringList expected;
    } cases[] = {
        {List::LeaveCandidates, "", {"200901004", "200901001", "200903001", "200901002"}},
        {List::RestCandidates, "", {"200901004", "200901001", "200903001"}},
        {List::LeaveCandidates, "김", {"200901001", "200903001"}},
        {List::LeaveCandidates, "%", {"200901004"}},
        {List::ReturnFromRest, "", {"200901002"}},
        {List::ReturnFromLeave, "", {"200901003"}},
        {List::Leavers, "", {"200901003"}},
        {List::Resting, "", {"200901002"}},
    };
    for (const auto& c : cases) {
        QStringList sorted = numbers(c.list, QString::fromUtf8(c.name));
        QStringList expected = c.expected;
        sorted.sort();
        expected.sort();
        EXPECT_EQ(sorted, expected) << int(c.list) << " " << c.name;
    }
    // The division selector's condition binds its code.
    Search third;
    third.processing = kMarch10;
    // The entry "03) 초등 1시부" selects division code 03. That drops 200901001, moved to 77, and
    // 200901004, whose division is blank.
    third.division = DivisionSelector::condition(QStringLiteral("03) 초등 1시부"), QStringLiteral("a.부별코드"), QStringLiteral("division"));
    QStringList inThird;
    for (const Row& row : list(data.session(), List::LeaveCandidates, third))
        inThird << row.number;
    // The order is checked here: 김영희 (200903001) sorts before 박쉬는 (200901002).
    EXPECT_EQ(inThird, (QStringList{QStringLiteral("200903001"), QStringLiteral("200901002")}));   // by name

    // A blank or gone division shows an empty name; a gone reason keeps its code.
    Search all;
    all.processing = kMarch10;
    for (const Row& row : list(data.session(), List::LeaveCandidates, all))
        if (row.number == QStringLiteral("200901001") || row.number == QStringLiteral("200901004"))
            EXPECT_EQ(row.division, QString()) << row.number.toStdString();
    const QList<Row> resting = list(data.session(), List::Resting, all);
    ASSERT_EQ(resting.size(), 1);
    // Reason 99 has no row in T_휴퇴사유, so the row shows the code followed by ") " with no text.
    EXPECT_EQ(resting[0].reason, QStringLiteral("99) "));
    for (const Row& row : list(data.session(), List::LeaveCandidates, all))
        if (row.number == QStringLiteral("200901001"))
            EXPECT_EQ(row.reason, QString()) << "a candidate without a reason shows none";
    // The default division 03 resolves to its name through the lookup.
    EXPECT_EQ(resting[0].division, QStringLiteral("초등 1시부"));

    // Both can still come back.
    confirmReturn(data.session(), kApril2, ReturnFrom::Rest, {QStringLiteral("200901002")});
    confirmReturn(data.session(), kApril2, ReturnFrom::Leave, {QStringLiteral("200901003")});
    // After both returns, all six enrolled members count as not left and none as resting.
    EXPECT_EQ(count(data.session(), Count::NotLeft), 6);
    EXPECT_EQ(count(data.session(), Count::Resting), 0);
}

TEST_F(LeaveRestReturnTest, DatesBeforeTheMemberSStartAreRefusedByName)
{
    enrol(QStringLiteral("200901001"), QStringLiteral("가"), QStringLiteral("2009-01-05"));
    enrol(QStringLiteral("200903001"), QStringLiteral("홍길동"), QStringLiteral("2009-03-25"));
    enrol(QStringLiteral("200901002"), QStringLiteral("나"), QStringLiteral("2009-01-05"));
    confirmRest(data.session(), QDate(2009, 3, 20), {{QStringLiteral("200901002"), QStringLiteral("01) 이사")}});
    // The number of rest log rows written by the setup rest. Each refused case must leave this
    // count as it is.
    const int restRows = logRows("T_휴관사유별현황");

    const struct {
        const char* name;
        std::function<void(Session&)> action;
        const char* message;
    } cases[] = {
        {"leave", [](Session& s) { confirmLeave(s, kMarch10, {{"200901001", "01) 이사"}, {"200903001", "01) 이사"}}); },
         "홍길동(200903001)의 퇴관일(2009-03-10)이 입관일(2009-03-25)보다 앞섭니다."},
        {"rest", [](Session& s) { confirmRest(s, kMarch10, {{"200901001", "01) 이사"}, {"200903001", "01) 이사"}}); },
         "홍길동(200903001)의 휴관일(2009-03-10)이 입관일(2009-03-25)보다 앞섭니다."},
        {"return", [](Session& s) { confirmReturn(s, kMarch10, ReturnFrom::Rest, {"200901002"}); },
         "나(200901002)의 복관일(2009-03-10)이 휴관일(2009-03-20)보다 앞섭니다."},
        {"rest to leave", [](Session& s) { confirmRestToLeave(s, kMarch10, {{"200901002", "01) 이사"}}); },
         "나(200901002)의 퇴관일(2009-03-10)이 휴관일(2009-03-20)보다 앞섭니다."},
    };
    // Each case mixes a valid member with an invalid one. The checks after the catch show that the
    // whole batch is refused, not only the bad entry.
    for (const auto& c : cases) {
        try {
            c.action(data.session());
            // Reached only if the action returned without throwing the expected UserError.
            ADD_FAILURE() << c.name << " was not refused";
        } catch (const UserError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.name;
        }
        // The valid member 200901001 in the same batch must not be changed either.
        EXPECT_EQ(column(QStringLiteral("200901001"), QStringLiteral("퇴관일")), kNull) << c.name;
        EXPECT_EQ(column(QStringLiteral("200901001"), QStringLiteral("휴관일")), kNull) << c.name;
        EXPECT_EQ(column(QStringLiteral("200901002"), QStringLiteral("휴관일")), QStringLiteral("2009-03-20")) << c.name;
        EXPECT_EQ(logRows("T_퇴관사유별현황"), 0) << c.name;
        EXPECT_EQ(logRows("T_휴관사유별현황"), restRows) << c.name;
    }
}

TEST_F(LeaveRestReturnTest, AFailedTallyWritesNothingAndTheRetryCountsOnce)
{
    enrol(QStringLiteral("200901001"), QStringLiteral("가"), QStringLiteral("2009-01-05"));
    enrol(QStringLiteral("200901002"), QStringLiteral("나"), QStringLiteral("2009-01-05"));
    const QList<Choice> choices{{QStringLiteral("200901001"), QStringLiteral("01) 이사")},
                                {QStringLiteral("200901002"), QStringLiteral("02) 학원시간 변경")}};
    // There is no 2009 row in T_인원현황, so the tally has to insert one. The trigger makes that
    // insert fail, after the member and log writes have been issued in the same call.
    data.exec(QStringLiteral("CREATE TEMP TRIGGER broken BEFORE INSERT ON main.T_인원현황 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // Apart from the error, the next checks show that neither the member row nor the log kept any
    // of the batch.
    EXPECT_THROW(confirmLeave(data.session(), kMarch10, choices), DbError);
    EXPECT_EQ(column(QStringLiteral("200901001"), QStringLiteral("퇴관일")), kNull);
    EXPECT_EQ(logRows("T_퇴관사유별현황"), 0);

    data.exec(QStringLiteral("DROP TRIGGER broken"));
    // The same choices again, now with the trigger removed. The checks expect two log rows and a
    // tally of 2, not 4, so the first attempt left nothing behind.
    confirmLeave(data.session(), kMarch10, choices);
    EXPECT_EQ(logRows("T_퇴관사유별현황"), 2);
    EXPECT_EQ(HeadcountTally::count(data.session(), Kind::Leaving, 2009, 3), 2);
    EXPECT_EQ(count(data.session(), Count::Left), 2);
}

TEST_F(LeaveRestReturnTest, DeletingALeaverRemovesOnlyHisRowAndKeepsHisNumber)
{
    enrol(QStringLiteral("200903001"), QStringLiteral("가"), QStringLiteral("2009-03-02"));
    enrol(QStringLiteral("200903002"), QStringLiteral("나"), QStringLiteral("2009-03-02"));
    data.exec(QStringLiteral("INSERT INTO T_결석 (회원번호, 결석일자) VALUES ('200903002', '2009-03-05')"));
    confirmLeave(data.session(), kMarch10, {{QStringLiteral("200903002"), QStringLiteral("01) 이사")}});

    deleteLeaver(data.session(), QStringLiteral("200903001"));   // not a leaver: stays
    deleteLeaver(data.session(), QStringLiteral("200903002"));
    // Only the member row is removed. The leave log row, the absence record in T_결석 and the March
    // tally of 1 stay.
    EXPECT_EQ(data.column(QStringLiteral("SELECT 회원번호 FROM T_회원")), QStringList{QStringLiteral("200903001")});
    EXPECT_EQ(logRows("T_퇴관사유별현황"), 1);
    EXPECT_EQ(logRows("T_결석"), 1);
    EXPECT_EQ(HeadcountTally::count(data.session(), Kind::Leaving, 2009, 3), 1);
    // The next March number is still 200903003, so the deleted 200903002 is not given out again.
    EXPECT_EQ(MemberNumber::next(data.session(), QDate(2009, 3, 15)), QStringLiteral("200903003"));
}

TEST(LeaveRestReturnReasons, CodeIsTheTextBeforeTheParenthesis)
{
    // An entry with nothing before ")" and an empty entry both give an empty code.
    const struct {
        const char* entry;
        const char* code;
    } cases[] = {{"7) 한 글자", "7"}, {"10) 해외", "10"}, {") ", ""}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(reasonCode(QString::fromUtf8(c.entry)), QString::fromUtf8(c.code)) << c.entry;
}

}
