/*
 * Checks ScoreSheet::fill, which writes member lines into the Print table for a search date and
 * returns the number of members. SetUp pins Clock to 2009-03-10, because each line carries today
 * as 발부일자, and sets the dojang name that fills the association column; TearDown clears the pinned
 * date. enrol adds members in division 03 who joined on 2008-01-01. lines reads the lines below
 * seqno 100000 in order, and a separate row at seqno 100000 holds G01.
 */
#include "common/Clock.h"
#include "exams/ScoreSheet.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

class ScoreSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setToday(QDate(2009, 3, 10));
        data.exec(QStringLiteral("UPDATE T_도장정보 SET 도장명 = '청룡태권도장'"));
    }
    void TearDown() override { Clock::setToday({}); }
    // i is padded to five digits for the number and two for the name, so 1 gives 200800001 and
    // 회원01; an empty birth date is stored as NULL through NULLIF.
    void enrol(int i, const QString& grade, const QString& birth = QStringLiteral("2000-05-05"))
    {
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 급품코드, 부별코드, 입관일, 생년월일) "
                                 "VALUES ('2008%1', '회원%2', '%3', '03', '2008-01-01', NULLIF('%4', ''))")
                      .arg(i, 5, 10, QLatin1Char('0'))
                      .arg(i, 2, 10, QLatin1Char('0'))
                      .arg(grade, birth));
    }
    QStringList lines()
    {
        // COALESCE turns missing fields into empty text so every line keeps the same number of '|'
        // separators; a NULL 회원명 marks a blank filler line.
        return data.column(QStringLiteral("SELECT seqno || '|' || COALESCE(회원명, '') || '|' || COALESCE(f02, '') || '|' || "
                                          "COALESCE(f03, '') || '|' || COALESCE(f04, '') || '|' || COALESCE(f05, '') || '|' || "
                                          "A01 || '|' || 발부일자 || '|' || association FROM Print WHERE seqno < 100000 ORDER BY seqno"));
    }

    TestData data;
};

TEST_F(ScoreSheetTest, BlankLinesFillTheLastPage)
{
    // Expected line counts: no members give no lines, 1 or 6 members are padded to 34, 36 to 69
    // and 71 to 104, while 34, 35 and 70 members get no padding.
    const struct {
        int members;
        int lines;
    } cases[] = {{0, 0}, {1, 34}, {6, 34}, {34, 34}, {35, 35}, {36, 69}, {70, 70}, {71, 104}};
    for (const auto& c : cases) {
        data.exec(QStringLiteral("DELETE FROM T_회원"));
        for (int i = 1; i <= c.members; ++i)
            enrol(i, QStringLiteral("03"));
        EXPECT_EQ(ScoreSheet::fill(data.session(), {QDate(2009, 3, 14)}), c.members);
        const QStringList all = lines();
        EXPECT_EQ(all.size(), c.lines) << c.members;
        if (c.lines > c.members)
            EXPECT_EQ(all.last(), QStringLiteral("%1||||||품새|2009-03-10|청룡태권도장").arg(c.lines)) << c.members;
        // G01 at seqno 100000 is expected to be 999 in every case, even with no members.
        EXPECT_EQ(data.scalar(QStringLiteral("SELECT G01 FROM Print WHERE seqno = 100000")).toString(), QStringLiteral("999"));
        EXPECT_EQ(data.column(QStringLiteral("SELECT seqno FROM Print WHERE seqno < 100000 AND 회원명 IS NULL ORDER BY seqno")).size(),
                  c.lines - c.members)
            << c.members;
    }
}

TEST_F(ScoreSheetTest, EachMemberCarriesHisTermsAgeOrRest)
{
    // Member 3 is put at rest and member 4 has left; member 5 has no grade, and member 2 has no
    // birth date.
    enrol(1, QStringLiteral("05"));
    enrol(2, QStringLiteral("03"), QString());
    enrol(3, QStringLiteral("07"));
    enrol(4, QStringLiteral("02"));
    enrol(5, QString());
    data.exec(QStringLiteral("UPDATE T_회원 SET 휴관일 = '2009-01-01' WHERE 회원번호 = '200800003'"));
    data.exec(QStringLiteral("UPDATE T_회원 SET 퇴관일 = '2009-01-01' WHERE 회원번호 = '200800004'"));
    // Absences and penalties only for member 1, on dates both before and after the January search
    // date, so his f03 and f04 change with the search.
    for (const char* day : {"2009-02-01", "2009-02-28", "2009-03-01", "2008-12-24"})
        data.exec(QStringLiteral("INSERT INTO T_결석 (회원번호, 결석일자) VALUES ('200800001', '%1')").arg(QLatin1String(day)));
    data.exec(QStringLiteral("INSERT INTO T_벌점 (회원번호, 순번, 벌점일자, 벌점코드) VALUES ('200800001', 1, '2009-02-10', '01'), "
                             "('200800001', 2, '2008-12-10', '06')"));

    ScoreSheet::fill(data.session(), {QDate(2009, 3, 14)});
    // A term of 0 is printed as empty text, not left without a value.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM Print WHERE 회원명 IS NOT NULL AND (f03 IS NULL OR f04 IS NULL)")).toInt(), 0);
    // With the default order, member 2 (8급) comes first with no age; member 1 shows -2 and 3;
    // member 3, at rest, shows 휴관 where an age would be.
    EXPECT_EQ(lines().mid(0, 3), (QStringList{"1|회원02|8급||||품새|2009-03-10|청룡태권도장",   // no birth date: no age
                                              "2|회원01|6급|-2|3|10|품새|2009-03-10|청룡태권도장",
                                              "3|회원03|4급|||휴관|품새|2009-03-10|청룡태권도장"}));

    // PoomFirst on 2009-01-20 turns the first three into 회원03, 회원01, 회원02, and member 1's values
    // become -1 and -1.
    ScoreSheet::Search january{QDate(2009, 1, 20), ScoreSheet::Order::PoomFirst};
    ScoreSheet::fill(data.session(), january);
    EXPECT_EQ(lines().mid(0, 3), (QStringList{"1|회원03|4급|||휴관|품새|2009-03-10|청룡태권도장",
                                              "2|회원01|6급|-1|-1|10|품새|2009-03-10|청룡태권도장",
                                              "3|회원02|8급||||품새|2009-03-10|청룡태권도장"}));
}

}
