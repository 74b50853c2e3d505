/*
 * Checks ExamResultFile::write, which writes a result notice for each Row with an e-mail. The bool
 * chooses whether the grade's notice text from T_심사결과안내문 opens each section. Each section then
 * gives the grade before and the current grade, followed by the remark, the training content of
 * the grade, the head's notice and the phone. The constructor replaces the notice and training
 * tables and adds 200801001's exam history and notices; result, leeRemarkTrainingNotice and
 * kimTraining are the expected fragments.
 */
#include "exchange/ExamResultFile.h"
#include "NoticeFixture.h"

namespace {

using ExamResultFile::Row;

class ExamResultFileTest : public NoticeFixture {
protected:
    ExamResultFileTest()
    {
        // Emptied first, so only the rows added here can appear in the output.
        data.exec(QStringLiteral("DELETE FROM T_심사결과안내문"));
        data.exec(QStringLiteral("DELETE FROM T_급별수련내용"));
        data.exec(QStringLiteral("INSERT INTO T_심사결과안내문 (심사결과안내코드, 급품코드, 심사결과안내1, 심사결과안내2, 심사결과안내3, "
                                 "심사결과안내5, 심사결과안내14) VALUES (1, '06', '축하합니다', '그동안', '첫째줄', '다섯<b>', '끝')"));
        data.exec(QStringLiteral("INSERT INTO T_심사결과안내문 (심사결과안내코드, 급품코드, 심사결과안내1) VALUES (2, '06', '둘째 안내문')"));
        data.exec(QStringLiteral("INSERT INTO T_심사결과안내문 (심사결과안내코드, 급품코드, 심사결과안내1) VALUES (1, '15', '단 안내')"));
        // 기본동작 holds a single space, and no item for it appears in the expected training block.
        data.exec(QStringLiteral("INSERT INTO T_급별수련내용 (급품코드, 기본예절, 기본동작, 품새) VALUES ('06', '인사', ' ', '태극5장')"));
        // 200801001's history: grade 04, then 05 at two exams, then 06 on the exam date of the
        // listed rows.
        const char* exams[][3] = {{"2008-06-01", "04", "체육관"}, {"2008-10-01", "05", "체육관"}, {"2008-12-01", "05", "국기원"},
                                  {"2009-03-28", "06", "체육관"}};
        for (const auto& exam : exams)
            data.exec(QStringLiteral("INSERT INTO T_심사 (회원번호, 승급일자, 급품코드, 심사구분) VALUES ('200801001', '%1', '%2', '%3')")
                          .arg(QLatin1String(exam[0]), QLatin1String(exam[1]), QString::fromUtf8(exam[2])));
        // Two notices on 2009-04-02 and one in March; only 둘째공지 is expected in lee's section.
        data.exec(QStringLiteral("INSERT INTO T_심사평가공지사항 (회원번호, 순번, 공지일자, 공지사항) VALUES "
                                 "('200801001', 1, '2009-04-02', '첫공지'), ('200801001', 2, '2009-04-02', '둘째공지'), "
                                 "('200801001', 3, '2009-03-30', '지난달')"));
    }
    static QList<Row> rows()
    {
        // 이영희 has every field; 박민수 has no e-mail and is left out; 김철수 is at grade 15 with no
        // remark, no phone and no history.
        return {{QStringLiteral("200801001"), QStringLiteral("이영희"), QStringLiteral("06"), QStringLiteral("5급"), QStringLiteral("보라띠"),
                 QStringLiteral("2009-03-28"), QStringLiteral("12"), QStringLiteral("잘했음"), QStringLiteral("lee@x.kr"),
                 QStringLiteral("010-1111-2222")},
                {QStringLiteral("200801003"), QStringLiteral("박민수"), QStringLiteral("06"), QStringLiteral("5급"), QStringLiteral("보라띠"),
                 QStringLiteral("2009-03-28"), QStringLiteral("12"), QString(), QString(), QStringLiteral("010")},
                {QStringLiteral("200801002"), QStringLiteral("김철수"), QStringLiteral("15"), QStringLiteral("1단"), QStringLiteral("검정띠"),
                 QStringLiteral("2009-03-28"), QStringLiteral("12"), QString(), QStringLiteral("kim@x.kr"), QString()}};
    }
    // Expected result block with the previous and current grade as grade/belt and the listed date
    // 2009-03-28.
    static QString result(const QString& previous, const QString& current)
    {
        return QStringLiteral("<font color=\"#C0230D\">※.심사결과☆&nbsp;*.전&nbsp;&nbsp;&nbsp;급 : ") + previous
               + QStringLiteral("☆&nbsp;*.현&nbsp;&nbsp;&nbsp;급 : ") + current
               + QStringLiteral("☆&nbsp;*.승급일 : 2009-03-28☆☆</font>");
    }
    const QString leeRemarkTrainingNotice = joined(R"(<font color="#06119B">※.심사결과 종합 평가내용☆&nbsp;*.잘했음☆☆</font>
<font color="#2D9955">※.수련내용☆&nbsp;*.인사&nbsp;&nbsp;☆&nbsp;*.태극5장☆</font>☆
※.관장님 공지사항☆&nbsp;*.둘째공지☆010-1111-2222)");
    // No training row exists for grade 15, so 김철수's block has a heading and no items.
    const QString kimTraining = QStringLiteral("<font color=\"#2D9955\">※.수련내용☆</font>☆");
};

// The notice text of the grade carries the name and the exam number and
// closes its colour even without a fourteenth line.
TEST_F(ExamResultFileTest, WritesTheResultWithTheGradesNoticeText)
{
    EXPECT_EQ(bytesOf(ExamResultFile::write(data.session(), rows(), true)),
              fileOf({QStringLiteral("심사결과☆"),
                      head(QStringLiteral("lee@x.kr"), QStringLiteral("이영희"))
                          + joined(R"(☆<font color="#585F08">축하합니다&nbsp;&nbsp;이영희 군(양)이&nbsp;&nbsp;그동안&nbsp;&nbsp;제12회&nbsp;&nbsp;첫째줄☆
다섯&lt;b&gt;☆끝☆</font>☆)")
                          + result(QStringLiteral("6급/파란띠"), QStringLiteral("5급/보라띠")) + leeRemarkTrainingNotice,
                      head(QStringLiteral("kim@x.kr"), QStringLiteral("김철수"))
                          + joined(R"(☆<font color="#585F08">단 안내&nbsp;&nbsp;김철수 군(양)이&nbsp;&nbsp;&nbsp;&nbsp;제12회&nbsp;&nbsp;</font>☆)")
                          + result(QString(), QStringLiteral("1단/검정띠")) + kimTraining}));
}

TEST_F(ExamResultFileTest, WritesTheResultWithoutNoticeText)
{
    // Without notice text, only a ☆ stands where the text would be; the rest of each section is
    // unchanged.
    EXPECT_EQ(bytesOf(ExamResultFile::write(data.session(), rows(), false)),
              fileOf({QStringLiteral("심사결과☆"),
                      head(QStringLiteral("lee@x.kr"), QStringLiteral("이영희")) + QStringLiteral("☆")
                          + result(QStringLiteral("6급/파란띠"), QStringLiteral("5급/보라띠")) + leeRemarkTrainingNotice,
                      head(QStringLiteral("kim@x.kr"), QStringLiteral("김철수")) + QStringLiteral("☆")
                          + result(QString(), QStringLiteral("1단/검정띠")) + kimTraining}));
}


// The grade before is found per listed row: the same trainee listed with two
// current grades gets the grade below each, and the notice of the month is
// his in both.
TEST_F(ExamResultFileTest, FindsTheGradeBeforeForEachListedRow)
{
    // The same trainee listed twice, the second time at grade 05; each listing gets its own grade
    // before, 6급 and then 7급. Both keep his remark and notice, but grade 05 has no training items.
    QList<Row> listed{rows().at(0), rows().at(0)};
    listed[1].gradeCode = QStringLiteral("05");
    listed[1].gradeName = QStringLiteral("6급");
    listed[1].beltColour = QStringLiteral("파란띠");
    const QString lee = head(QStringLiteral("lee@x.kr"), QStringLiteral("이영희")) + QStringLiteral("☆");
    EXPECT_EQ(bytesOf(ExamResultFile::write(data.session(), listed, false)),
              fileOf({QStringLiteral("심사결과☆"),
                      lee + result(QStringLiteral("6급/파란띠"), QStringLiteral("5급/보라띠")) + leeRemarkTrainingNotice,
                      lee + result(QStringLiteral("7급/초록띠"), QStringLiteral("6급/파란띠"))
                          + joined(R"(<font color="#06119B">※.심사결과 종합 평가내용☆&nbsp;*.잘했음☆☆</font>
<font color="#2D9955">※.수련내용☆</font>☆※.관장님 공지사항☆&nbsp;*.둘째공지☆010-1111-2222)")}));
}

}
