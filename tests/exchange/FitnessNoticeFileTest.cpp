/*
 * Checks the fitness notice writer against trainees, tests, a norm row and a grade row that the
 * fixture's constructor inserts. Each test builds the expected file from the shared head and
 * fileOf helpers plus the local summary and zeros helpers. It then compares those bytes with the
 * file whose path write returns. Only ticked rows that have an email get a letter, in row order.
 */
#include "exchange/FitnessNoticeFile.h"
#include "NoticeFixture.h"

namespace {

class FitnessNoticeFileTest : public NoticeFixture {
protected:
    FitnessNoticeFileTest()
    {
        // Three trainees; the third has no test at all, so his letter holds only the four zero
        // summary lines.
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 생년월일, 성별) VALUES ('200801001', '이영희', '2001-05-05', '여'), "
                                 "('200801002', '김철수', '2001-03-03', '남'), ('200801003', '박민수', '2000-01-01', '남')"));
        // Two tests for the first trainee give distinct first and last rows; 1234.5 is wider than
        // its column and shows a value is written whole. Unlisted item columns stay NULL, shown
        // blank in the test lines but as 0.0 in the summaries.
        data.exec(QStringLiteral("INSERT INTO T_체력측정 (회원번호, 측정일자, A01, A02, A03, 비만도) VALUES "
                                 "('200801001', '2008-10-01', 130, 30, 20, 100), ('200801001', '2009-04-01', 1234.5, 32, 25.5, 101.2), "
                                 "('200801002', '2009-04-01', 140, 40, 50, 110)"));
        // The expected 문체부 line takes 133.3 and 95.0 from the '0' row, the one that applies to the
        // first trainee.
        data.exec(QStringLiteral("INSERT INTO T_문체부 (연령, 구분, A01, A13) VALUES (9, '0', 133.3, 95), (9, '1', 150, 99)"));
        // Bounds fall from 40 to 22; the first trainee's latest 25.5 reaches the 9등급 bound of 24
        // but not the 8등급 bound of 26, so both evaluation texts follow "(9등급)", with < and >
        // escaped.
        data.exec(QStringLiteral("INSERT INTO T_체력등급표 (연령, 체력측정항목코드, 구분, \"1등급\", \"2등급\", \"3등급\", \"4등급\", \"5등급\", "
                                 "\"6등급\", \"7등급\", \"8등급\", \"9등급\", \"10등급\", \"9등급평가내용\", \"99등급평가내용\") VALUES "
                                 "(9, 'A03', '0', 40, 38, 36, 34, 32, 30, 28, 26, 24, 22, '보통 이하', '노력<요망>')"));
    }
    // Builds one expected summary line: the label, each value after " &nbsp;", then ☆, the mark
    // that ends a line inside a record.
    static QString summary(const QString& label, const QStringList& values)
    {
        QString line = label;
        for (const QString& value : values)
            line += QStringLiteral(" &nbsp;") + value;
        return line + QStringLiteral("☆");
    }
    // An item with no value is shown as 0.0 right-aligned in five characters.
    static QStringList zeros(int count) { return QStringList(count, QStringLiteral("  0.0")); }
};

// The latest tests, the summary lines with the norm of the trainee's age in
// the year of his latest test, and the grade of every item: an item without
// a grade row is written without a label.
TEST_F(FitnessNoticeFileTest, WritesTestsSummaryAndGradesOfEveryTickedRowWithAnEmail)
{
    // The second row has no email and is expected to be left out; the third has an email but no
    // mobile, so his letter ends with nothing after the last ☆.
    const QList<FitnessNoticeFile::Row> rows{
        {QStringLiteral("200801001"), QStringLiteral("이영희"), QStringLiteral("2001-05-05"), QStringLiteral("여"),
         QStringLiteral("lee@x.kr"), QStringLiteral("010-1")},
        {QStringLiteral("200801002"), QStringLiteral("김철수"), QStringLiteral("2001-03-03"), QStringLiteral("남"), QString(),
         QStringLiteral("010-2")},
        {QStringLiteral("200801003"), QStringLiteral("박민수"), QStringLiteral("2000-01-01"), QStringLiteral("남"),
         QStringLiteral("park@x.kr"), QString()},
    };
    const QString heading = QStringLiteral("<font color=\"navy\">※.체력측정 결과☆측&nbsp;정&nbsp;일&nbsp;자&nbsp;&nbsp;&nbsp;"
                                           "신장  체중  윗몸  팔굽  제자  앉아  50m   1000  왕복  악력  줄넘  서전  비만  &nbsp;&nbsp;&nbsp;☆");
    // Nine blank columns for A04 to A12, which the fixture leaves NULL.
    const QString empty = QStringLiteral("&nbsp;      ").repeated(9);
    const QString gap = QStringLiteral("&nbsp;").repeated(9);
    // The 평균 line repeats these values of the latest test rather than the mean of both tests.
    const QStringList leeLast = QStringList{"1234.5", " 32.0", " 25.5"} + zeros(9) + QStringList{"101.2"};
    // Tests are listed latest first; 증감 is last minus first, e.g. 1234.5 − 130 = 1104.5, 32 − 30 =
    // 2.0, 25.5 − 20 = 5.5 and 101.2 − 100 = 1.2.
    const QString lee = heading + QStringLiteral(" 2009-04-01       &nbsp;1234.5 &nbsp; 32.0 &nbsp; 25.5 ") + empty
                        + QStringLiteral("&nbsp;101.2☆") + QStringLiteral(" 2008-10-01       &nbsp;130.0 &nbsp; 30.0 &nbsp; 20.0 ")
                        + empty + QStringLiteral("&nbsp;100.0☆")
                        + summary(QStringLiteral("최") + gap + QStringLiteral("초  "),
                                  QStringList{"130.0", " 30.0", " 20.0"} + zeros(9) + QStringList{"100.0"})
                        + summary(QStringLiteral("최") + gap + QStringLiteral("종  "), leeLast)
                        + summary(QStringLiteral("증") + gap + QStringLiteral("감  "),
                                  QStringList{"1104.5", "  2.0", "  5.5"} + zeros(9) + QStringList{"  1.2"})
                        + summary(QStringLiteral("평") + gap + QStringLiteral("균  "), leeLast)
                        + summary(QStringLiteral("문&nbsp;&nbsp;&nbsp;체&nbsp;&nbsp;&nbsp;부"),
                                  QStringList{"133.3"} + zeros(11) + QStringList{" 95.0"})
                        + QStringLiteral("</font>☆※.체력 측정결과 평가내역☆*.신장 : ☆*.체중 : ☆*.윗몸일(9등급) : 보통 이하노력&lt;요망&gt;☆"
                                         "*.팔굽혀 : ☆*.제자리 : ☆*.앉아윗 : ☆*.50m달 : ☆*.1000m : ☆*.왕복오 : ☆*.악력 : ☆"
                                         "*.줄넘기 : ☆*.서전트 : ☆010-1");
    // With no tests there are no test lines, no 문체부 line and no grade label on any item.
    const QString park = heading + summary(QStringLiteral("최") + gap + QStringLiteral("초  "), zeros(13))
                         + summary(QStringLiteral("최") + gap + QStringLiteral("종  "), zeros(13))
                         + summary(QStringLiteral("증") + gap + QStringLiteral("감  "), zeros(13))
                         + summary(QStringLiteral("평") + gap + QStringLiteral("균  "), zeros(13))
                         + QStringLiteral("</font>☆※.체력 측정결과 평가내역☆*.신장 : ☆*.체중 : ☆*.윗몸일 : ☆*.팔굽혀 : ☆*.제자리 : ☆"
                                          "*.앉아윗 : ☆*.50m달 : ☆*.1000m : ☆*.왕복오 : ☆*.악력 : ☆*.줄넘기 : ☆*.서전트 : ☆");
    // The file starts with the kind's header line, then one line per letter.
    EXPECT_EQ(bytesOf(FitnessNoticeFile::write(data.session(), rows)),
              fileOf({QStringLiteral("체력측정☆"), head(QStringLiteral("lee@x.kr"), QStringLiteral("이영희")) + QStringLiteral("☆") + lee,
                      head(QStringLiteral("park@x.kr"), QStringLiteral("박민수")) + QStringLiteral("☆") + park}));
}


// The tests of all rows are read at once: a trainee listed twice gets the
// same letter twice, not his tests doubled.
TEST_F(FitnessNoticeFileTest, ATraineeListedTwiceGetsTheSameLetterTwice)
{
    const FitnessNoticeFile::Row lee{QStringLiteral("200801001"), QStringLiteral("이영희"), QStringLiteral("2001-05-05"),
                                     QStringLiteral("여"), QStringLiteral("lee@x.kr"), QStringLiteral("010-1")};
    // Each line ends in CR LF, so splitting on LF keeps the CR on every piece and joining with
    // '\n' rebuilds the bytes.
    const QList<QByteArray> once = bytesOf(FitnessNoticeFile::write(data.session(), {lee})).split('\n');
    ASSERT_EQ(once.size(), 3);   // the header, the letter, nothing after the last line end
    // Two copies of one row give the header and the single-row letter twice.
    EXPECT_EQ(bytesOf(FitnessNoticeFile::write(data.session(), {lee, lee})), once.at(0) + '\n' + once.at(1) + '\n' + once.at(1) + '\n');
}

}
