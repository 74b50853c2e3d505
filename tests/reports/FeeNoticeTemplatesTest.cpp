// The fourteen payment-notice templates rendered over Print as the unpaid
// page fills it: one notice a page (three a page for the notice and receipt
// slips), each member's name and amount due on his own page, and nothing
// outside the printable area, in the full form and the data-only form alike.
#include "fees/PaymentNotices.h"
#include "fees/UnpaidStatus.h"
#include "reports/PageModel.h"
#include "reports/ReportData.h"
#include "reports/ReportLayout.h"
#include "reports/ReportTemplate.h"
#include "support/PageGeometry.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using PaymentNotices::Variant;

bool anyContains(const QStringList& texts, const QString& part)
{
    return std::any_of(texts.begin(), texts.end(), [&](const QString& text) { return text.contains(part); });
}

class FeeNoticeTemplates : public ::testing::Test {
protected:
    FeeNoticeTemplates()
    {
        data.exec(QStringLiteral("UPDATE T_도장정보 SET 도장명 = '한울 태권도장', 관장명 = '김관장', 전화번호 = '02-123-4567', "
                                 "납부은행 = '국민 123-45'"));
        // Joined last November and paid nothing: on 15 March each owes five
        // months; the fees differ so every page carries its own amount.
        for (int i = 1; i <= 4; ++i) {
            UnpaidStatus::Row row;
            row.memberNumber = QStringLiteral("20081100%1").arg(i);
            row.memberName = QStringLiteral("회원%1").arg(i);
            row.joined = QStringLiteral("2008-11-20");
            row.paymentDay = QStringLiteral("25");
            row.fee = 60000 + 10000 * i;
            row.sex = QStringLiteral("남");
            data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 입관일, 수련비, 납부일자, 성별) VALUES ('%1', '%2', '%3', %4, 25, '남')")
                          .arg(row.memberNumber, row.memberName, row.joined)
                          .arg(row.fee));
            members << row;
        }
    }
    static QString due(int member) { return QStringLiteral("%1,000 원").arg(5 * (60 + 10 * member)); }

    ReportDocument render(const QString& name)
    {
        const ReportTemplate layout = ReportTemplate::load(QString::fromUtf8(QUENMAR_SOURCE_DIR "/report/") + name);
        const ReportRows rows = ReportData::fetch(data.session(), layout);
        const ReportDocument document = ReportLayout::lay(layout, rows.rows, rows.extra);
        const QRectF content = layout.contentRect();
        for (const ReportPage& page : document.pages)
            for (const PageItem& item : page.items)
                EXPECT_TRUE(inside(content, item.rect.normalized())) << name.toStdString() << ": '" << item.text.toStdString() << "'";
        return document;
    }

    QList<UnpaidStatus::Row> members;
    TestData data;
};

TEST_F(FeeNoticeTemplates, EveryVariantPrintsEachMembersNameAndAmountOnHisPage)
{
    for (const PaymentNotices::VariantInfo& variant : PaymentNotices::variants()) {
        PaymentNotices::Settings settings;
        settings.reference = QDate(2009, 3, 15);
        settings.issueDate = QDate(2009, 3, 15);
        settings.variant = variant.variant;
        settings.letterText = QStringLiteral("이번 달 승급심사가 있습니다.");
        settings.today = QDate(2009, 3, 15);
        PaymentNotices::fillPrint(data.session(), members, settings);

        const bool threeAPage = variant.variant == Variant::Notice || variant.variant == Variant::Receipt;
        for (const QString& name : {variant.formTemplate, variant.dataTemplate}) {
            SCOPED_TRACE(name.toStdString());
            ReportDocument document;
            ASSERT_NO_THROW(document = render(name));
            ASSERT_EQ(document.pages.size(), threeAPage ? 2 : 4);
            for (int i = 0; i < members.size(); ++i) {
                const QStringList texts = document.pages[threeAPage ? i / 3 : i].texts();
                EXPECT_TRUE(anyContains(texts, members[i].memberName)) << i;
                EXPECT_TRUE(texts.contains(due(i + 1))) << i;
            }
            // The data-only form prints on pre-printed paper: its values only.
            const bool dataOnly = name == variant.dataTemplate;
            for (const ReportPage& page : document.pages) {
                const bool ruled = std::any_of(page.items.begin(), page.items.end(), [](const PageItem& item) {
                    return item.kind == PageItem::Kind::Line || item.kind == PageItem::Kind::Box;
                });
                EXPECT_EQ(ruled, !dataOnly);
                EXPECT_EQ(anyContains(page.texts(), QStringLiteral("납부기한")) || anyContains(page.texts(), QStringLiteral("영수")),
                          !dataOnly);
            }
        }
    }
}


}
