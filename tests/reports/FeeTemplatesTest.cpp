// The receipts and the year-end certificate rendered over Print as the fee
// screen fills it: three receipts to a page, one certificate to a page, and
// nothing outside the printable area.
#include "datastore/Query.h"
#include "fees/FeePayments.h"
#include "fees/FeeReceipts.h"
#include "fees/YearEndCertificates.h"
#include "reports/PageModel.h"
#include "reports/ReportData.h"
#include "reports/ReportLayout.h"
#include "reports/ReportTemplate.h"
#include "support/PageGeometry.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

// Fixture that seeds the test database before each test: one update to the dojo details and seven
// members, each with a single payment, so both tests start from the same seven payments.
class FeeTemplates : public ::testing::Test {
protected:
    FeeTemplates()
    {
        // No WHERE clause, so every row of T_도장정보 gets these head, registration-number and address
        // values.
        data.exec(QStringLiteral("UPDATE T_도장정보 SET 관장명 = '홍길동', 사업자등록번호 = '123-45-67890', 주소 = '서울 중구'"));
        // Member i is numbered 20090100i, so the seven are 200901001 to 200901007, all in division
        // '03'.
        for (int i = 1; i <= 7; ++i) {
            const QString number = QStringLiteral("20090100%1").arg(i);
            Query insert(data.session(), QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 입관일, 주소) "
                                                        "VALUES (:n, :m, '03', '2008-01-02', '서울 종로구 평창동 12')"));
            insert.setText(QStringLiteral("n"), number).setText(QStringLiteral("m"), QStringLiteral("회원%1").arg(i));
            insert.exec();
            // Each member pays 130,000 for period 200903 on April i, 2009, so all seven fall
            // inside the April look-up of the receipts test.
            FeePayments::add(data.session(), {number, QStringLiteral("회원"), QStringLiteral("200903"), QDate(2009, 4, i), 130000, QString()});
        }
    }
    // Loads the named template from the report folder, fetches its rows and lays them out. It then
    // checks every item of every page against the content rectangle, naming the template and the
    // text on failure.
    ReportDocument render(const char* name)
    {
        const ReportTemplate layout =
            ReportTemplate::load(QString::fromUtf8(QUENMAR_SOURCE_DIR "/report/") + QString::fromUtf8(name));
        const ReportRows rows = ReportData::fetch(data.session(), layout);
        const ReportDocument document = ReportLayout::lay(layout, rows.rows, rows.extra);
        const QRectF content = layout.contentRect();
        for (const ReportPage& page : document.pages)
            for (const PageItem& item : page.items)
                EXPECT_TRUE(inside(content, item.rect.normalized())) << name << ": '" << item.text.toStdString() << "'";
        return document;
    }
    TestData data;
};

// Seven receipts at three a page give 3, 3 and 1 per page, so each of the two receipt templates
// must make three pages.
TEST_F(FeeTemplates, SevenReceiptsFillThreePagesInBothForms)
{
    const QList<FeeReceipts::Row> rows = FeeReceipts::lookUp(data.session(), {QDate(2009, 4, 1), QDate(2009, 4, 30), {}, {}});
    FeeReceipts::fillPrint(data.session(), rows, {QDate(2009, 4, 20), QStringLiteral("4월 승급심사는 25일입니다."), QStringLiteral("한국 태권도")});
    for (const char* name : {"영수증.rpt", "영수증2.rpt"}) {
        const ReportDocument document = render(name);
        ASSERT_EQ(document.pages.size(), 3) << name;
        EXPECT_EQ(document.pages[0].texts().filter(QStringLiteral("회원")).size(), 3) << name;
        EXPECT_TRUE(document.pages[2].texts().contains(QStringLiteral("04-0007"))) << name;
        EXPECT_TRUE(document.pages[2].texts().contains(QStringLiteral("130,000원"))) << name;
        EXPECT_TRUE(document.pages[1].texts().contains(QStringLiteral("4월 승급심사는 25일입니다."))) << name;
    }
}

// Only rows 0 and 2 are ticked, so two certificates print. The second page belongs to the third
// member, and its month reads 3월 from the period 200903, not from the April payment date.
TEST_F(FeeTemplates, OneCertificateAPageWithItsMonthsAndSum)
{
    QList<YearEndCertificates::Row> rows = YearEndCertificates::lookUp(data.session(), {});
    rows[0].ticked = rows[2].ticked = true;
    YearEndCertificates::fillPrint(data.session(), rows,
                                   {QStringLiteral("2009"), QStringLiteral("박부"), QStringLiteral("650101-1234567"), QStringLiteral("자"),
                                    QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("한국 태권도"), QDate(2010, 1, 8)});
    const ReportDocument document = render("납입증명.rpt");
    ASSERT_EQ(document.pages.size(), 2);
    const QStringList texts = document.pages[1].texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("회원3")));
    EXPECT_TRUE(texts.contains(QStringLiteral("3월")));
    EXPECT_EQ(texts.count(QStringLiteral("130,000 원")), 2);   // March and the sum
    EXPECT_TRUE(texts.contains(QStringLiteral("2010 년 1월 8일")));
}

}
