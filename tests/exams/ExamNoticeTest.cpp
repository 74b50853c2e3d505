/*
 * Tests ExamNotice. Its list shows members who have not left, ordered by division. Its fillPrint
 * writes one Print row for each given member, plus row 100000, and stores the notice's memo as the
 * Exam home letter. The fixture seeds four members: one without an email, one on leave with no
 * grade, and one who has left. The columns helper reads several Print columns as one '|'-joined
 * text, so a whole row compares at once. A notice with a blank place throws UserError and changes
 * neither Print nor the stored memo.
 */
#include "common/UserError.h"
#include "documents/HomeLetters.h"
#include "exams/ExamNotice.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

class ExamNoticeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.exec(QStringLiteral("UPDATE T_도장정보 SET 도장명 = '청룡태권도장'"));
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 급품코드, 부별코드, 이메일, 휴관일, 퇴관일) VALUES "
                                 "('200801001', '가가', '05', '04', 'a@b.kr', NULL, NULL), "
                                 "('200801002', '나나', '23', '03', '', NULL, NULL), "
                                 "('200801003', '다다', NULL, '03', '', '2009-01-01', NULL), "
                                 "('200801004', '라라', '02', '03', '', NULL, '2009-01-01')"));
    }
    // The time 14:05 is printed in 24-hour form as "14시 5분". The memo mixes "\r\n" and "\n" line
    // ends.
    ExamNotice::Notice notice()
    {
        return {QDate(2009, 3, 14), QTime(14, 5), QStringLiteral("12"), QStringLiteral("본 체육관"), QStringLiteral("도복"),
                QStringLiteral("첫째 줄\r\n둘째 줄\n셋째 줄")};
    }
    // The columns joined by "|", a NULL read as "".
    static QString columns(const QStringList& names)
    {
        QStringList parts;
        for (const QString& name : names)
            parts << QStringLiteral("IFNULL(%1, '')").arg(name);
        return parts.join(QStringLiteral(" || '|' || "));
    }
    TestData data;
};

TEST_F(ExamNoticeTest, ListsEveryoneWhoHasNotLeftByDivisionAndGrade)
{
    QStringList names;
    for (const ExamNotice::Row& row : ExamNotice::list(data.session(), {}))
        names << row.name + QLatin1Char('/') + row.division + QLatin1Char('/') + row.gradeName;
    // 라라 has left and is not listed. 다다 is on leave and is listed with an empty grade name, in
    // division 03 ahead of 가가 in 04.
    EXPECT_EQ(names, (QStringList{"다다/초등 1시부/", "나나/초등 1시부/9단", "가가/초등 2시부/6급"}));
}

TEST_F(ExamNoticeTest, PrintLinesCarryTheExamAndTheMemoIsRemembered)
{
    ExamNotice::fillPrint(data.session(), {"200801001", "200801002", "200801003", "200801004"}, notice());
    // Four numbers are given but only three rows are written, because 라라 has left. Rows take seqno
    // 1, 2, 3 in the list order (다다, 나나, 가가), not the order given. The date 2009-03-14 prints with
    // 토요일 in f07. 나나 at 9단 has an empty next grade. 가정통신1 and 가정통신3 hold the first and third memo
    // lines, and 가정통신4 is empty.
    EXPECT_EQ(data.column(QStringLiteral("SELECT seqno || '|' || ") + columns({"f01", "f02", "f03", "f04", "f05", "f06", "f07", "f08", "f09", "f10", "가정통신1", "가정통신3", "가정통신4"}) + QStringLiteral(" FROM Print WHERE seqno < 100000 ORDER BY seqno")),
              (QStringList{"1|2009년 3월 14일 14시 5분|12|다다|||2009년 3월 14일 14시 5분|토요일 14시 5분|본 체육관|도복|청룡태권도장|첫째 줄|셋째 줄|",
                           "2|2009년 3월 14일 14시 5분|12|나나|9단||2009년 3월 14일 14시 5분|토요일 14시 5분|본 체육관|도복|청룡태권도장|첫째 줄|셋째 줄|",
                           "3|2009년 3월 14일 14시 5분|12|가가|6급|5급|2009년 3월 14일 14시 5분|토요일 14시 5분|본 체육관|도복|청룡태권도장|첫째 줄|셋째 줄|"}));
    // A next grade that does not exist and memo lines past its end are empty texts, not missing values.
    for (const char* column : {"f05", "가정통신3", "가정통신4", "가정통신5"})
        EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM Print WHERE seqno < 100000 AND %1 IS NULL").arg(QString::fromUtf8(column))).toInt(), 0)
            << column;
    EXPECT_EQ(HomeLetters::read(data.session(), HomeLetters::Kind::Exam), notice().memo);

    ExamNotice::Notice empty = notice();
    empty.memo.clear();
    // With no members, only row 100000 is left, which also shows that the earlier rows were
    // removed.
    ExamNotice::fillPrint(data.session(), {}, empty);
    EXPECT_EQ(data.column(QStringLiteral("SELECT seqno FROM Print")), QStringList{"100000"});
    // An empty memo is stored as one blank.
    EXPECT_EQ(HomeLetters::read(data.session(), HomeLetters::Kind::Exam), QStringLiteral(" "));
}

TEST_F(ExamNoticeTest, AnEmptyPlaceWritesNothing)
{
    ExamNotice::fillPrint(data.session(), {"200801001"}, notice());
    ExamNotice::Notice noPlace = notice();
    noPlace.place = QStringLiteral("   ");
    noPlace.memo = QStringLiteral("바뀐 내용");
    // A place of only blanks is refused. The next two checks show the earlier rows and memo
    // untouched.
    EXPECT_THROW(ExamNotice::fillPrint(data.session(), {"200801002"}, noPlace), UserError);
    EXPECT_EQ(data.column(QStringLiteral("SELECT f03 FROM Print WHERE seqno < 100000")), QStringList{"가가"});
    EXPECT_EQ(HomeLetters::read(data.session(), HomeLetters::Kind::Exam), notice().memo);
}

}
