/*
 * Checks the fee tab of the personal card. The head fields come from the member row. The grid
 * lists the payments of the year chosen in cboFeeYear, latest month first, and a summary row has
 * one label per month, marked "V" where paid. While editing, stored payments allow only their
 * remark and new rows are typed whole. OK writes each new payment together with a cash-book line
 * carrying the same remark, while a delete is written as soon as its question is accepted. The
 * fixture seeds payments for 200812, 200901 and 200902 with their cash lines, closes 200901, and
 * starts on 2009-03-10.
 */
#include "members/ui/CardRecordPage.h"
#include "members/ui/PersonalCard.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/TableModel.h"
#include "app/ScreenOpener.h"
#include "app/MainWindow.h"
#include "support/MainWindowTest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kHong = QStringLiteral("200901001");   // monthly fee 100,000; January (closed) and February paid

class PersonalCardFeesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // 납부일자 here is a day of the month, shown as 5 in edtPayDay.
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 주민등록번호, 생년월일, 입관일, 납부일자, 수련비, 납부은행) VALUES "
                                 "('200901001', '홍길동', '010203-3123456', '2001-02-03', '2008-11-05', '5', 100000, '국민')"));
        data.exec(QStringLiteral("INSERT INTO T_수련비납부 (회원번호, 년월분, 순번, 납부일자, 납부액, 비고) VALUES "
                                 "('200901001', '200812', 1, '2008-12-05', 100000, NULL),"
                                 "('200901001', '200901', 1, '2009-01-05', 100000, NULL),"
                                 "('200901001', '200902', 1, '2009-02-03', 100000, NULL)"));
        // Each cash line carries the same 수련비순번, and a new payment's line gets it too.
        data.exec(QStringLiteral("INSERT INTO T_금전출납 (일자, 순번, 대항목, 소항목, 입금액, 출금액, 수련비순번) VALUES "
                                 "('2008-12-05', 1, '수련비', '홍길동', 100000, 0, '200901001-0001'),"
                                 "('2009-01-05', 1, '수련비', '홍길동', 100000, 0, '200901001-0001'),"
                                 "('2009-02-03', 1, '수련비', '홍길동', 100000, 0, '200901001-0001')"));
        data.exec(QStringLiteral("INSERT INTO T_금전출납마감 (마감연월, 마감여부) VALUES ('200901', '1')"));
        start(QDate(2009, 3, 10));
    }
    // Sets `page`, which cells(), editable(), typeInto() and select() read, so each test calls
    // this first.
    PersonalCard* openFeeTab()
    {
        main->opener().open(CommandMap::screen(QStringLiteral("PersonalCard")), {{QStringLiteral("회원번호"), kHong}});
        menuEntry({QStringLiteral("개인관리"), QStringLiteral("수련비납부")})->trigger();
        auto* screen = qobject_cast<PersonalCard*>(main->opener().instance(QStringLiteral("PersonalCard")));
        page = screen->recordPage(PersonalCard::Fees);
        return screen;
    }
    template <class W = QLabel>
    W* field(PersonalCard* s, const char* name) { return s->findChild<W*>(QLatin1String(name)); }
    void click(PersonalCard* s, const char* name)
    {
        auto* button = s->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_TRUE(button && button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QStringList cells(int column)
    {
        QStringList texts;
        for (int row = 0; row < page->model()->rowCount(); ++row)
            texts << page->model()->index(row, column).data().toString();
        return texts;
    }
    bool editable(int row, int column) { return page->model()->flags(page->model()->index(row, column)) & Qt::ItemIsEditable; }
    void typeInto(int row, int column, const QString& text)
    {
        ASSERT_TRUE(page->model()->setData(page->model()->index(row, column), text, Qt::EditRole));
    }
    void select(int row) { page->grid()->setCurrentIndex(page->model()->index(row, 0)); }
    // Index 0 is the year label and indexes 1 to 12 are the months, so summary(s)[3] is March.
    QStringList summary(PersonalCard* s)
    {
        QStringList cells{field(s, "lblFeeYear")->text()};
        for (int m = 1; m <= 12; ++m)
            cells << s->findChild<QLabel*>(QStringLiteral("lblFee%1").arg(m))->text();
        return cells;
    }
    QStringList payments()
    {
        // A NULL remark reads '-', which keeps it apart from an empty one.
        return data.column(QStringLiteral("SELECT 년월분 || ' ' || 납부일자 || ' ' || 납부액 || ' ' || COALESCE(비고, '-') "
                                          "FROM T_수련비납부 ORDER BY 년월분"));
    }
    QStringList cashLines()
    {
        return data.column(QStringLiteral("SELECT 일자 || '/' || 순번 || '/' || 수련비순번 || '/' || 입금액 || '/' || COALESCE(적요, '-') "
                                          "FROM T_금전출납 ORDER BY 일자, 순번"));
    }
    CardRecordPage* page = nullptr;
};

TEST_F(PersonalCardFeesTest, TheMenuShowsTheFeeTabWithItsHeadTheYearsPaymentsAndItsSummary)
{
    PersonalCard* screen = openFeeTab();
    EXPECT_EQ(field<QTabWidget>(screen, "PageControl1")->currentIndex(), PersonalCard::Fees);
    EXPECT_EQ(field<Kit::NumberField>(screen, "edtFee")->value(), 100000);
    EXPECT_EQ(field<Kit::NumberField>(screen, "edtPayDay")->value(), 5);
    EXPECT_EQ(field<QLineEdit>(screen, "edtBank")->text(), QStringLiteral("국민"));
    // Only 2009 rows are listed, latest month first.
    EXPECT_EQ(cells(0), QStringList({QStringLiteral("200902"), QStringLiteral("200901")}));
    EXPECT_EQ(cells(2), QStringList({QStringLiteral("100,000"), QStringLiteral("100,000")}));
    // January and February are marked; every other month is blank.
    EXPECT_EQ(summary(screen), QStringList({QStringLiteral("2009 년"), QStringLiteral("V"), QStringLiteral("V"), "", "", "", "", "", "",
                                            "", "", "", ""}));

    // Index 0 of the year list is 2008 and index 1 is 2009.
    field<QComboBox>(screen, "cboFeeYear")->setCurrentIndex(0);
    EXPECT_EQ(cells(0), QStringList{QStringLiteral("200812")});
    EXPECT_EQ(summary(screen).first(), QStringLiteral("2008 년"));
    EXPECT_EQ(summary(screen).last(), QStringLiteral("V"));
    field<QComboBox>(screen, "cboFeeYear")->setCurrentIndex(1);

    // A stored payment changes only its remark; a new one is typed whole.
    click(screen, "btnEdit");
    // The year cannot be changed while editing.
    EXPECT_FALSE(field<QComboBox>(screen, "cboFeeYear")->isEnabled());
    for (int column : {0, 1, 2})
        EXPECT_FALSE(editable(0, column)) << column;
    EXPECT_TRUE(editable(0, 3));
    click(screen, "btnFeeAdd");
    // The new row is appended last: month 200903, dated today, priced at the member's fee.
    EXPECT_EQ(cells(0).last(), QStringLiteral("200903"));
    EXPECT_EQ(cells(1).last(), QStringLiteral("2009-03-10"));
    EXPECT_EQ(cells(2).last(), QStringLiteral("100,000"));
    for (int column : {0, 1, 2, 3})
        EXPECT_TRUE(editable(2, column)) << column;
}

// The way the card is used at the desk: a fee row and a note, one OK.
TEST_F(PersonalCardFeesTest, OkWritesTheNewPaymentWithItsCashLineAndKeepsRowsAcrossTabs)
{
    PersonalCard* screen = openFeeTab();
    auto* tabs = field<QTabWidget>(screen, "PageControl1");
    click(screen, "btnEdit");
    click(screen, "btnFeeAdd");
    // Row 2 is the pending new payment.
    typeInto(2, 3, QStringLiteral("현금"));
    // Adding a request on another tab must not lose the pending fee row.
    tabs->setCurrentIndex(PersonalCard::Suggestions);
    click(screen, "btnRequireAdd");
    tabs->setCurrentIndex(PersonalCard::Fees);
    EXPECT_EQ(cells(3).last(), QStringLiteral("현금"));
    click(screen, "btnOk");
    EXPECT_FALSE(screen->isEditing());
    EXPECT_EQ(payments().last(), QStringLiteral("200903 2009-03-10 100000 현금"));
    // The cash line is dated like the payment and numbered 1 for that day, and its 적요 takes the
    // remark.
    EXPECT_EQ(cashLines().last(), QStringLiteral("2009-03-10/1/200901001-0001/100000/현금"));
    EXPECT_EQ(data.count(QStringLiteral("T_건의사항")), 1);
    // March is marked once the payment is saved.
    EXPECT_EQ(summary(screen)[3], QStringLiteral("V"));
    EXPECT_EQ(cells(0), QStringList({QStringLiteral("200903"), QStringLiteral("200902"), QStringLiteral("200901")}));
}

TEST_F(PersonalCardFeesTest, DeleteWritesAtOnceAfterItsQuestionAndLeavesThePendingRowPending)
{
    PersonalCard* screen = openFeeTab();
    click(screen, "btnEdit");
    click(screen, "btnFeeAdd");
    // The pending row's month becomes 200904, so the test can show it outlives the delete.
    typeInto(2, 0, QStringLiteral("200904"));
    select(1);   // January, a closed month: refused without a question
    click(screen, "btnFeeDelete");
    // A closed month is refused with one error and no question.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.last().caption, QStringLiteral("오류"));
    EXPECT_EQ(shown.last().text, QStringLiteral("마감된 자료는 삭제 할 수 없습니다.\n\n마감취소후 작업하세요."));

    select(0);   // February
    // Cancel on the delete question writes nothing.
    answer = QMessageBox::Cancel;
    click(screen, "btnFeeDelete");
    EXPECT_EQ(shown.last().caption, QStringLiteral("삭제확인"));
    EXPECT_EQ(payments().size(), 3);
    answer = QMessageBox::Ok;
    click(screen, "btnFeeDelete");
    // February's payment and its cash line are removed at once, without OK.
    EXPECT_EQ(payments(), QStringList({QStringLiteral("200812 2008-12-05 100000 -"), QStringLiteral("200901 2009-01-05 100000 -")}));
    EXPECT_EQ(cashLines().size(), 2);
    // The pending row stays, after the stored January row.
    EXPECT_EQ(cells(0), QStringList({QStringLiteral("200901"), QStringLiteral("200904")}));
    EXPECT_EQ(summary(screen)[2], QString());
    // The edit stays open after a delete.
    EXPECT_TRUE(screen->isEditing());

    click(screen, "btnOk");
    EXPECT_EQ(payments().last(), QStringLiteral("200904 2009-03-10 100000 "));   // saved without a remark: ''
    EXPECT_EQ(cashLines().last(), QStringLiteral("2009-03-10/1/200901001-0001/100000/"));
}

TEST_F(PersonalCardFeesTest, ACancelledEditKeepsTheDeletionAndDropsTheNewRow)
{
    PersonalCard* screen = openFeeTab();
    click(screen, "btnEdit");
    click(screen, "btnFeeAdd");
    select(0);
    // answer is left as set up, so February is deleted at once.
    click(screen, "btnFeeDelete");
    // Cancel drops the unsaved new row but cannot bring back the deletion already written.
    click(screen, "btnCancel");
    EXPECT_EQ(cells(0), QStringList{QStringLiteral("200901")});
    EXPECT_EQ(payments().size(), 2);
}

TEST_F(PersonalCardFeesTest, OkRefusesASecondPaymentOfAMonthOrOneInAClosedMonthBeforeWriting)
{
    // A month already paid is refused even when it lies outside the year shown, as 200812 does. A
    // payment date inside closed January is refused whatever month it pays.
    const struct {
        const char* month;
        const char* day;
        const char* message;
    } cases[] = {
        {"200902", "2009-03-10", "2009-02 년월분은 이미 납부되어 있습니다."},
        {"200812", "2009-03-10", "2008-12 년월분은 이미 납부되어 있습니다."},
        {"200905", "2009-01-20", "납부일자는 마감월 이후 이어야 합니다.\n2009-01 월 이후로 입력하세요."},
    };
    PersonalCard* screen = openFeeTab();
    click(screen, "btnEdit");
    // The bank change shows that a refused OK writes no part of the card.
    field<QLineEdit>(screen, "edtBank")->setText(QStringLiteral("우리"));
    click(screen, "btnFeeAdd");
    for (const auto& c : cases) {
        typeInto(2, 0, QLatin1String(c.month));
        typeInto(2, 1, QLatin1String(c.day));
        click(screen, "btnOk");
        EXPECT_EQ(shown.last().text, QString::fromUtf8(c.message)) << c.month;
        EXPECT_TRUE(screen->isEditing()) << c.month;
        // The refused row becomes the current row.
        EXPECT_EQ(page->grid()->currentIndex().row(), 2) << c.month;
    }
    EXPECT_EQ(payments().size(), 3);
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 납부은행 FROM T_회원")).toString(), QStringLiteral("국민"));

    // The empty date text gets its own refusal.
    typeInto(2, 1, QStringLiteral("    -  -  "));
    click(screen, "btnOk");
    EXPECT_EQ(shown.last().text, QStringLiteral("납부일자를 입력하세요."));
    EXPECT_EQ(payments().size(), 3);
}

}
