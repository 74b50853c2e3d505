/*
 * Checks ExamNoticeFile::write, which writes one exam invitation for each Row that has an e-mail.
 * Each invitation gives the trainee's current grade and the next grade taken from the grade table,
 * and it ends with the phone number when there is one. The record lambda builds the expected body
 * for one trainee.
 */
#include "exchange/ExamNoticeFile.h"
#include "NoticeFixture.h"

namespace {

class ExamNoticeFileTest : public NoticeFixture {};

// The next grade comes from the grade table; the content memo keeps its own
// lines; a trainee without a grade has no next grade.
TEST_F(ExamNoticeFileTest, WritesTheInvitationWithGradesAndEveryContentLine)
{
    // Row fields: name, grade code, grade name, e-mail, phone; 박민수 has no e-mail and is left out
    // of the expected file.
    const QList<ExamNoticeFile::Row> rows{
        {QStringLiteral("이영희"), QStringLiteral("05"), QStringLiteral("6급"), QStringLiteral("lee@x.kr"), QStringLiteral("010-1111-2222")},
        {QStringLiteral("박민수"), QStringLiteral("05"), QStringLiteral("6급"), QString(), QStringLiteral("010-3333-4444")},
        {QStringLiteral("김철수"), QString(), QString(), QStringLiteral("kim@x.kr"), QString()},
    };
    // Exam: date, time, exam number, place, dress and a content memo whose \r\n lines each get
    // their own &nbsp; line, with its ☆ written as &#9734;.
    const ExamNoticeFile::Exam exam{QDate(2009, 5, 16), QTime(10, 0), QStringLiteral("12"), QStringLiteral("본 체육관"),
                                    QStringLiteral("도복"), QStringLiteral("1. 품새\r\n2. 겨루기☆")};
    // The name appears twice; grade and next are empty for 김철수, who has no grade code.
    const auto record = [](const QString& name, const QString& grade, const QString& next) {
        return joined(R"(☆
<font color="purple">안녕하세요.  오는  2009년 5월 16일 10시 0분 에 아래와 같이 저희 체육관의 제 12 회 정기승급☆
심사가 있으니 바쁘시더라도 꼭 참석 하시어 )") + name + joined(R"( 군(양)이 그동안 열심히 수련한 모습을☆
지켜봐 주시기 바랍니다. ☆
☆
현재 )") + name + joined(R"( 군(양) 은 <font color="red">)") + grade + joined(R"(</font> 이며 승급 예정 품(단)급은<font color="blue">  )")
               + next + joined(R"(</font> 입니다. 감사 합니다.☆
☆
부모님께서는 바쁘시더라도 꼭 참석하시어 수련생의 사기진작과 본 심사대회를 빛내 주시기☆
바랍니다.</font>☆
☆
<font color="navy">※.심사안내☆
&nbsp;. 심사일자: 2009년 5월 16일   /  토요일 10시 0분☆
&nbsp;. 심사장소: 본 체육관☆
&nbsp;. 심사복장: 도복</font>☆
☆
※.심사내용☆
&nbsp;1. 품새☆
&nbsp;2. 겨루기&#9734;☆)");
    };
    // Only 이영희's section ends with a phone number; 김철수 has none.
    EXPECT_EQ(bytesOf(ExamNoticeFile::write(data.session(), rows, exam)),
              fileOf({QStringLiteral("심사안내문☆"),
                      head(QStringLiteral("lee@x.kr"), QStringLiteral("이영희")) + record(QStringLiteral("이영희"), QStringLiteral("6급"), QStringLiteral("5급"))
                          + QStringLiteral("010-1111-2222"),
                      head(QStringLiteral("kim@x.kr"), QStringLiteral("김철수")) + record(QStringLiteral("김철수"), QString(), QString())}));
}

}
