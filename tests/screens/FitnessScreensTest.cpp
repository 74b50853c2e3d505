/*
 * Drives the fitness screens from the main window's menus: the entry and look-up screen with its
 * graph page, the norms settings and the evaluation texts. SetUp seeds two members, two tests of
 * 가람 on 2008-03-01 and 2008-09-01 and no test of 나래, then starts the clock on 2009-03-10. The
 * helpers find an open screen by class name through the opener, click only buttons that exist and
 * are enabled, and read or edit the entry grid through its model. stored() turns each T_체력측정 row
 * into one line of text, so whole tables can be compared as lists.
 */
#include "fitness/ui/FitnessScreen.h"
#include "fitness/ui/FitnessEvaluationTextsScreen.h"
#include "fitness/ui/FitnessNormsScreen.h"
#include "kit/TableModel.h"
#include "app/ScreenOpener.h"
#include "support/MainWindowTest.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Top-level menu holding the entry and graph entries.
const QString kMenu = QStringLiteral("체력측정");

class FitnessScreensTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 성별, 부별코드, 입관일, 생년월일) VALUES "
                                 "('200801001', '가람', '남', '03', '2008-01-05', '2001-02-03'), "
                                 "('200801002', '나래', '여', '03', '2008-01-05', '2001-05-06')"));
        // 가람's two tests differ in A01, A02 and A03 but share the 비만도 of 111.1. The later test is
        // the one carried forward.
        data.exec(QStringLiteral("INSERT INTO T_체력측정 (회원번호, 측정일자, A01, A02, A03, 비만도) VALUES "
                                 "('200801001', '2008-09-01', 140, 40, 20, 111.1), ('200801001', '2008-03-01', 135, 35, 15, 111.1)"));
        start(QDate(2009, 3, 10));
    }
    // Returns nullptr when no screen of that class is open or the instance is of another type.
    template <typename T>
    T* screen(const char* name) const
    {
        return qobject_cast<T*>(main->opener().instance(QString::fromUtf8(name)));
    }
    FitnessScreen* bod() const { return screen<FitnessScreen>("FitnessScreen"); }
    // A failed ASSERT here returns only from this helper, so the calling test goes on but is
    // marked failed.
    void click(QWidget* screen, const char* button) const
    {
        auto* found = screen->findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(found, nullptr) << button;
        ASSERT_TRUE(found->isEnabled()) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }
    QString cell(int row, int column) const { return bod()->model()->index(row, column).data().toString(); }
    // Edits go through setData with EditRole, as an editor would. A rejected value fails the
    // expectation and prints the text.
    void type(int row, int column, const QString& text) const
    {
        EXPECT_TRUE(bod()->model()->setData(bod()->model()->index(row, column), text, Qt::EditRole)) << text.toStdString();
    }
    // Each row reads "number date A01/A02 index", with '-' standing for NULL. Rows are sorted so
    // the order is fixed.
    QStringList stored()
    {
        return data.column(QStringLiteral("SELECT 회원번호 || ' ' || 측정일자 || ' ' || COALESCE(A01, '-') || '/' || COALESCE(A02, '-') "
                                          "|| ' ' || COALESCE(비만도, '-') FROM T_체력측정 ORDER BY 1"));
    }
};

TEST_F(FitnessScreensTest, EntryCarriesTheLatestTestForwardAndSavesTheDay)
{
    QAction* entry = menuEntry({kMenu, QStringLiteral("측정결과입력/조회")});
    ASSERT_TRUE(entry && entry->isEnabled());
    entry->trigger();
    ASSERT_NE(bod(), nullptr);
    EXPECT_EQ(bod()->windowTitle(), QStringLiteral("체력측정"));
    // Delete is off on a fresh screen.
    EXPECT_FALSE(bod()->findChild<QPushButton*>(QStringLiteral("btnDelete"))->isEnabled());
    // Column 4 is the first measured item and column 11 is the 1000m run.
    EXPECT_EQ(bod()->model()->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("신장"));
    EXPECT_EQ(bod()->model()->headerData(11, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("1000m"));

    // New fills one row per member, dated today, and each row carries that member's latest stored
    // values.
    click(bod(), "btnNew");
    ASSERT_EQ(bod()->model()->rowCount(), 2);
    EXPECT_EQ(bod()->findChild<QLabel*>(QStringLiteral("lblFound"))->text(), QStringLiteral("검색인원 : 2"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("가람"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("2009-03-10"));
    // 140.0 comes from the 2008-09-01 test, the later of 가람's two.
    EXPECT_EQ(cell(0, 4), QStringLiteral("140.0"));
    EXPECT_EQ(cell(1, 4), QString());   // never tested: nothing made up

    // A height changed alone works the index out again; a word is no value.
    type(0, 4, QStringLiteral("150"));
    // A height of 150 with the carried values gives an index of 88.9, down from 111.1 at a height
    // of 140.
    EXPECT_EQ(cell(0, 16), QStringLiteral("88.9"));
    // Text that is not a number is refused by setData.
    EXPECT_FALSE(bod()->model()->setData(bod()->model()->index(0, 5), QStringLiteral("무겁다"), Qt::EditRole));
    click(bod(), "btnOk");
    EXPECT_TRUE(texts().isEmpty()) << texts().join(QLatin1Char('|')).toStdString();
    // The saved row keeps the carried weight of 40.0 next to the new height.
    EXPECT_TRUE(stored().contains(QStringLiteral("200801001 2009-03-10 150.0/40.0 88.9")));
    EXPECT_EQ(stored().size(), 3);   // 나래's empty row is not stored
    EXPECT_FALSE(bod()->findChild<QPushButton*>(QStringLiteral("btnOk"))->isEnabled());
    EXPECT_EQ(bod()->model()->rowCount(), 1);   // the day's tests as stored
}

TEST_F(FitnessScreensTest, AFailedSaveSaysSoAndKeepsTheGrid)
{
    menuEntry({kMenu, QStringLiteral("측정결과입력/조회")})->trigger();
    // This trigger aborts every insert into T_체력측정, so the save fails.
    data.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON T_체력측정 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    click(bod(), "btnNew");
    type(1, 4, QStringLiteral("130.5"));
    click(bod(), "btnOk");
    // Exactly one message appears, the save error. The table keeps its two seeded rows, and the
    // grid keeps the typed height with Ok still enabled.
    ASSERT_EQ(texts().size(), 1);
    EXPECT_EQ(texts().first(), QStringLiteral("저장 에러 입니다."));
    EXPECT_EQ(stored().size(), 2);
    EXPECT_TRUE(bod()->findChild<QPushButton*>(QStringLiteral("btnOk"))->isEnabled());
    EXPECT_EQ(cell(1, 4), QStringLiteral("130.5"));
    // Cancel drops the unsaved rows, leaving an empty grid.
    click(bod(), "btnCancel");
    EXPECT_EQ(bod()->model()->rowCount(), 0);
}

TEST_F(FitnessScreensTest, LookUpPrintsTheResultsAndTheGraphDrawsTheItem)
{
    menuEntry({kMenu, QStringLiteral("측정결과입력/조회")})->trigger();
    auto* from = bod()->findChild<QLineEdit*>(QStringLiteral("inDateFrom"));
    // From 2008-01-01 both seeded tests fall in range, and they come back oldest first.
    from->setText(QStringLiteral("2008-01-01"));
    click(bod(), "btnQuery");
    ASSERT_EQ(bod()->model()->rowCount(), 2);
    EXPECT_EQ(cell(0, 3), QStringLiteral("2008-03-01"));
    // Printing writes one Print row per result, with the title in f40, the name in f03 and the
    // height in f06.
    click(bod(), "btn_Print");
    EXPECT_EQ(data.column(QStringLiteral("SELECT f40 || ':' || f03 || ':' || f06 FROM Print WHERE f40 IS NOT NULL")),
              (QStringList{"체력 측정결과표:가람:135.0", "체력 측정결과표:가람:140.0"}));
    // Report windows are closed by title so they do not outlive the test.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowTitle() == QStringLiteral("체력 측정결과표"))
            window->close();

    // An open screen keeps its page; a new one opens on the entry's page.
    bod()->parentWidget()->close();
    // Running pending deletions lets the closed screen go before the menu entry opens a new one.
    flushDeletes();
    menuEntry({kMenu, QStringLiteral("측정자료그래프출력")})->trigger();
    auto* names = bod()->findChild<QComboBox*>(QStringLiteral("dbcom_name"));
    auto* items = bod()->findChild<QComboBox*>(QStringLiteral("dbcom_set"));
    // On the graph page New is off.
    EXPECT_FALSE(bod()->findChild<QPushButton*>(QStringLiteral("btnNew"))->isEnabled());
    // There are thirteen items to graph, and the names box holds an empty item plus the two
    // members.
    ASSERT_EQ(items->count(), 13);
    ASSERT_EQ(names->count(), 3);   // after the empty item
    names->setCurrentIndex(names->findText(QStringLiteral("가람")));
    // Item 3 is the sit-up graph, titled 윗몸일으키기.
    items->setCurrentIndex(3);
    QChart* chart = bod()->chartView()->chart();
    EXPECT_EQ(chart->title(), QStringLiteral("윗몸일으키기"));
    ASSERT_EQ(chart->series().size(), 1);
    auto* line = qobject_cast<QLineSeries*>(chart->series().first());
    // There is one point per test of 가람, in ascending x. The second point carries 20, the A03
    // value of the later test.
    ASSERT_EQ(line->count(), 2);
    EXPECT_LT(line->at(0).x(), line->at(1).x());
    EXPECT_DOUBLE_EQ(line->at(1).y(), 20.0);
    EXPECT_EQ(line->pen().color(), QColor(Qt::red));
}

TEST_F(FitnessScreensTest, NormsAreConfirmedWithTheirIntervalsOrNotAtAll)
{
    menuEntry({QStringLiteral("환경설정"), QStringLiteral("문체부값설정")})->trigger();
    auto* munche = screen<FitnessNormsScreen>("FitnessNormsScreen");
    ASSERT_NE(munche, nullptr);
    // New opens one empty norm row. Column 0 is the age and columns 1 to 12 are the items.
    click(munche, "btnNew");
    Kit::TableModel* model = munche->model();
    EXPECT_TRUE(model->setData(model->index(0, 0), QStringLiteral("9"), Qt::EditRole));
    for (int column = 1; column <= 12; ++column)
        EXPECT_TRUE(model->setData(model->index(0, column), column == 1 ? QStringLiteral("150") : QStringLiteral("30"), Qt::EditRole));
    // Interval box 4, the one A05's grades use, is emptied so that Ok has a norm without its
    // interval.
    munche->intervalBox(4)->clear();
    click(munche, "btnOk");
    // Ok is refused with one message under the 입력 caption, and nothing is written to T_문체부.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text, QStringLiteral("기준값을 입력하세요."));
    EXPECT_EQ(shown.first().caption, QStringLiteral("입력"));
    EXPECT_EQ(data.count(QStringLiteral("T_문체부")), 0);

    munche->intervalBox(4)->setText(QStringLiteral("2"));
    click(munche, "btnOk");
    // The second Ok adds no message.
    EXPECT_EQ(shown.size(), 1);
    // The row text joins age 9 and 구분 "1", which gives "91".
    EXPECT_EQ(data.column(QStringLiteral("SELECT 연령 || 구분 || ':' || A13 FROM T_문체부")), (QStringList{"91:66.7"}));
    // Grade 1 of A05 is the norm 30 plus five intervals of 2: 30 + 5 × 2 = 40.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT \"1등급\" FROM T_체력등급표 WHERE 체력측정항목코드 = 'A05'")).toDouble(), 40.0);

    // The girls' table is another one.
    munche->findChild<QRadioButton*>(QStringLiteral("rbFemale"))->setChecked(true);
    // Switching to girls shows their table, which holds no row yet.
    EXPECT_EQ(model->rowCount(), 0);
}

// A norm and an interval typed to two decimals reach the rule whole: only the
// rule's own rounding shapes the thresholds (12.3 and 1.2 would give 18.3 …).
TEST_F(FitnessScreensTest, NormsAndIntervalsReachTheRuleAsTyped)
{
    menuEntry({QStringLiteral("환경설정"), QStringLiteral("문체부값설정")})->trigger();
    auto* munche = screen<FitnessNormsScreen>("FitnessNormsScreen");
    ASSERT_NE(munche, nullptr);
    click(munche, "btnNew");
    Kit::TableModel* model = munche->model();
    EXPECT_TRUE(model->setData(model->index(0, 0), QStringLiteral("9"), Qt::EditRole));
    for (int column = 1; column <= 12; ++column)
        EXPECT_TRUE(model->setData(model->index(0, column), column == 5 ? QStringLiteral("12.34") : QStringLiteral("30"), Qt::EditRole));
    EXPECT_EQ(model->index(0, 5).data().toString(), QStringLiteral("12.34"));
    QLineEdit* interval = munche->intervalBox(4);
    interval->clear();
    // Typing key by key checks that the box accepts the second decimal.
    QTest::keyClicks(interval, QStringLiteral("1.26"));
    EXPECT_EQ(interval->text(), QStringLiteral("1.26"));
    click(munche, "btnOk");
    EXPECT_TRUE(texts().isEmpty()) << texts().join(QLatin1Char('|')).toStdString();

    // The norm is stored as typed, not rounded to one place.
    EXPECT_EQ(data.column(QStringLiteral("SELECT A05 FROM T_문체부")), (QStringList{"12.34"}));
    QStringList columns;
    for (int k = 1; k <= 10; ++k)
        columns << QStringLiteral("\"%1등급\"").arg(k);
    // Grade 6 is the norm itself. Going up, each grade adds 1.26 to the grade below as shown and
    // rounds to one place: 12.34 + 1.26 = 13.6, then 13.6 + 1.26 = 14.86 → 14.9, and so on up to
    // 18.8. Going down, 12.34 − 1.26 = 11.08 is kept as 11.0.
    EXPECT_EQ(data.column(QStringLiteral("SELECT %1 FROM T_체력등급표 WHERE 체력측정항목코드 = 'A05'")
                              .arg(columns.join(QStringLiteral(" || '/' || ")))),
              (QStringList{"18.8/17.5/16.2/14.9/13.6/12.34/11.0/9.7/8.4/7.1"}));
}

TEST_F(FitnessScreensTest, EvaluationTextsAreSavedForTheChosenItemAgeAndSex)
{
    // One row of grades for age 9, item A03 and 구분 '0', falling by 2 from 40 to 22.
    data.exec(QStringLiteral("INSERT INTO T_체력등급표 (연령, 체력측정항목코드, 구분, \"1등급\", \"2등급\", \"3등급\", \"4등급\", \"5등급\", \"6등급\", "
                             "\"7등급\", \"8등급\", \"9등급\", \"10등급\") VALUES (9, 'A03', '0', 40, 38, 36, 34, 32, 30, 28, 26, 24, 22)"));
    menuEntry({QStringLiteral("환경설정"), QStringLiteral("체력측정결과평가")})->trigger();
    auto* estimate = screen<FitnessEvaluationTextsScreen>("FitnessEvaluationTextsScreen");
    ASSERT_NE(estimate, nullptr);
    // New with no item chosen is refused with a prompt under the 선택 caption.
    click(estimate, "btnNew");
    ASSERT_EQ(texts(), (QStringList{"측정항목을 선택하세요."}));
    EXPECT_EQ(shown.first().caption, QStringLiteral("선택"));

    auto* item = estimate->findChild<QComboBox*>(QStringLiteral("cboItem"));
    item->setCurrentIndex(3);
    auto* age = estimate->findChild<QComboBox*>(QStringLiteral("cboAge"));
    EXPECT_EQ(age->count(), 1);   // boys have no row for this item: the empty item alone
    // The seeded row is for girls, so their age box gains one entry after the empty item.
    estimate->findChild<QRadioButton*>(QStringLiteral("rbFemale"))->setChecked(true);
    ASSERT_EQ(age->count(), 2);
    age->setCurrentIndex(1);
    // The label for grade 3 shows that grade's threshold, 36, in parentheses.
    EXPECT_EQ(estimate->thresholdLabel(3)->text(), QStringLiteral("(36.0)"));
    // The first text of grade 3 and the second text of grade 10 are stored in the columns 3등급평가내용
    // and 1010등급평가내용.
    estimate->firstText(3)->setText(QStringLiteral("잘하고 있어요"));
    estimate->secondText(10)->setText(QStringLiteral("조금 더 힘내요"));
    click(estimate, "btnOk");
    EXPECT_EQ(data.column(QStringLiteral("SELECT \"3등급평가내용\" || '/' || \"1010등급평가내용\" || '/' || \"3등급\" FROM T_체력등급표")),
              (QStringList{"잘하고 있어요/조금 더 힘내요/36.0"}));
    // Saving clears the text boxes and adds no message beyond the earlier prompt.
    EXPECT_EQ(estimate->firstText(3)->text(), QString());
    EXPECT_EQ(texts().size(), 1);
}

}
