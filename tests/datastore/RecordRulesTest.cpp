/*
 * Checks the numbering and look-up rules for member records, each run against a fresh TestData.
 * The tests cover the next dojang exam number, the stored exam date while the field is empty, the
 * latest certificate number, the next badge and a month's notice. They also cover numbers counted
 * per member, per member and month, and per table. In each case the number follows the greatest
 * value stored, not a row count or the order rows were written in.
 */
#include "datastore/RecordRules.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

using namespace RecordRules;

TEST(RecordRules, TheNextDojangExamCountsOnlyDojangExamsAsNumbers)
{
    TestData data;
    // With no exams stored the first number is 1.
    EXPECT_EQ(nextExamNumber(data.session()), 1);
    data.exec(QStringLiteral("INSERT INTO T_심사 (회원번호, 승급일자, 심사명, 심사구분) VALUES "
                             "('200903001', '2009-04-01', 9, '체육관'), ('200903001', '2009-05-01', 10, '체육관'), "
                             "('200903002', '2009-05-01', 57, '국기원')"));
    // The two 체육관 exams hold 9 and 10, so the next is 11; the 국기원 exam's 57 does not count.
    EXPECT_EQ(nextExamNumber(data.session()), 11);
}

TEST(RecordRules, TheZeroExamDateIsKeptWhileTheFieldStaysEmpty)
{
    // A null or mask-only field keeps the stored date, no stored date gives null, and a filled
    // field gives its own date.
    EXPECT_EQ(examDateToStore(QString(), QStringLiteral("1899-12-30")).toString(), QStringLiteral("1899-12-30"));
    EXPECT_EQ(examDateToStore(QStringLiteral("    -  -  "), QStringLiteral("1899-12-30")).toString(), QStringLiteral("1899-12-30"));
    EXPECT_TRUE(examDateToStore(QString(), QVariant()).isNull());
    EXPECT_EQ(examDateToStore(QStringLiteral("2009-03-05"), QStringLiteral("1899-12-30")).toString(), QStringLiteral("2009-03-05"));
}

TEST(RecordRules, CertificateBadgeAndNoticeLookups)
{
    TestData data;
    const QString member = QStringLiteral("200903001");
    data.exec(QStringLiteral("INSERT INTO T_국기원승품 (회원번호, 급품코드, 심사일자, 단증번호) VALUES "
                             "('200903001', '11', '2009-01-10', '1234567'), ('200903001', '12', '2010-01-10', ''), "
                             "('200903001', '13', '2008-01-10', '7654321')"));
    // The 2010 row has an empty number, so the 2009 row's number is returned rather than the older
    // 2008 one.
    EXPECT_EQ(latestCertificateNumber(data.session(), member), QStringLiteral("1234567"));
    // A member with no certificate gives a null QString.
    EXPECT_EQ(latestCertificateNumber(data.session(), QStringLiteral("200903002")), QString());

    // With no badges the first is 01; holding 01 and 02 gives 03.
    EXPECT_EQ(nextBadge(data.session(), member), QStringLiteral("01"));
    data.exec(QStringLiteral("INSERT INTO T_뱃지지급 (회원번호, 뱃지코드) VALUES ('200903001', '01'), ('200903001', '02')"));
    EXPECT_EQ(nextBadge(data.session(), member), QStringLiteral("03"));
    data.exec(QStringLiteral("INSERT INTO T_뱃지지급 (회원번호, 뱃지코드) SELECT '200903002', MAX(뱃지코드) FROM T_뱃지항목"));
    // A member holding the highest code in T_뱃지항목 gets an empty text, since no badge follows.
    EXPECT_EQ(nextBadge(data.session(), QStringLiteral("200903002")), QString());

    data.exec(QStringLiteral("INSERT INTO T_심사평가공지사항 (회원번호, 순번, 공지일자, 공지사항) VALUES "
                             "('200903001', 1, '2009-03-02', '삼월 첫째'), ('200903001', 3, '2009-03-31', '삼월 마지막'), "
                             "('200903001', 4, '2009-04-01', '사월'), ('200903002', 9, '2009-03-10', '남의 것')"));
    // March holds 순번 1 on the 2nd and 3 on the 31st, so the later notice wins; April and the other
    // member's row are left out.
    EXPECT_EQ(noticeOfMonth(data.session(), member, QDate(2009, 3, 15)), QStringLiteral("삼월 마지막"));
    // A month without a notice gives an empty text.
    EXPECT_EQ(noticeOfMonth(data.session(), member, QDate(2009, 5, 1)), QString());
}

TEST(RecordRules, RunningNumbersPerMemberMonthAndTable)
{
    TestData data;
    const QString member = QStringLiteral("200903001");
    EXPECT_EQ(nextMemberSequence(data.session(), MemberSequence::Points, member), 1);
    data.exec(QStringLiteral("INSERT INTO T_벌점 (회원번호, 순번, 벌점일자, 벌점코드) VALUES "
                             "('200903001', 4, '2009-03-20', '01'), ('200903001', 7, '2009-03-02', '01'), "
                             "('200903001', 9, '2009-04-01', '01'), ('200903002', 20, '2009-03-05', '01')"));
    // The member holds 4, 7 and 9, giving 10; the other member's 20 does not count.
    EXPECT_EQ(nextMemberSequence(data.session(), MemberSequence::Points, member), 10);
    // In date order the month's last row is the 20th's.
    EXPECT_EQ(nextPointSequenceInMonth(data.session(), member, QStringLiteral("200903")), 5);
    // A month with no rows starts at 1.
    EXPECT_EQ(nextPointSequenceInMonth(data.session(), member, QStringLiteral("200902")), 1);

    // Whatever number the table counter gives, storing a row with it makes the next one greater by
    // one.
    const int phrases = nextTableNumber(data.session(), TableCounter::LifeNotePhrases);
    data.exec(QStringLiteral("INSERT INTO T_생활기록문항 (생활기록코드, 생활기록문항) VALUES (%1, '새 문항')").arg(phrases));
    EXPECT_EQ(nextTableNumber(data.session(), TableCounter::LifeNotePhrases), phrases + 1);
    // An empty table starts at 1.
    EXPECT_EQ(nextTableNumber(data.session(), TableCounter::Consultations), 1);
}

// Counting rows or following the insertion order hands out a number that a
// remaining row still holds once rows have been deleted.
TEST(RecordRules, NumbersAfterDeletionsFollowTheGreatestStored)
{
    TestData data;
    const QString member = QStringLiteral("200903001");
    data.exec(QStringLiteral("DELETE FROM T_심사결과안내문"));
    EXPECT_EQ(nextMemberSequence(data.session(), MemberSequence::Awards, member), 1);
    EXPECT_EQ(nextTableNumber(data.session(), TableCounter::ResultNotices), 1);

    data.exec(QStringLiteral("INSERT INTO T_상장지급 (회원번호, 지급일자, 상장코드, 순번) VALUES ('200903001', '2009-03-01', '05', 1), "
                             "('200903001', '2009-03-01', '05', 2), ('200903001', '2009-03-01', '05', 3), "
                             "('200903002', '2009-03-01', '05', 9)"));
    data.exec(QStringLiteral("INSERT INTO T_심사결과안내문 (심사결과안내코드, 급품코드) VALUES (5, '01'), (9, '02'), (2, '03')"));
    data.exec(QStringLiteral("DELETE FROM T_상장지급 WHERE 회원번호 = '200903001' AND 순번 = 1"));
    // 2 and 3 remain after deleting 1, so counting rows would give 3, which is still held; the
    // greatest plus one gives 4.
    EXPECT_EQ(nextMemberSequence(data.session(), MemberSequence::Awards, member), 4);
    // The codes are 5, 9 and 2, so the greatest gives 10 although 2 was written last.
    EXPECT_EQ(nextTableNumber(data.session(), TableCounter::ResultNotices), 10);   // 2 was written last

    // The numbers given are free: the award of the same day and the notice go in.
    data.exec(QStringLiteral("INSERT INTO T_상장지급 (회원번호, 지급일자, 상장코드, 순번) VALUES ('200903001', '2009-03-01', '05', %1)")
                  .arg(nextMemberSequence(data.session(), MemberSequence::Awards, member)));
    // With 9 deleted the greatest left is 5, so the next code is 6.
    data.exec(QStringLiteral("DELETE FROM T_심사결과안내문 WHERE 심사결과안내코드 = 9"));
    EXPECT_EQ(nextTableNumber(data.session(), TableCounter::ResultNotices), 6);
    // The award just stored took 4, so the member's next is 5.
    EXPECT_EQ(nextMemberSequence(data.session(), MemberSequence::Awards, member), 5);
}

}
