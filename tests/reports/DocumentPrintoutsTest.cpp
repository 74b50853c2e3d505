// The award certificate and the membership card laid out by the program,
// and the card, completion and register templates of report/, over data
// filled by their rules as the screens fill it.
#include "documents/AwardCertificate.h"
#include "documents/CompletionCertificates.h"
#include "documents/MembershipCards.h"
#include "documents/TraineeRegister.h"
#include "reports/ReportData.h"
#include "reports/ReportJob.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPainter.h"
#include "reports/ReportTemplate.h"
#include "support/TestData.h"

#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using AwardCertificate::Style;

QString squeezed(const QStringList& texts)
{
    // Joins the texts with '|' and then removes every ASCII space, so spaced captions compare in
    // compact form while item boundaries stay visible. For example, {"관 장", "김정훈"} becomes
    // "관장|김정훈".
    return texts.join(QLatin1Char('|')).remove(QRegularExpression(QStringLiteral("[ ]")));
}

bool hasText(const ReportPage& page, const QString& text)
{
    // Matches a whole text item, not a substring of one.
    return page.texts().contains(text);
}

class DocumentPrintouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both members are named 홍길동 but differ in number, class, grade and birth date, so the
        // card checks below tell them apart by member number.
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 급품코드, 생년월일, 학년) VALUES "
                                 "('200903001', '홍길동', '03', '05', '2001-02-03', '초등 2'), "
                                 "('200903002', '홍길동', '05', '06', '2000-05-06', '초등 3')"));
        // A family entry for the first member. The expected text of award 09 includes this name
        // letter-spaced as 김 춘 섬.
        data.exec(QStringLiteral("INSERT INTO T_가족사항 (회원번호, 순번, 관계, 성명) VALUES ('200903001', 1, '모', '김춘섬')"));
        // The certificate counter starts at 41, and the formatted award shows that number between
        // 제 and 호.
        data.exec(QStringLiteral("UPDATE T_도장정보 SET 상장발부 = 41"));
    }

    // Where a person wants to look at the pages: QUENMAR_PRINTOUT_DIR.
    void keep(const ReportDocument& document, const QString& name)
    {
        // Nothing is written unless the variable names a folder, so a normal run leaves no files
        // behind.
        const QString folder = qEnvironmentVariable("QUENMAR_PRINTOUT_DIR");
        if (!folder.isEmpty())
            ReportPainter::writePdf(document, folder + QLatin1Char('/') + name + QStringLiteral(".pdf"));
    }

    ReportDocument delivered(const char* name)
    {
        // Renders a template straight from the Print rows already written, as in the other report
        // tests.
        const ReportTemplate layout = ReportTemplate::load(QString::fromUtf8(QUENMAR_SOURCE_DIR "/report/") + QString::fromUtf8(name));
        const ReportRows rows = ReportData::fetch(data.session(), layout);
        return ReportLayout::lay(layout, rows.rows, rows.extra);
    }

    ReportDocument award(const QString& code, Style style)
    {
        AwardCertificate::Request request;
        request.member = {QStringLiteral("200903001"), QStringLiteral("홍길동")};
        // The award whose code matches is picked from the list the session returns. If several
        // share a code, the loop keeps the last one.
        for (const AwardCertificate::Award& a : AwardCertificate::awards(data.session()))
            if (a.code == code)
                request.award = a;
        request.examNumber = QStringLiteral("12");
        request.months = QStringLiteral("6");
        request.issueDate = QDate(2009, 3, 5);
        request.style = style;
        const auto page = AwardCertificate::compose(data.session(), request);
        // The composed page is passed to ReportJob::build as layout values, so only the
        // certificate's values are supplied.
        return ReportJob::build(data.session(), {QStringLiteral("AwardCertificatesScreen"), {}, {}, 0, AwardCertificate::layoutValues(page)});
    }

    TestData data;
};

TEST_F(DocumentPrintouts, TheAwardCertificateInBothStylesBuiltInAndCustom)
{
    // Award 02 in the built-in formatted style. The squeezed reading-order text below fixes every
    // caption and value and their order.
    const ReportDocument formatted = award(QStringLiteral("02"), Style::Formatted);
    keep(formatted, QStringLiteral("award-02-formatted"));
    ASSERT_EQ(formatted.pages.size(), 1);
    EXPECT_EQ(squeezed(formatted.pages[0].textsInReadingOrder()),
              QStringLiteral("제|41|호|겨루기상|성명:|홍길동|위의수련생은본체육관제12회|승급심사대회에서겨루기부문에서우수한|"
                             "성적을거두었으므로이상장을줌|2009년3월5일|한울태권도장|관장|김정훈"));
    // The number sits 6.3 mm into the printable area (margins 25 left, 20 top).
    for (const PageItem& item : formatted.pages[0].items)
        if (item.text == QStringLiteral("41"))
            EXPECT_NEAR(item.rect.top(), 20 + 6.3, 0.01);

    // The forms style prints only the number, name, exam number and date; the expectation has no
    // captions.
    const ReportDocument forms = award(QStringLiteral("02"), Style::Forms);
    keep(forms, QStringLiteral("award-02-forms"));
    EXPECT_EQ(squeezed(forms.pages[0].textsInReadingOrder()), QStringLiteral("41|홍길동|12|2009년3월5일"));

    const ReportDocument thanks = award(QStringLiteral("09"), Style::Formatted);
    keep(thanks, QStringLiteral("award-09-formatted"));
    EXPECT_TRUE(hasText(thanks.pages[0], QStringLiteral("김 춘 섬")));

    // Award 10 is expected to carry its own title and closing sentence instead of the built-in
    // wording.
    const ReportDocument custom = award(QStringLiteral("10"), Style::Formatted);
    keep(custom, QStringLiteral("award-10-formatted"));
    EXPECT_TRUE(hasText(custom.pages[0], QStringLiteral("으뜸상")));
    EXPECT_TRUE(hasText(custom.pages[0], QStringLiteral("이 상장을 주어 칭찬합니다.")));
}

TEST_F(DocumentPrintouts, TheSingleCardPrintsThePickedMemberWithOrWithoutPhoto)
{
    // Only member 200903002 gets a photo file, saved in the images folder under its member number
    // as a BMP. The other member's card must show an empty box.
    QImage photo(60, 80, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    ASSERT_TRUE(photo.save(data.folder() + QStringLiteral("/images/200903002.bmp")));

    for (const QString& number : {QStringLiteral("200903001"), QStringLiteral("200903002")}) {
        const ReportDocument card = ReportJob::build(
            data.session(), {MembershipCards::kSingleLayout, {}, {}, 0, MembershipCards::singleCardValues(number, Style::Formatted)});
        keep(card, QStringLiteral("card-") + number);
        ASSERT_EQ(card.pages.size(), 1);
        EXPECT_TRUE(hasText(card.pages[0], number));
        // Each card must show its own member's number and not the other one's. The numbers are
        // compared because both members share a name.
        EXPECT_FALSE(hasText(card.pages[0], number == QStringLiteral("200903001") ? QStringLiteral("200903002") : QStringLiteral("200903001")));
        // The middle of the photo box: the photo, or the empty box's paper.
        const QImage page = ReportPainter::pageImage(card, 0, 100);
        // Millimetres are converted to pixels at 100 per inch. x = (25 + 62.7 + 15) / 25.4 × 100 =
        // 404.3 becomes 404, and y = (10 + 7.1 + 18) / 25.4 × 100 = 138.2 becomes 138.
        const QColor middle = page.pixelColor(int((25 + 62.7 + 15) / 25.4 * 100), int((10 + 7.1 + 18) / 25.4 * 100));
        EXPECT_EQ(middle, number == QStringLiteral("200903002") ? QColor(Qt::darkCyan) : QColor(Qt::white)) << number.toStdString();
        EXPECT_TRUE(hasText(card.pages[0], QStringLiteral("관 원 증")));
    }
    const ReportDocument forms = ReportJob::build(
        data.session(), {MembershipCards::kSingleLayout, {}, {}, 0, MembershipCards::singleCardValues(QStringLiteral("200903001"), Style::Forms)});
    keep(forms, QStringLiteral("card-forms"));
    // The forms version of the card holds four values: number, name, class and birth date.
    EXPECT_EQ(squeezed(forms.pages[0].textsInReadingOrder()), QStringLiteral("200903001|홍길동|초등1시부|2001-02-03"));
}

TEST_F(DocumentPrintouts, CardSheetsHoldThreeCardsEachAndEveryOneOfAThousandMembers)
{
    // The numbers are 2009 plus the index padded to five digits, 200900003 to 200901000. With the
    // two members from SetUp this makes 1000 members, all with numbers starting 2009.
    for (int i = 3; i <= 1000; ++i)
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드) VALUES ('2009%1', '회원%1', '03')").arg(i, 5, 10, QLatin1Char('0')));
    // The return value is the number of cards filled, so all 1000 members must be selected when no
    // filter is given.
    ASSERT_EQ(MembershipCards::fillSheets(data.session(), QString()), 1000);
    for (const char* name : {"관원증1.rpt", "관원증2.rpt"}) {
        const ReportDocument sheets = delivered(name);
        // Three cards a sheet: 1000 / 3 rounded up is 334, and the last sheet holds one card.
        EXPECT_EQ(sheets.pages.size(), 334) << name;
        int cards = 0;
        for (const ReportPage& page : sheets.pages)
            for (const PageItem& item : page.items)
                cards += item.kind == PageItem::Kind::Text && item.text.startsWith(QStringLiteral("2009")) ? 1 : 0;
        EXPECT_EQ(cards, 1000) << name;
    }
    // Refills the sheets with the filter "05" only to keep a smaller PDF for viewing; nothing is
    // asserted about it.
    MembershipCards::fillSheets(data.session(), QStringLiteral("05"));
    keep(delivered("관원증1.rpt"), QStringLiteral("cards-formatted"));
}

TEST_F(DocumentPrintouts, CompletionCertificatesAndTheRegister)
{
    // The completion counter starts at 20. The second certificate's page shows 22, two past the
    // stored value.
    data.exec(QStringLiteral("UPDATE T_도장정보 SET 수료증발부 = 20"));
    // The two members are each given a name here, and three of the five text lines are filled; the
    // two empty lines must not appear in the squeezed text.
    CompletionCertificates::issue(data.session(),
                                  {{QStringLiteral("200903001"), QStringLiteral("홍길동"), QString()},
                                   {QStringLiteral("200903002"), QStringLiteral("남궁민수"), QString()}},
                                  {QStringLiteral("위 어린이는 태권도 기본 과정을"), QStringLiteral("성실히 마쳤으므로"),
                                   QStringLiteral("이 증서를 드립니다."), QString(), QString()},
                                  QDate(2009, 3, 5));
    const ReportDocument formatted = delivered("수료증1.rpt");
    keep(formatted, QStringLiteral("completion-formatted"));
    // One certificate a page. The second page belongs to 남궁민수.
    ASSERT_EQ(formatted.pages.size(), 2);
    EXPECT_EQ(squeezed(formatted.pages[1].textsInReadingOrder()),
              QStringLiteral("제|22|호|수료증|성명:|남궁민수|위어린이는태권도기본과정을|성실히마쳤으므로|이증서를드립니다.|"
                             "2009년3월5일|한울태권도장|관장|김정훈"));
    const ReportDocument forms = delivered("수료증2.rpt");
    keep(forms, QStringLiteral("completion-forms"));
    // The forms version omits the dojang name printed on the formatted one.
    EXPECT_FALSE(forms.pages[0].texts().contains(QStringLiteral("한울태권도장")));

    // The empty filters select every member. The label's leading spaces are removed by squeezed,
    // giving "부별:전체" in the heading.
    TraineeRegister::fill(data.session(), TraineeRegister::trainees(data.session(), {}, {}, {}), QStringLiteral("      전체"),
                          QStringLiteral("봄 승급심사"));
    const ReportDocument list = delivered("수련명부.rpt");
    keep(list, QStringLiteral("register"));
    ASSERT_EQ(list.pages.size(), 1);
    const QString texts = squeezed(list.pages[0].textsInReadingOrder());
    EXPECT_TRUE(texts.startsWith(QStringLiteral("봄승급심사수련생명부|부별:전체|1/1"))) << texts.toStdString();
    // Member 200903002's line: row 2, class, name, grade, an empty field, then school year.
    EXPECT_TRUE(texts.contains(QStringLiteral("2|초등3시부|홍길동|5급||초등3"))) << texts.toStdString();
    // The register ends with the head count of 2 and the dojang name.
    EXPECT_TRUE(texts.endsWith(QStringLiteral("인원:2명|한울태권도장"))) << texts.toStdString();
}

}
