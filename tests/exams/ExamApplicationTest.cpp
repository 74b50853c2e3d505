/*
 * Tests ExamApplication in two parts: the text builders and form check that need no database, and
 * the database path. On that path list reads members with last month's attendance and merit terms,
 * and fillPrint writes Print rows for the ticked members and stores the memo as a home letter. The
 * fixture seeds five members, including one on leave and one who has left, with absences and
 * points around February 2009, so a March exam reads February's terms. fillPrint receives the rows
 * from list and a set of ticked member numbers. A refused form throws UserError and leaves both
 * Print and the stored memo as they were.
 */
#include "common/UserError.h"
#include "documents/HomeLetters.h"
#include "documents/SpacedName.h"
#include "exams/ExamApplication.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

using namespace ExamApplication;

namespace {

// Before noon the hour keeps two digits; after it the hour counts from 0.
TEST(ExamApplicationTexts, ExamTimeSaysMorningOrAfternoon)
{
    const struct {
        QTime time;
        const char* text;
    } cases[] = {
        {QTime(9, 0), "2009년 3월 4일 오전 09시"},
        {QTime(11, 59), "2009년 3월 4일 오전 11시"},
        {QTime(12, 30), "2009년 3월 4일 오후 0시"},
        {QTime(23, 0), "2009년 3월 4일 오후 11시"},
    };
    // Minutes are never shown: 11:59 gives 11시 and 12:30 gives 오후 0시.
    for (const auto& c : cases)
        EXPECT_EQ(examTime(QDate(2009, 3, 4), c.time), QString::fromUtf8(c.text)) << c.text;
}

TEST(ExamApplicationTexts, FeeAndClosingTextFollowDesignStyleAndFee)
{
    const struct {
        Design design;
        Style style;
        qint64 fee;
        const char* feeText;
        const char* closing;
    } cases[] = {
        {Design::AreaEvaluation, Style::Form, 30000, "심 사 비 :  30,000 원", "본 승급심사 신청서는 심사비와 함께 3월 7일 까지 접수하시기 바랍니다."},
        {Design::AreaEvaluation, Style::Form, 0, "", "본 승급심사 신청서는 3월 7일 까지 접수하시기 바랍니다."},
        {Design::AreaEvaluation, Style::Forms, 30000, "            30,000 원", "3월 7일"},
        {Design::AreaEvaluation, Style::Forms, 0, "", "3월 7일"},
        {Design::ContentAndEvaluation, Style::Form, 1250000, "4.심 사 비 : 1,250,000 원", "본 승급심사 신청서는 심사비와 함께 3월 7일 까지 접수하시기 바랍니다."},
        {Design::ContentAndEvaluation, Style::Form, 0, "", "본 승급심사 신청서는 3월 7일 까지 접수하시기 바랍니다."},
        {Design::ContentAndEvaluation, Style::Forms, 500, "            500 원", "3월 7일"},
        {Design::ContentAndEvaluation, Style::Forms, 0, "", "3월 7일"},
        {Design::ScoringAndResult, Style::Form, 30000, "4.심 사 비 : 30,000 원", "본 승급심사 신청서는 심사비와 함께 3월 7일 까지 접수하시기 바랍니다."},
        {Design::ScoringAndResult, Style::Form, 0, "", "본 승급심사 신청서는 3월 7일 까지 접수하시기 바랍니다."},
        {Design::ScoringAndResult, Style::Forms, 30000, "            30,000 원", "3월 7일"},
        {Design::ScoringAndResult, Style::Forms, 0, "", "3월 7일"},
        {Design::AreaGuide, Style::Form, 30000, "심 사 비 :  30,000 원", "본 승급심사 신청서는 심사비와 함께 3월 7일 까지 접수하시기 바랍니다."},
        {Design::AreaGuide, Style::Form, 0, "", "본 승급심사 신청서는 3월 7일 까지 접수하시기 바랍니다."},
        {Design::AreaGuide, Style::Forms, 30000, "            30,000 원", "3월 7일"},
        {Design::AreaGuide, Style::Forms, 0, "", "3월 7일"},
    };
    // In Form style, AreaEvaluation and AreaGuide label the fee "심 사 비 :" with two blanks before
    // the amount, while the other two designs prefix "4." and use one blank. Forms style pads the
    // amount with twelve blanks and no label. Amounts take thousands commas, and a fee of 0 gives
    // empty text for every design. The closing text mentions the fee only when it is not zero, and
    // in Forms style it is just the month and day.
    for (const auto& c : cases) {
        EXPECT_EQ(feeText(c.fee, c.design, c.style), QString::fromUtf8(c.feeText)) << int(c.design) << int(c.style) << c.fee;
        EXPECT_EQ(closingText(QStringLiteral("3"), QStringLiteral("7"), c.fee, c.style), QString::fromUtf8(c.closing))
            << int(c.design) << int(c.style) << c.fee;
    }
}

TEST(ExamApplicationTexts, EachDesignAndStyleHasItsTemplateAndTitle)
{
    const struct {
        Design design;
        const char* form;
        const char* forms;
        const char* title;
    } cases[] = {
        {Design::AreaEvaluation, "심사신청1.rpt", "심사신청2.rpt", "심사신청서 (영역평가 신청서)"},
        {Design::ContentAndEvaluation, "심사신청3.rpt", "심사신청4.rpt", "심사신청서 (심사내용및 평가표)"},
        {Design::ScoringAndResult, "심사신청5.rpt", "심사신청6.rpt", "심사신청서 (심사채점및 결과평가)"},
        {Design::AreaGuide, "심사신청7.rpt", "심사신청8.rpt", "심사신청서 (영역별평가 및 안내문)"},
    };
    // Each design has an odd-numbered template file for Form and the next even-numbered one for
    // Forms, and both styles share one title.
    for (const auto& c : cases) {
        EXPECT_EQ(templateOf(c.design, Style::Form).file, QString::fromUtf8(c.form));
        EXPECT_EQ(templateOf(c.design, Style::Forms).file, QString::fromUtf8(c.forms));
        EXPECT_EQ(templateOf(c.design, Style::Forms).title, QString::fromUtf8(c.title));
        EXPECT_EQ(templateOf(c.design, Style::Form).title, QString::fromUtf8(c.title));
    }
}

// Every character stands alone with five blanks after it: a digit or a
// Latin letter never shares a place with a syllable, nothing is dropped.
TEST(ExamApplicationTexts, DojangNameIsSpreadOutCharacterByCharacter)
{
    const struct {
        const char* name;
        const char* spread;
    } cases[] = {
        {"청룡태권도장", "청     룡     태     권     도     장     "},
        {"제2태권도", "제     2     태     권     도     "},
        {"K태권", "K     태     권     "},
        {" 청룡  태권 ", "청     룡     태     권     "},
        {"", ""},
    };
    // Blanks in the name, inner ones included, get no place, so the fourth case spreads only four
    // syllables, and an empty name gives an empty text. The second argument is the number of
    // blanks after each character.
    for (const auto& c : cases)
        EXPECT_EQ(SpacedName::everyCharacter(QString::fromUtf8(c.name), 5), QString::fromUtf8(c.spread)) << c.name;
}

// Builds a form that passes check, which the tests change one entry at a time. Its memo mixes
// "\r\n" and "\n" line ends, and both split lines when printed.
Form completeForm()
{
    Form form;
    form.date = QDate(2009, 3, 14);
    form.time = QTime(14, 0);
    form.number = QStringLiteral("12");
    form.place = QStringLiteral("본 체육관");
    form.attire = QStringLiteral("도복");
    form.fee = 30000;
    form.closingMonth = QStringLiteral("3");
    form.closingDay = QStringLiteral("7");
    form.memo = QStringLiteral("1. 품새\r\n2. 겨루기\n3. 격파");
    return form;
}

// The four entries are checked in the order the person is told, a blank
// being one that holds only blanks.
TEST(ExamApplicationChecks, TheFirstBlankEntryIsNamed)
{
    const struct {
        const char* month;
        const char* day;
        const char* place;
        const char* attire;
        Entry entry;
        const char* message;
    } cases[] = {
        {" ", "", "", "", Entry::ClosingMonth, "접수월을 입력하세요."},
        {"3", " ", "", "", Entry::ClosingDay, "접수일을 입력하세요."},
        {"3", "7", "  ", "", Entry::Place, "심사장소를 입력하세요."},
        {"3", "7", "강당", " ", Entry::Attire, "심사복장을 입력하세요."},
        {"", "7", "강당", "도복", Entry::ClosingMonth, "접수월을 입력하세요."},
        {"3", "7", "강당", "도복", Entry::None, ""},
    };
    // Every case starts from the complete form, so only the four entries under test can be blank.
    // When all four hold text, the entry is None and the message is empty.
    for (const auto& c : cases) {
        Form form = completeForm();
        form.closingMonth = QString::fromUtf8(c.month);
        form.closingDay = QString::fromUtf8(c.day);
        form.place = QString::fromUtf8(c.place);
        form.attire = QString::fromUtf8(c.attire);
        const Refusal refusal = check(form);
        EXPECT_EQ(refusal.entry, c.entry) << c.message;
        EXPECT_EQ(refusal.message, QString::fromUtf8(c.message));
    }
}

class ExamApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The name is given an inner blank so the spread name in the printed row shows the blank
        // dropped.
        data.exec(QStringLiteral("UPDATE T_도장정보 SET 도장명 = '청룡 태권도장'"));
        // 다다 has no grade and is on leave, yet the lists below show him, while 라라, who has left,
        // never appears.
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 급품코드, 부별코드, 학년, 반, 휴관일, 퇴관일) VALUES "
                                 "('200801001', '가가', '05', '04', '초등 3', '햇님', NULL, NULL), "
                                 "('200801002', '나나', '23', '03', '일반', '', NULL, NULL), "
                                 "('200801003', '다다', NULL, '03', '', '', '2009-01-01', NULL), "
                                 "('200801004', '라라', '02', '03', '', '', NULL, '2009-01-01'), "
                                 "('200801005', '마마', '02', '03', '초등 1', '달님', NULL, NULL)"));
        // February: two absences and a merit of 3 and a penalty of -1 for 가가;
        // January and March do not count for a March exam.
        data.exec(QStringLiteral("INSERT INTO T_결석 (회원번호, 결석일자) VALUES ('200801001', '2009-02-03'), ('200801001', '2009-02-28'), "
                                 "('200801001', '2009-03-01'), ('200801005', '2009-01-31'), ('200801005', '2008-12-05')"));
        // Code 01 lands on 02-04 and code 06 on 02-20 for 가가, and 마마's point falls in January.
        data.exec(QStringLiteral("INSERT INTO T_벌점 (회원번호, 순번, 벌점일자, 벌점코드) VALUES ('200801001', 1, '2009-02-04', '01'), "
                                 "('200801001', 2, '2009-02-20', '06'), ('200801005', 3, '2009-01-10', '01')"));
    }
    // Joins the row's fields with '|' and writes numbers with QString::number, so zero terms show
    // as "0".
    static QString shown(const Row& row)
    {
        return QStringList{row.name, row.division, row.gradeName, row.appliedGradeCode, row.appliedGrade, row.schoolYear,
                           row.className, QString::number(row.attendance), QString::number(row.merit)}
            .join(QLatin1Char('|'));
    }
    // Builds the criteria with the first member left at its default, the exam date and the merit
    // flag.
    QStringList listed(const QDate& exam, bool withMerit)
    {
        QStringList out;
        for (const Row& row : list(data.session(), {{}, exam, withMerit}))
            out << shown(row);
        return out;
    }
    TestData data;
};

TEST_F(ExamApplicationTest, ListsWhoHasNotLeftWithTheGradeAppliedForAndLastMonthsTerms)
{
    // The expected order puts division 03 before 04, and inside 03 the member without a grade
    // before grades 02 and 23. 나나 at 9단 has no applied grade. 가가's two February absences give -2,
    // and his two points sum to 2.
    EXPECT_EQ(listed(QDate(2009, 3, 14), true),
              (QStringList{"다다|초등 1시부||||||0|0", "마마|초등 1시부|9급|03|8급|초등 1|달님|0|0", "나나|초등 1시부|9단|||일반||0|0",
                           "가가|초등 2시부|6급|06|5급|초등 3|햇님|-2|2"}));
    // With withMerit false, the merit is 0 but attendance is still counted.
    EXPECT_EQ(listed(QDate(2009, 3, 14), false).last(), QStringLiteral("가가|초등 2시부|6급|06|5급|초등 3|햇님|-2|0"));
    // January's exam looks at December of the year before.
    EXPECT_EQ(listed(QDate(2009, 1, 20), true)[1], QStringLiteral("마마|초등 1시부|9급|03|8급|초등 1|달님|-1|0"));
    // For a February 1 exam the terms come from January. The absence on 01-31 gives -1 and the
    // code 01 point on 01-10 gives 3.
    EXPECT_EQ(listed(QDate(2009, 2, 1), true)[1], QStringLiteral("마마|초등 1시부|9급|03|8급|초등 1|달님|-1|3"));
    // An invalid exam date is refused with UserError.
    EXPECT_THROW(list(data.session(), {{}, QDate(), true}), UserError);
}

TEST_F(ExamApplicationTest, PrintLinesOfTheTickedRowsKeepTheirPlaceInTheList)
{
    // A mark longer than its 8 bytes is cut between characters.
    data.exec(QStringLiteral("UPDATE T_급별심사평가내용 SET 평가항목1 = 'A매우잘함좋' WHERE 급품코드 = '01'"));
    const QList<Row> rows = list(data.session(), {{}, QDate(2009, 3, 14), true});
    // The ticked members are 가가 and 다다. The expected seqnos are 0 and 3, which are their
    // zero-based places in the rows listed above, followed by row 100000.
    fillPrint(data.session(), rows, {"200801001", "200801003"}, completeForm());
    // Reads one Print row as its columns joined by '|', with IFNULL turning NULL into an empty
    // text.
    const auto line = [this](int seqno, const QStringList& columns) {
        QStringList parts;
        for (const QString& column : columns)
            parts << QStringLiteral("IFNULL(%1, '')").arg(column);
        return data.scalar(QStringLiteral("SELECT %1 FROM Print WHERE seqno = %2").arg(parts.join(QStringLiteral(" || '|' || "))).arg(seqno)).toString();
    };
    EXPECT_EQ(data.column(QStringLiteral("SELECT seqno FROM Print ORDER BY seqno")), (QStringList{"0", "3", "100000"}));
    // The exam time 14:00 prints as 오후 2시, and the fee text matches the Form-style text of
    // AreaEvaluation or AreaGuide. H01 and H02 carry the attendance of -2 and the merit of 2.
    EXPECT_EQ(line(3, {"회원명", "g01", "g02", "g03", "g04", "구분1", "구분2", "구분3", "구분4", "구분5", "H01", "H02"}),
              QStringLiteral("가가|초등 2시부|초등 3|6급|5급|12|2009년 3월 14일 오후 2시|본 체육관|도복|심 사 비 :  30,000 원|-2|2"));
    // The association column holds the dojang name spread by everyCharacter, without its inner
    // blank.
    EXPECT_EQ(line(3, {"가정통신1", "association"}),
              QStringLiteral("본 승급심사 신청서는 심사비와 함께 3월 7일 까지 접수하시기 바랍니다.|"
                             "청     룡     태     권     도     장     "));
    // B01 holds the mark set above, cut short.
    EXPECT_EQ(line(3, {"A01", "A03", "A06", "C01", "C06", "B01", "B02", "B04"}),
              QStringLiteral("품새|기본동작|예절|태극 5장 순서와 힘의 조절|선후배 예절과 경청 자세|A매우잘|잘함|노력요함"));
    // The three memo lines fill F05 to F07, and the columns past the memo are empty.
    EXPECT_EQ(line(3, {"F05", "F06", "F07", "F08", "F29"}), QStringLiteral("1. 품새|2. 겨루기|3. 격파||"));
    // A member without a grade has no evaluation contents.
    EXPECT_EQ(line(0, {"회원명", "g03", "g04", "C01", "C06", "A01"}), QStringLiteral("다다|||||품새"));
    // The memo is stored with its mixed line ends and reads back unchanged.
    EXPECT_EQ(HomeLetters::read(data.session(), HomeLetters::Kind::ExamApplication), completeForm().memo);

    // What the rules leave empty (no fee, memo lines past its end, the contents
    // of a member without a grade) is an empty text, not a missing value.
    Form noFee = completeForm();
    noFee.fee = 0;
    // The second call is the same fill except for the fee, so the columns below must still hold
    // empty texts rather than NULL.
    fillPrint(data.session(), rows, {"200801001", "200801003"}, noFee);
    for (const char* column : {"구분5", "F29", "g04", "C01", "C06"})
        EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM Print WHERE seqno < 100000 AND %1 IS NULL").arg(QString::fromUtf8(column))).toInt(), 0)
            << column;
    EXPECT_EQ(line(3, {"구분5"}), QString());
}

TEST_F(ExamApplicationTest, TenMemoLinesAreCarriedAndAnEmptyMemoIsRememberedAsABlank)
{
    const QList<Row> rows = list(data.session(), {{}, QDate(2009, 3, 14), true});
    Form form = completeForm();
    form.memo = QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11");
    fillPrint(data.session(), rows, {"200801001"}, form);
    // Memo lines go to F05 to F10 and then F23, F25, F27 and F29, so lines one to ten read
    // "123456/78910" and the eleventh has no place in these columns.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT F05 || F06 || F07 || F08 || F09 || F10 || '/' || F23 || F25 || F27 || F29 FROM Print "
                                         "WHERE seqno = 3"))
                  .toString(),
              QStringLiteral("123456/78910"));
    form.memo.clear();
    // With nothing ticked, only row 100000 remains, so a fill replaces the earlier rows rather
    // than adding to them.
    fillPrint(data.session(), rows, {}, form);
    EXPECT_EQ(data.column(QStringLiteral("SELECT seqno FROM Print")), QStringList{"100000"});
    // An empty memo is stored as one blank.
    EXPECT_EQ(HomeLetters::read(data.session(), HomeLetters::Kind::ExamApplication), QStringLiteral(" "));
}

TEST_F(ExamApplicationTest, ARefusedFormWritesNothing)
{
    const QList<Row> rows = list(data.session(), {{}, QDate(2009, 3, 14), true});
    // The first fill succeeds and leaves 가가's row and the complete form's memo in place.
    fillPrint(data.session(), rows, {"200801001"}, completeForm());
    Form refused = completeForm();
    refused.attire = QStringLiteral(" ");
    refused.memo = QStringLiteral("바뀐 내용");
    // The blank attire is refused before Print is cleared or the changed memo is stored, so both
    // checks below still find the first fill.
    EXPECT_THROW(fillPrint(data.session(), rows, {"200801002"}, refused), UserError);
    EXPECT_EQ(data.column(QStringLiteral("SELECT 회원명 FROM Print WHERE seqno < 100000")), QStringList{"가가"});
    EXPECT_EQ(HomeLetters::read(data.session(), HomeLetters::Kind::ExamApplication), completeForm().memo);
}

}
