/*
 * Checks the exam and fitness tabs of the personal card. It covers how rows are ordered and shown,
 * how evaluation notes reach screen readers and export, how edits on both tabs survive tab
 * switches and are saved by one OK, and how duplicate dates are refused. The fitness tab also has
 * four fixed lines, read through fitnessLine(): the earliest test, the change since it, the dojang
 * line and the norm line from T_문체부. The fixture seeds three members, two exams, five tests and
 * one norm row, and starts the window on 2009-03-10, the date new rows take.
 */
#include "members/ui/CardRecordPage.h"
#include "members/ui/PersonalCard.h"
#include "kit/Export.h"
#include "kit/Grid.h"
#include "kit/TableModel.h"
#include "app/ScreenOpener.h"
#include "support/MainWindowTest.h"

#include <QAccessible>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kHong = QStringLiteral("200901001");   // boy born 2001: a norm row, two exams, three tests
const QString kLee = QStringLiteral("200901002");    // girl born 2002: no norm row, one test
const QString kKim = QStringLiteral("200901003");    // no birth date

class PersonalCardExamFitnessTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // kKim's birth date is NULL, so he gets no dojang line and no norm line.
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 주민등록번호, 생년월일, 성별, 입관일) VALUES "
                                 "('200901001', '홍길동', '010203-3123456', '2001-02-03', '남', '2008-01-05'),"
                                 "('200901002', '이몽룡', '020304-4123456', '2002-03-04', '여', '2008-01-06'),"
                                 "('200901003', '김무생', '030405-3123456', NULL, '남', '2008-01-07')"));
        // The dojang exam carries 1899-12-30 as its exam date, which the exam tab shows empty.
        // Grade codes '02' and '11' show as 9급 and 1품.
        data.exec(QStringLiteral(
            "INSERT INTO T_심사 (회원번호, 승급일자, 심사명, 심사구분, 단증번호, 심사일자, 급품코드, E1, 평균, 심사결과평가내용) VALUES "
            "('200901001', '2008-06-20', 4, '체육관', NULL, '1899-12-30', '02', 80, 80, '발차기가 힘참'),"
            "('200901001', '2009-02-20', 4, '국기원', NULL, '2009-02-14', '11', 90, 90, '품새가 정확함')"));
        // kHong's 2008-09-01 height of 133.25 shows that one decimal is displayed while the stored
        // value is kept.
        data.exec(QStringLiteral("INSERT INTO T_체력측정 (회원번호, 측정일자, A01, A02, 비만도) VALUES "
                                 "('200901001', '2008-03-01', 130.0, 30.0, 111.1), ('200901001', '2008-09-01', 133.25, 31.0, 109.0),"
                                 "('200901001', '2009-03-01', 136.5, 33.5, 102.3), ('200901002', '2009-02-01', 128.0, 27.0, 117.0),"
                                 "('200901003', '2009-02-01', 120.0, 22.0, 110.0)"));
        // The one norm row is for age 9: kHong counts 2009 − 2001 + 1 = 9 and matches, while kLee,
        // counted as 8, finds none.
        data.exec(QStringLiteral("INSERT INTO T_문체부 (연령, 구분, A01, A02, A13) VALUES (9, '1', 132.4, 30.1, 100.7)"));
        start(QDate(2009, 3, 10));
    }
    // qobject_cast yields nullptr when no PersonalCard is open.
    PersonalCard* card() { return qobject_cast<PersonalCard*>(main->opener().instance(QStringLiteral("PersonalCard"))); }
    // Opening with 회원번호 on an open card switches that card to the member, so a pointer taken
    // earlier still refers to the same screen.
    PersonalCard* showOnCard(const QString& number)
    {
        main->opener().open(CommandMap::screen(QStringLiteral("PersonalCard")), {{QStringLiteral("회원번호"), number}});
        return card();
    }
    void click(PersonalCard* s, const char* name)
    {
        auto* button = s->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_TRUE(button && button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QStringList shownColumn(CardRecordPage* page, int column)
    {
        QStringList texts;
        for (int row = 0; row < page->model()->rowCount(); ++row)
            texts << page->model()->index(row, column).data().toString();
        return texts;
    }
    // One fixed line of the fitness tab: its caption or date, height, weight and obesity.
    QString fitnessLine(PersonalCard* s, int line)
    {
        auto* grid = s->findChild<Kit::Grid*>(line == 0 ? QStringLiteral("grdFitnessFirst") : QStringLiteral("grdFitnessLines"));
        QAbstractItemModel* model = grid->model();
        // Empty cells leave empty fields, so a blank norm line reads "문 체 부|||".
        return QStringList({model->index(line, 0).data().toString(), model->index(line, 1).data().toString(),
                            model->index(line, 2).data().toString(), model->index(line, 13).data().toString()})
            .join(QLatin1Char('|'));
    }
    QStringList storedExams()
    {
        // A NULL certificate number becomes '', so the string ends with a space when none is set.
        return data.column(QStringLiteral("SELECT 승급일자 || ' ' || 심사일자 || ' ' || COALESCE(단증번호, '') FROM T_심사 ORDER BY 승급일자"));
    }
};

TEST_F(PersonalCardExamFitnessTest, TheExamTabShowsTheHighestGradeFirstWithTheZeroDateEmptyAndTheEvaluation)
{
    showOnCard(kHong);
    menuEntry({QStringLiteral("개인관리"), QStringLiteral("심사결과")})->trigger();
    PersonalCard* screen = card();
    EXPECT_EQ(screen->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->currentIndex(), PersonalCard::Exams);
    CardRecordPage* page = screen->recordPage(PersonalCard::Exams);
    // Highest grade first: the 1품 exam (code '11') comes above the 9급 one (code '02').
    EXPECT_EQ(shownColumn(page, 1), QStringList({QStringLiteral("1품"), QStringLiteral("9급")}));
    // The 1899-12-30 exam date is shown empty.
    EXPECT_EQ(shownColumn(page, 5), QStringList({QStringLiteral("2009-02-14"), QString()}));
    EXPECT_EQ(page->model()->headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("품새"));
    // Each row's evaluation is its own second line: read with any of its
    // cells by a screen reader, and exported with the rows.
    Kit::Grid* grid = page->grid();
    // The hidden note column is drawn as a second line instead, so each row is at least 22 pixels
    // plus one font line high.
    EXPECT_TRUE(grid->isColumnHidden(grid->noteColumn()));
    for (int row = 0; row < 2; ++row)
        EXPECT_GE(grid->rowHeight(row), 22 + grid->fontMetrics().height()) << row;
    QAccessibleTableInterface* cells = QAccessible::queryAccessibleInterface(grid)->tableInterface();
    // Row 0 is the 1품 exam and row 1 the dojang exam; any cell of a row carries that row's note as
    // its description.
    EXPECT_EQ(cells->cellAt(0, 0)->text(QAccessible::Description), QStringLiteral("품새가 정확함"));
    EXPECT_EQ(cells->cellAt(1, 6)->text(QAccessible::Description), QStringLiteral("발차기가 힘참"));
    // Export adds the hidden note column as its last header and value.
    EXPECT_EQ(Kit::tableOf(*grid).headers.last(), QStringLiteral("심사결과평가내용"));
    EXPECT_EQ(Kit::tableOf(*grid).rows[1].last().toString(), QStringLiteral("발차기가 힘참"));

    // Exams cannot be added: the add button is hidden, and it stays disabled once editing starts.
    EXPECT_TRUE(page->button(QStringLiteral("추가"))->isHidden());
    click(screen, "btnEdit");
    EXPECT_FALSE(page->button(QStringLiteral("추가"))->isEnabled());
    EXPECT_TRUE(page->button(QStringLiteral("삭제"))->isEnabled());
    EXPECT_TRUE(page->button(QStringLiteral("취소"))->isEnabled());
}

TEST_F(PersonalCardExamFitnessTest, ExamChangesSurviveTabSwitchingAndAreSavedWithTheTestsInOneOk)
{
    PersonalCard* screen = showOnCard(kHong);
    auto* tabs = screen->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    tabs->setCurrentIndex(PersonalCard::Exams);
    CardRecordPage* exams = screen->recordPage(PersonalCard::Exams);
    click(screen, "btnEdit");
    // The certificate number of the Kukkiwon exam, the dojang exam re-dated and its empty exam date typed over empty.
    ASSERT_TRUE(exams->model()->setData(exams->model()->index(0, 3), QStringLiteral("P-1234"), Qt::EditRole));
    ASSERT_TRUE(exams->model()->setData(exams->model()->index(1, 4), QStringLiteral("2008-06-27"), Qt::EditRole));
    // "    -  -  " is the empty text of a date field. Typed over an exam date that already shows
    // empty, it leaves 1899-12-30 in place.
    ASSERT_TRUE(exams->model()->setData(exams->model()->index(1, 5), QStringLiteral("    -  -  "), Qt::EditRole));
    tabs->setCurrentIndex(PersonalCard::Fitness);
    CardRecordPage* tests = screen->recordPage(PersonalCard::Fitness);
    tests->grid()->setCurrentIndex(tests->model()->index(2, 0));   // the earliest test
    click(screen, "btnFitnessDelete");
    // The exam edits made before switching to the fitness tab are still on the page.
    tabs->setCurrentIndex(PersonalCard::Exams);
    EXPECT_EQ(shownColumn(exams, 3), QStringList({QStringLiteral("P-1234"), QString()}));
    EXPECT_EQ(shownColumn(exams, 4), QStringList({QStringLiteral("2009-02-20"), QStringLiteral("2008-06-27")}));

    // One OK writes the exam changes and the fitness deletion together.
    click(screen, "btnOk");
    EXPECT_FALSE(screen->isEditing());
    // Rows are ordered by 승급일자: first the re-dated dojang exam with its exam date kept, then the
    // Kukkiwon exam with its new number.
    EXPECT_EQ(storedExams(), QStringList({QStringLiteral("2008-06-27 1899-12-30 "), QStringLiteral("2009-02-20 2009-02-14 P-1234")}));
    EXPECT_EQ(data.column(QStringLiteral("SELECT 측정일자 FROM T_체력측정 WHERE 회원번호 = '200901001' ORDER BY 1")),
              QStringList({QStringLiteral("2008-09-01"), QStringLiteral("2009-03-01")}));
    // The lines follow what was saved: the earliest test is now September's.
    tabs->setCurrentIndex(PersonalCard::Fitness);
    // After the save, the earliest line is rebuilt from the remaining tests, with 133.25 shown as
    // 133.3.
    EXPECT_EQ(fitnessLine(screen, 0), QStringLiteral("2008-09-01|133.3|31.0|109.0"));
}

TEST_F(PersonalCardExamFitnessTest, ExamDeleteAndCancelAndADoubledPromotionDate)
{
    PersonalCard* screen = showOnCard(kHong);
    screen->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(PersonalCard::Exams);
    CardRecordPage* page = screen->recordPage(PersonalCard::Exams);
    click(screen, "btnEdit");
    page->grid()->setCurrentIndex(page->model()->index(0, 0));
    // The grid's row 0 is the 1품 exam; its deletion stays pending until OK.
    click(screen, "btnExamDelete");
    EXPECT_EQ(page->model()->rowCount(), 1);
    // The tab's own cancel brings the deleted row back.
    click(screen, "btnExamCancel");
    EXPECT_EQ(page->model()->rowCount(), 2);

    // Giving the dojang exam 2009-02-20, the 1품 exam's promotion date, makes OK refuse while the
    // edit stays open.
    ASSERT_TRUE(page->model()->setData(page->model()->index(1, 4), QStringLiteral("2009-02-20"), Qt::EditRole));
    click(screen, "btnOk");
    EXPECT_EQ(texts().last(), QStringLiteral("2009-02-20에는 이미 승급한 심사가 있습니다."));
    EXPECT_TRUE(screen->isEditing());
    // Deleting the clashing row lets the same OK go through, leaving only the re-dated dojang
    // exam.
    page->grid()->setCurrentIndex(page->model()->index(0, 0));
    click(screen, "btnExamDelete");
    click(screen, "btnOk");
    EXPECT_FALSE(screen->isEditing());
    EXPECT_EQ(storedExams(), QStringList{QStringLiteral("2009-02-20 1899-12-30 ")});
}

TEST_F(PersonalCardExamFitnessTest, FitnessLinesAreBlankWhereTheMemberHasNothingNeverThePreviousMembers)
{
    struct Case {
        QString member;
        QStringList lines;   // earliest, change, dojang, norm: caption|height|weight|obesity
    };
    // kHong's change line is latest minus earliest: 136.5 − 130.0 = 6.5, 33.5 − 30.0 = 3.5 and
    // 102.3 − 111.1 = −8.8. With a single test every change is 0.0. kHong is shown again after
    // kLee, and kKim after kHong, so no line can keep the previous member's values.
    const Case cases[] = {
        {kHong,
         {QStringLiteral("2008-03-01|130.0|30.0|111.1"), QStringLiteral("증     감|6.5|3.5|-8.8"),
          QStringLiteral("체 육 관|136.5|33.5|102.3"), QStringLiteral("문 체 부|132.4|30.1|100.7")}},
        // One test, no norm row for a girl of 8: the norm line is blank after 홍's.
        {kLee,
         {QStringLiteral("2009-02-01|128.0|27.0|117.0"), QStringLiteral("증     감|0.0|0.0|0.0"),
          QStringLiteral("체 육 관|128.0|27.0|117.0"), QStringLiteral("문 체 부|||")}},
        {kHong,
         {QStringLiteral("2008-03-01|130.0|30.0|111.1"), QStringLiteral("증     감|6.5|3.5|-8.8"),
          QStringLiteral("체 육 관|136.5|33.5|102.3"), QStringLiteral("문 체 부|132.4|30.1|100.7")}},
        // No birth date: no peers, no norm.
        {kKim,
         {QStringLiteral("2009-02-01|120.0|22.0|110.0"), QStringLiteral("증     감|0.0|0.0|0.0"), QStringLiteral("체 육 관|||"),
          QStringLiteral("문 체 부|||")}},
    };
    // The card is opened once; each showOnCard() below switches the same screen, and its tab stays
    // on Fitness.
    PersonalCard* screen = showOnCard(kHong);
    screen->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(PersonalCard::Fitness);
    for (const Case& c : cases) {
        // Failures carry the member number.
        SCOPED_TRACE(c.member.toStdString());
        showOnCard(c.member);
        QStringList lines;
        for (int line = 0; line < 4; ++line)
            lines << fitnessLine(screen, line);
        EXPECT_EQ(lines, c.lines);
    }
    // With kLee's only test deleted, the earliest line is blank and the change line keeps only its
    // caption.
    data.exec(QStringLiteral("DELETE FROM T_체력측정 WHERE 회원번호 = '200901002'"));
    showOnCard(kLee);
    EXPECT_EQ(fitnessLine(screen, 0), QStringLiteral("|||"));
    EXPECT_EQ(fitnessLine(screen, 1), QStringLiteral("증     감|||"));
}

TEST_F(PersonalCardExamFitnessTest, ANewTestIsDatedTodayItsObesityFollowsAndShownValuesAreNeverRounded)
{
    PersonalCard* screen = showOnCard(kHong);
    screen->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(PersonalCard::Fitness);
    CardRecordPage* page = screen->recordPage(PersonalCard::Fitness);
    // Tests are listed latest first.
    EXPECT_EQ(shownColumn(page, 0), QStringList({QStringLiteral("2009-03-01"), QStringLiteral("2008-09-01"), QStringLiteral("2008-03-01")}));
    click(screen, "btnEdit");
    // 133.25 shows as 133.3; leaving its cell as shown keeps it.
    ASSERT_TRUE(page->model()->setData(page->model()->index(1, 1), QStringLiteral("133.3"), Qt::EditRole));
    // A new test is appended as the fourth row, dated today, with the cursor on its height column.
    click(screen, "btnFitnessAdd");
    ASSERT_EQ(page->model()->rowCount(), 4);
    EXPECT_EQ(page->grid()->currentIndex().column(), 1);
    ASSERT_TRUE(page->model()->setData(page->model()->index(3, 1), QStringLiteral("140"), Qt::EditRole));
    ASSERT_TRUE(page->model()->setData(page->model()->index(3, 2), QStringLiteral("36"), Qt::EditRole));
    // Obesity is filled in from the typed height 140 and weight 36, giving 100.0.
    EXPECT_EQ(page->model()->index(3, 13).data().toString(), QStringLiteral("100.0"));
    click(screen, "btnFitnessAdd");
    // A second add on the same day is refused because the new row already holds 2009-03-10.
    EXPECT_EQ(texts().last(), QStringLiteral("2009-03-10의 측정 자료가 이미 있습니다."));
    EXPECT_EQ(page->model()->rowCount(), 4);
    click(screen, "btnOk");
    // A03 is never set, so it reads 'NULL'; the typed 140 and 36 are stored as 140.0 and 36.0.
    EXPECT_EQ(data.column(QStringLiteral("SELECT 측정일자 || ' ' || A01 || ' ' || A02 || ' ' || COALESCE(A03, 'NULL') || ' ' || 비만도 "
                                         "FROM T_체력측정 WHERE 회원번호 = '200901001' ORDER BY 측정일자")),
              QStringList({QStringLiteral("2008-03-01 130.0 30.0 NULL 111.1"), QStringLiteral("2008-09-01 133.25 31.0 NULL 109.0"),
                           QStringLiteral("2009-03-01 136.5 33.5 NULL 102.3"), QStringLiteral("2009-03-10 140.0 36.0 NULL 100.0")}));
}

}
