/*
 * Tests CompletionCertificates::issue. It numbers the ticked trainees on from the stored counter,
 * records each issue, and saves the five body lines and the last number on the dojang row. It also
 * fills Print with one page per trainee and then the end row. An error undoes all of this. The
 * tests also cover the trainee list built from ActiveTrainees with a DivisionSelector condition,
 * and the lookup and deletion of issued numbers.
 */
#include "common/Selectors.h"
#include "documents/CompletionCertificates.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

// Lists compare as one text, so a failure shows them readably.
std::string joined(const QStringList& list)
{
    return list.join(QStringLiteral(" / ")).toStdString();
}

using namespace CompletionCertificates;
using ActiveTrainees::Trainee;

// The fixture has three active members, one with the unknown grade code 99 and one with a Latin
// name, plus one member on leave. The counter starts at 20 and the first stored line is 'old'.
class CompletionCertificatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 급품코드, 학년, 반) VALUES "
                                 "('200903001', '홍길동', '03', '05', '초등 1', '2'), ('200903002', '남궁민수', '04', '99', '초등 2', '1'), "
                                 "('200903003', 'Tom', '12', '11', '중등 1', '3')"));
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 휴관일) VALUES ('200903004', '쉬는이', '03', '2009-01-01')"));
        data.exec(QStringLiteral("UPDATE T_도장정보 SET 수료증발부 = 20, 수료증내용1 = 'old'"));
    }

    // Each Issue holds the number, the name, a remark and the row's place in the listing, 0 to 2,
    // which becomes its Print seqno.
    QList<Issue> three() const
    {
        return {{QStringLiteral("200903001"), QStringLiteral("홍길동"), QStringLiteral("가"), 0},
                {QStringLiteral("200903002"), QStringLiteral("남궁민수"), QString(), 1},
                {QStringLiteral("200903003"), QStringLiteral("Tom"), QString(), 2}};
    }

    TestData data;
    // The first line has blanks around it, which issue trims before storing and printing it.
    const QStringList lines{QStringLiteral("  위 어린이는  "), QStringLiteral("둘"), QStringLiteral("셋"), QStringLiteral("넷"), QStringLiteral("다섯")};
    const QDate today{2009, 3, 5};
};

TEST_F(CompletionCertificatesTest, ThreeCertificatesAfterTwentyAreNumberedOnAndTheLastNumberIsKept)
{
    // A counter of 20 gives the numbers 21, 22 and 23, and 23 is kept as the new counter.
    EXPECT_EQ(issue(data.session(), three(), lines, today), (QList<int>{21, 22, 23}));
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 수료증발부 || '|' || 수료증내용1 || '|' || 수료증내용5 FROM T_도장정보")).toString(),
              QStringLiteral("23|위 어린이는|다섯"));
    // Only the first trainee has a remark, and the others store an empty 비고. The Print check below
    // also shows Latin letters printed in pairs, so Tom becomes To m.
    EXPECT_EQ(joined(data.column(QStringLiteral("SELECT printf('%s %s %s %s', 수료번호, 회원번호, 지급일자, 비고) FROM T_수료증지급 ORDER BY 수료번호"))), joined((QStringList{QStringLiteral("21 200903001 2009-03-05 가"), QStringLiteral("22 200903002 2009-03-05 "),
                           QStringLiteral("23 200903003 2009-03-05 ")})));
    // The whole name prints, spaced: a four-syllable name keeps its fourth.
    EXPECT_EQ(joined(data.column(QStringLiteral("SELECT seqno || '|' || 구분1 || '|' || f01 || '|' || f02 || '|' || f03 || '|' || 가정통신5 || '|' "
                                         "|| f05 || '|' || f06 || '|' || f07 FROM Print WHERE seqno < 100000 ORDER BY seqno"))), joined((QStringList{QStringLiteral("0|수 료 증|21|홍 길 동|위 어린이는|다섯|2009년3월5일|한울태권도장|김정훈"),
                           QStringLiteral("1|수 료 증|22|남 궁 민 수|위 어린이는|다섯|2009년3월5일|한울태권도장|김정훈"),
                           QStringLiteral("2|수 료 증|23|To m|위 어린이는|다섯|2009년3월5일|한울태권도장|김정훈")})));
    // Exactly one end row follows the pages.
    EXPECT_EQ(data.count(QStringLiteral("Print WHERE seqno = 100000")), 1);
}

// The numbers run on over the issued rows only; each page keeps its row's
// place in the whole listing, so the unticked middle row leaves a gap.
TEST_F(CompletionCertificatesTest, PagesKeepTheirPlaceInTheListingWhenAMiddleRowIsUnticked)
{
    QList<Issue> firstAndLast = three();
    // Dropping the middle issue keeps the other places at 0 and 2. seqno skips 1 while the numbers
    // stay consecutive.
    firstAndLast.removeAt(1);
    EXPECT_EQ(issue(data.session(), firstAndLast, lines, today), (QList<int>{21, 22}));
    EXPECT_EQ(joined(data.column(QStringLiteral("SELECT seqno || '|' || f01 || '|' || f02 FROM Print WHERE seqno < 100000 ORDER BY seqno"))),
              joined((QStringList{QStringLiteral("0|21|홍 길 동"), QStringLiteral("2|22|To m")})));
}

TEST_F(CompletionCertificatesTest, AnErrorRollsBackNumbersRowsLinesAndPage)
{
    data.exec(QStringLiteral("INSERT INTO Print (seqno, f01) VALUES (5, 'before')"));
    // The trigger fails only the third certificate, after two inserts have succeeded. The rollback
    // must undo that partial work and bring back Print's earlier row.
    data.exec(QStringLiteral("CREATE TRIGGER refuse_third BEFORE INSERT ON T_수료증지급 WHEN NEW.수료번호 = 23 "
                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_ANY_THROW(issue(data.session(), three(), lines, today));
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 수료증발부 || '|' || 수료증내용1 FROM T_도장정보")).toString(), QStringLiteral("20|old"));
    EXPECT_EQ(data.count(QStringLiteral("T_수료증지급")), 0);
    EXPECT_EQ(joined(data.column(QStringLiteral("SELECT f01 FROM Print"))), joined(QStringList{QStringLiteral("before")}));
    EXPECT_FALSE(data.session().inTransaction());
}

TEST_F(CompletionCertificatesTest, TheListHoldsActiveMembersOfTheDivisionAndNameWithOuterJoins)
{
    // Each trainee is shown as number and grade name. The grade code 99 has no match and yields an
    // empty grade, and the row is kept because the join is an outer join.
    const auto numbers = [&](const QString& item, const QString& name) {
        QStringList list;
        for (const Trainee& t : ActiveTrainees::list(data.session(), DivisionSelector::condition(item, QStringLiteral("a.부별코드"), QStringLiteral("d")), name,
                                                              ActiveTrainees::Order::ByName))
            list << t.number + QLatin1Char(' ') + t.grade;
        return list;
    };
    // The list is ordered by name, and the member on leave is absent.
    EXPECT_EQ(joined(numbers(QString(), QString())), joined((QStringList{QStringLiteral("200903003 1품"), QStringLiteral("200903002 "), QStringLiteral("200903001 6급")})));
    // The 초등부 item keeps divisions 03 and 04 and leaves out 12.
    EXPECT_EQ(joined(numbers(QStringLiteral("      초등부"), QString())), joined((QStringList{QStringLiteral("200903002 "), QStringLiteral("200903001 6급")})));
    EXPECT_EQ(joined(numbers(QString(), QStringLiteral("Tom"))), joined(QStringList{QStringLiteral("200903003 1품")}));
    // total counts every member, the one on leave included, so it is 4 while the lists hold at
    // most 3.
    EXPECT_EQ(ActiveTrainees::total(data.session()), 4);
}

TEST_F(CompletionCertificatesTest, TheInquiryFindsByNamePrefixAndDatesAndDeletesOneNumber)
{
    issue(data.session(), three(), lines, today);
    // The second issue continues the numbering at 24.
    issue(data.session(), {{QStringLiteral("200903001"), QStringLiteral("홍길동"), QString()}}, lines, QDate(2009, 4, 1));
    const auto found = [&](const QString& prefix, const SqlCondition& dates) {
        QStringList list;
        for (const Issued& i : issued(data.session(), prefix, dates))
            list << QString::number(i.number) + QLatin1Char(' ') + i.date;
        return list;
    };
    // The placeholders :S and :E are bound from the pairs, so the dates never become part of the
    // SQL text.
    const SqlCondition march{QStringLiteral("지급일자 Between :S AND :E"),
                             {{QStringLiteral("S"), QStringLiteral("2009-03-01")}, {QStringLiteral("E"), QStringLiteral("2009-03-31")}}};
    EXPECT_EQ(joined(found(QStringLiteral("홍"), {})), joined((QStringList{QStringLiteral("21 2009-03-05"), QStringLiteral("24 2009-04-01")})));
    EXPECT_EQ(joined(found(QStringLiteral("홍"), march)), joined(QStringList{QStringLiteral("21 2009-03-05")}));
    EXPECT_EQ(found(QString(), {}).size(), 4);
    // An empty prefix finds all four issues, but "%" finds none, so the prefix is matched
    // literally and not as a wildcard.
    EXPECT_TRUE(found(QStringLiteral("%"), {}).isEmpty());
    // Removing number 22 deletes 남궁민수's only issue, so the prefix search below finds nothing.
    removeIssued(data.session(), 22);
    EXPECT_EQ(issuedTotal(data.session()), 3);
    EXPECT_EQ(joined(found(QStringLiteral("남궁"), {})), joined(QStringList{}));
}

}
