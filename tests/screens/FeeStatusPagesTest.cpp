// The fee screen's month-status and unpaid pages, driven through its menu
// entries and toolbar as the master uses them.
#include "datastore/Query.h"
#include "fees/FeePayments.h"
#include "fees/ui/FeeScreen.h"
#include "kit/Fields.h"
#include "kit/Lists.h"
#include "app/ScreenOpener.h"
#include "support/MainWindowTest.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Fixture with two members on the same fee of 80000, seen from 2009-03-15: 200811001, joined
// 2008-11-20 with no payments, and 200801002, joined 2008-01-10 with payments for 200901 and
// 200903.
class FeeStatusPagesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        enrol("200811001", "가나다", "2008-11-20", "ga@x.kr");
        enrol("200801002", "라마바", "2008-01-10", "");
        // Paying January and March 2009 leaves February as the one month of 2009 up to March with
        // no payment.
        pay("200801002", "200901", QDate(2009, 1, 5));
        pay("200801002", "200903", QDate(2009, 3, 2));
        // Starting on 2009-03-15 makes 200903 the current month, which the month field shows
        // first.
        start(QDate(2009, 3, 15));
    }
    // Writes the member row straight into T_회원 with bound values. The fixed fee of 80000 is what
    // makes every owed total a multiple of 80000. Names are read as UTF-8 because they are Korean,
    // and the other fields are read as Latin-1.
    void enrol(const char* number, const char* name, const char* joined, const char* email)
    {
        Query insert(data.session(), QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 입관일, 이메일, 수련비, 납부일자) "
                                                    "VALUES (:n, :m, '03', :j, :e, 80000, 25)"));
        insert.setText(QStringLiteral("n"), QLatin1String(number)).setText(QStringLiteral("m"), QString::fromUtf8(name));
        insert.setText(QStringLiteral("j"), QLatin1String(joined)).setText(QStringLiteral("e"), QLatin1String(email));
        insert.exec();
    }
    // Records one month's payment of 80000 for a member through FeePayments::add, with the month
    // given as YYYYMM and the day it was paid.
    void pay(const char* number, const char* month, QDate day)
    {
        FeePayments::add(data.session(), {QLatin1String(number), QStringLiteral("회원"), QLatin1String(month), day, 80000, QString()});
    }
    // Triggers the menu entry, then looks the screen up by class name. qobject_cast gives nullptr
    // when no FeeScreen is open, and the tests check for that before using the result.
    FeeScreen* openPage(const QStringList& path)
    {
        menuEntry(path)->trigger();
        return qobject_cast<FeeScreen*>(main->opener().instance(QStringLiteral("FeeScreen")));
    }
    static void click(QWidget* screen, const char* button)
    {
        QTest::mouseClick(screen->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
    }
    // Lists the enabled toolbar buttons in the fixed order of this array, so every expected list
    // must follow that order too.
    static QStringList live(QWidget* screen)
    {
        QStringList names;
        for (const char* name : {"btnNew", "btnEdit", "btnDelete", "btnQuery", "btnOk", "btnCancel", "btnIssue", "btnMakeData"})
            if (screen->findChild<QPushButton*>(QLatin1String(name))->isEnabled())
                names << QLatin1String(name);
        return names;
    }
};

TEST_F(FeeStatusPagesTest, TheMonthPageListsWhoPaidWithTheMonthsTheyStillOwe)
{
    FeeScreen* screen = openPage({QStringLiteral("수련비"), QStringLiteral("수련비납부현황/당월")});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currentPage(), FeeScreen::MonthPage);
    // On the month page only the query button is live.
    EXPECT_EQ(live(screen), QStringList{"btnQuery"});
    click(screen, "btnQuery");
    const QAbstractItemModel* list = screen->findChild<QTableView*>(QStringLiteral("grdMonth"))->model();
    // Only 200801002 paid for 200903, so the month page lists one row.
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->index(0, 0).data().toString(), QStringLiteral("200801002"));
    // Column 8 holds the months the payer still owes. The test expects only " 02", the one 2009
    // month before March with no payment.
    EXPECT_EQ(list->index(0, 8).data().toString(), QStringLiteral(" 02"));
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("lblFound"))->text(), QStringLiteral("검색인원 : 1"));
}

// The month is typed as a month; typing it as the messages show it
// ("2009-01") gives the same month.
TEST_F(FeeStatusPagesTest, TheMonthPageTakesAMonthNotADay)
{
    FeeScreen* screen = openPage({QStringLiteral("수련비"), QStringLiteral("수련비납부현황/당월")});
    ASSERT_NE(screen, nullptr);
    auto* month = screen->findChild<Kit::MonthField*>(QStringLiteral("dtpMonth"));
    ASSERT_NE(month, nullptr);
    // The field starts on the month of the start date.
    EXPECT_EQ(month->text(), QStringLiteral("200903"));
    const QAbstractItemModel* list = screen->findChild<QTableView*>(QStringLiteral("grdMonth"))->model();
    // Each case gives the typed text, the expected row count and the refusal message, which is
    // empty when the query must go through. 200913 has no thirteenth month and an empty field is
    // no month, so both of those are refused.
    const struct {
        const char* typed;
        int rows;
        const char* refusal;
    } cases[] = {{"2009-01", 1, ""}, {"200901", 1, ""}, {"200902", 0, ""}, {"200913", 0, "납부월을 바른 년월(YYYYMM)로 입력하세요."},
                 {"", 0, "납부월을 바른 년월(YYYYMM)로 입력하세요."}};
    for (const auto& c : cases) {
        month->clear();
        // Clearing the shown messages makes last() refer to this click only. When nothing is
        // shown, the comparison uses an empty string, which equals an empty refusal.
        shown.clear();
        QTest::keyClicks(month, QLatin1String(c.typed));
        click(screen, "btnQuery");
        EXPECT_EQ(shown.isEmpty() ? QString() : shown.last().text, QString::fromUtf8(c.refusal)) << c.typed;
        // Row counts are checked only for months that were accepted.
        if (!*c.refusal)
            EXPECT_EQ(list->rowCount(), c.rows) << c.typed;
    }
    // The loop's last case leaves the field empty, so typing here yields exactly 200901.
    QTest::keyClicks(month, QStringLiteral("200901"));
    click(screen, "btnQuery");
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->index(0, 0).data().toString(), QStringLiteral("200801002"));
}

TEST_F(FeeStatusPagesTest, TheUnpaidPageListsTicksIssuesAndWritesTheNoticeFile)
{
    FeeScreen* screen = openPage({QStringLiteral("수련비"), QStringLiteral("미납현황/납부통지서")});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currentPage(), FeeScreen::UnpaidPage);
    // The unpaid page enables query, issue and make-data, and nothing else.
    EXPECT_EQ(live(screen), (QStringList{"btnQuery", "btnIssue", "btnMakeData"}));

    click(screen, "btnMakeData");   // nothing looked up yet
    // Making the file before any lookup only prompts for one.
    EXPECT_EQ(texts().last(), QStringLiteral("자료를 조회하세요."));

    // Choosing this option makes column 6 list the owed months themselves.
    screen->findChild<QRadioButton*>(QStringLiteral("rdoMonths2"))->setChecked(true);   // 미납월
    click(screen, "btnQuery");
    auto* list = screen->findChild<Kit::TickedList*>(QStringLiteral("lstUnpaid"));
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // Row 0 is 200811001, which owes every month from November 2008, its joining month, through
    // March 2009.
    EXPECT_EQ(list->topLevelItem(0)->text(6), QStringLiteral(" 11 12 1 2 3"));
    // After a lookup every listed member is ticked, in list order.
    EXPECT_EQ(list->tickedKeys(), (QStringList{"200811001", "200801002"}));
    // Worked total: 200801002 owes January 2008 to March 2009, which is 15 months less the two
    // paid, so 13. Adding 200811001's 5 gives 18 months × 80000 = 1,440,000.
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("lblTotalOwed"))->text(), QStringLiteral("총미납금액: 1,440,000 원"));   // 5 + 13 months

    // Issuing writes one Print row for each ticked member. The test reads only the rows with seqno
    // under 100000, ordered by seqno.
    click(screen, "btnIssue");
    EXPECT_EQ(data.column(QStringLiteral("SELECT 회원번호 FROM Print WHERE seqno < 100000 ORDER BY seqno")),
              (QStringList{"200811001", "200801002"}));

    click(screen, "btnMakeData");
    // The notice file is expected at this path under the data folder, and the message names it
    // with native separators.
    const QString file = QDir(data.folder()).filePath(QStringLiteral("인터넷통보자료/납부통지서/납부통지서.txt"));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(texts().last(), QDir::toNativeSeparators(file) + QStringLiteral(" 파일이 생성되었습니다."));
}

TEST_F(FeeStatusPagesTest, TheLetterBoxLoadsAndStoresTheChosenLetter)
{
    FeeScreen* screen = openPage({QStringLiteral("수련비"), QStringLiteral("미납현황/납부통지서")});
    ASSERT_NE(screen, nullptr);
    auto* box = screen->findChild<QPlainTextEdit*>(QStringLiteral("memLetter"));
    screen->findChild<QRadioButton*>(QStringLiteral("rdoLetter2"))->click();   // 전체공지
    box->setPlainText(QStringLiteral("이번 달 승급심사가 있습니다."));
    // Storing writes the box's text to the 단체 column of T_가정통신문, which is the column checked for
    // the 전체공지 letter.
    click(screen, "btnStoreLetter");
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 단체 FROM T_가정통신문")).toString(), QStringLiteral("이번 달 승급심사가 있습니다."));
    // Switching letters loads that letter's stored text. Nothing was stored for 개인개별공지, so the box
    // empties.
    screen->findChild<QRadioButton*>(QStringLiteral("rdoLetter3"))->click();   // 개인개별공지
    EXPECT_TRUE(box->toPlainText().isEmpty());
    // Switching back reloads the stored text rather than keeping the box's last contents.
    screen->findChild<QRadioButton*>(QStringLiteral("rdoLetter2"))->click();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("이번 달 승급심사가 있습니다."));
}

}
