// The fee screen's receipt, settlement and year-end pages, each built on
// its own inside the main window as the fee screen builds them.
#include "datastore/Query.h"
#include "fees/FeePayments.h"
#include "fees/ui/FeeReceiptPage.h"
#include "fees/ui/FeeSettlementPage.h"
#include "fees/ui/FeeYearEndPage.h"
#include "fees/ui/FeeScreen.h"
#include "app/ScreenOpener.h"
#include "kit/Fields.h"
#include "kit/Lists.h"
#include "support/MainWindowTest.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Action = FeePage::Action;

// Builds the fee pages one at a time, without the fee screen around them. Three members are
// seeded, each with a payment for March 2009, and the window starts on 2009-03-20.
class FeeLaterPagesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Fills the dojang name and head name in T_도장정보 with this UPDATE.
        data.exec(QStringLiteral("UPDATE T_도장정보 SET 도장명 = '한국 태권도', 관장명 = '홍길동'"));
        // All three members are in division '03' with a fee of 130000. 라마바 is given an empty
        // email.
        enrol("200812001", "가나다", "2008-12-01", "ga@x.kr");
        enrol("200902001", "라마바", "2009-02-10", "");
        enrol("200902002", "사아자", "2009-02-10", "sa@x.kr");
        pay("200812001", "200903", QDate(2009, 3, 5), 130000);
        pay("200902001", "200903", QDate(2009, 3, 6), 130000);
        // 사아자's March payment is 0, which keeps that member out of the written file.
        pay("200902002", "200903", QDate(2009, 3, 7), 0);
        start(QDate(2009, 3, 20));
    }
    // Fills the INSERT through named placeholders. setText returns the query, so the bindings
    // chain.
    void enrol(const char* number, const char* name, const char* joined, const char* email)
    {
        Query insert(data.session(), QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 입관일, 이메일, 수련비) "
                                                    "VALUES (:n, :m, '03', :j, :e, 130000)"));
        insert.setText(QStringLiteral("n"), QLatin1String(number)).setText(QStringLiteral("m"), QString::fromUtf8(name));
        insert.setText(QStringLiteral("j"), QLatin1String(joined)).setText(QStringLiteral("e"), QLatin1String(email));
        insert.exec();
    }
    // Records the payment through FeePayments::add with kind 회원 and an empty remark.
    void pay(const char* number, const char* month, QDate day, qint64 amount)
    {
        FeePayments::add(data.session(), {QLatin1String(number), QStringLiteral("회원"), QLatin1String(month), day, amount, QString()});
    }
    // The tick lives in column 0's check state.
    static void untick(Kit::TickedList* list, int row) { list->topLevelItem(row)->setCheckState(0, Qt::Unchecked); }
    static void tick(Kit::TickedList* list, int row) { list->topLevelItem(row)->setCheckState(0, Qt::Checked); }
    // The column expression is pasted into the SQL unchanged, and rows come out in insertion
    // order.
    QStringList printed(const QString& column)
    {
        return data.column(QStringLiteral("SELECT %1 FROM Print WHERE seqno < 100000 ORDER BY rowid").arg(column));
    }
};

TEST_F(FeeLaterPagesTest, ReceiptsAreLookedUpIssuedForTheTickedRowsAndWrittenToTheFile)
{
    // The page gets the main window and no parent, so it is a standalone widget owned by the test.
    FeeReceiptPage page(*main, nullptr);
    EXPECT_EQ(page.actions(), (QSet<Action>{Action::Query, Action::Issue, Action::MakeData}));
    // MakeData before any query is refused with a prompt to query first.
    page.run(Action::MakeData);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("자료를 조회하세요.")});

    // With a start of 2009-03-01, the payments of March 5, 6 and 7 all fall inside the range.
    page.findChild<Kit::DateField*>(QStringLiteral("dtpReceiptFrom"))->setDate(QDate(2009, 3, 1));
    // The found signal's first argument carries the number of rows listed.
    QSignalSpy found(&page, &FeePage::found);
    page.run(Action::Query);
    ASSERT_EQ(page.list()->topLevelItemCount(), 3);
    // A query ticks every row it lists.
    EXPECT_EQ(page.list()->tickedKeys().size(), 3);
    EXPECT_EQ(found.takeFirst().at(0).toInt(), 3);
    EXPECT_EQ(page.list()->topLevelItem(2)->text(5), QStringLiteral("0"));

    untick(page.list(), 0);
    page.findChild<QPlainTextEdit*>(QStringLiteral("memFooter"))->setPlainText(QStringLiteral("4월 심사 안내"));
    // Only the ticked rows print, numbered from 03-0001 in print order, with the footer text as
    // 가정통신1.
    page.run(Action::Issue);
    EXPECT_EQ(printed(QStringLiteral("회원명 || '/' || f01 || '/' || 가정통신1")),
              (QStringList{QStringLiteral("라마바/03-0001/4월 심사 안내"), QStringLiteral("사아자/03-0002/4월 심사 안내")}));

    shown.clear();
    page.run(Action::MakeData);
    ASSERT_EQ(texts().size(), 1);
    // The written path is the text before " 파일이" in the message.
    const QString path = texts().first().section(QStringLiteral(" 파일이"), 0, 0);
    EXPECT_TRUE(texts().first().endsWith(QStringLiteral("납부영수증.txt 파일이 생성되었습니다.")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.contains("ga@x.kr"));   // unticked
    EXPECT_FALSE(bytes.contains("sa@x.kr"));   // amount 0

    shown.clear();
    // A name that matches nobody gives the no-data message and empties the list.
    page.findChild<QComboBox*>(QStringLiteral("cboName4"))->setEditText(QStringLiteral("없는"));
    page.run(Action::Query);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("조건에 맞는 자료가 없습니다.")});
    EXPECT_EQ(page.list()->topLevelItemCount(), 0);
}

TEST_F(FeeLaterPagesTest, SettlementProposesConfirmsTheTickedRowsAndRefusesTwoYears)
{
    FeeSettlementPage page(*main, nullptr);
    EXPECT_EQ(page.actions(), (QSet<Action>{Action::New, Action::Query}));
    auto* from = page.findChild<Kit::DateField*>(QStringLiteral("dtpSettleFrom"));
    // A start in 2008 with an end in 2009 spans two years, so New is refused and no entry starts.
    from->setDate(QDate(2008, 12, 1));
    page.run(Action::New);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("정산기간의 연도를 통일하세요.")});
    EXPECT_FALSE(page.isEntering());

    from->setDate(QDate(2009, 1, 1));
    // The spy counts how often the page announces a change in its available actions.
    QSignalSpy changed(&page, &FeePage::actionsChanged);
    page.run(Action::New);
    ASSERT_TRUE(page.isEntering());
    // Starting the entry changes the actions once, down to Ok and Cancel.
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(page.actions(), (QSet<Action>{Action::Ok, Action::Cancel}));
    // 가나다 owes January and February; the others joined in February.
    ASSERT_EQ(page.list()->topLevelItemCount(), 2);
    // With row 1 unticked, only row 0 is settled.
    untick(page.list(), 1);
    page.run(Action::Ok);
    EXPECT_FALSE(page.isEntering());
    // The settled month is stored as a payment of 0 with remark 정산처리.
    EXPECT_EQ(data.column(QStringLiteral("SELECT 회원번호 || '/' || 년월분 || '/' || 납부액 || '/' || 비고 FROM T_수련비납부 "
                                         "WHERE 비고 = '정산처리'")),
              QStringList{QStringLiteral("200812001/200901/0/정산처리")});

    // After the confirm, a query lists four rows.
    page.run(Action::Query);
    EXPECT_EQ(page.list()->topLevelItemCount(), 4);
}

TEST_F(FeeLaterPagesTest, YearEndListsUntickedAndRefusesAYearThatIsNotFourDigits)
{
    FeeYearEndPage page(*main, nullptr);
    // Query lists all three members with none ticked, and fills the relation and days-per-week
    // defaults.
    page.run(Action::Query);
    ASSERT_EQ(page.list()->topLevelItemCount(), 3);
    EXPECT_TRUE(page.list()->tickedKeys().isEmpty());
    EXPECT_EQ(page.findChild<QLineEdit*>(QStringLiteral("edtRelation"))->text(), QStringLiteral("자"));
    EXPECT_EQ(page.findChild<QLineEdit*>(QStringLiteral("edtDaysPerWeek"))->text(), QStringLiteral("5"));

    tick(page.list(), 1);
    auto* year = page.findChild<QLineEdit*>(QStringLiteral("edtYear"));
    // The letter o in "20o9" makes the year fail the four-digit check.
    year->setText(QStringLiteral("20o9"));
    page.run(Action::Issue);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("연도를 4자리로 입력하세요.")});

    year->setText(QStringLiteral("2009"));
    page.run(Action::Issue);
    // Only the ticked 라마바 prints, with the fee of 130,000 원 in both f16 and f26.
    EXPECT_EQ(printed(QStringLiteral("seqno || '/' || 회원명 || '/' || f16 || '/' || f26")),
              QStringList{QStringLiteral("1/라마바/130,000 원/130,000 원")});
}

TEST_F(FeeLaterPagesTest, TheFeeScreenHostsThePagesAndTheirMenuEntries)
{
    // Each menu path is paired with the page it should bring up. Different paths can lead to the
    // same page.
    const struct {
        QStringList path;
        int page;
    } cases[] = {{{QStringLiteral("수련비"), QStringLiteral("납부영수증발부")}, FeeScreen::ReceiptPage},
                 {{QStringLiteral("기  타"), QStringLiteral("인터넷통보자료"), QStringLiteral("납부확인")}, FeeScreen::ReceiptPage},
                 {{QStringLiteral("수련비"), QStringLiteral("연말정산/세무서제출")}, FeeScreen::YearEndPage},
                 {{QStringLiteral("수련비"), QStringLiteral("미납수련비정산")}, FeeScreen::SettlementPage}};
    FeeScreen* screen = nullptr;
    // Every entry reuses the one FeeScreen instance and only switches its page. The last case
    // leaves the settlement page showing.
    for (const auto& c : cases) {
        menuEntry(c.path)->trigger();
        screen = qobject_cast<FeeScreen*>(main->opener().instance(QStringLiteral("FeeScreen")));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->currentPage(), c.page) << c.path.last().toStdString();
    }
    const auto button = [screen](const char* name) { return screen->findChild<QPushButton*>(QLatin1String(name)); };
    EXPECT_TRUE(button("btnNew")->isEnabled());
    EXPECT_FALSE(button("btnOk")->isEnabled());
    EXPECT_FALSE(button("btnIssue")->isEnabled());
    // A period inside 2009 lets New propose rows, and Ok then confirms them.
    screen->findChild<Kit::DateField*>(QStringLiteral("dtpSettleFrom"))->setDate(QDate(2009, 1, 1));
    QTest::mouseClick(button("btnNew"), Qt::LeftButton);
    EXPECT_TRUE(button("btnOk")->isEnabled());
    EXPECT_FALSE(button("btnNew")->isEnabled());
    QTest::mouseClick(button("btnOk"), Qt::LeftButton);
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT COUNT(*) FROM T_수련비납부 WHERE 비고 = '정산처리'")).toInt(), 2);   // 가나다's January and February
    EXPECT_TRUE(button("btnNew")->isEnabled());
}

}
