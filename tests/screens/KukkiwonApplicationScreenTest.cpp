/*
 * Tests the path from the Kukkiwon page (page ten) of the inquiry screen to the application form.
 * SetUp seeds two members with grade records for exams 11 and 12, copies the report template into
 * the data folder, and starts on 2026-12-12. The inquiry opens from the menu or the exam launcher.
 * Print refuses to run without a single exam number, and otherwise hands the listed rows to
 * KukkiwonApplicationScreen. The form keeps its own copy of the rows, so it still previews and
 * writes the online file after the inquiry closes.
 */
#include "exams/ui/KukkiwonApplicationScreen.h"
#include "reports/ui/ReportPreview.h"
#include "app/CommandMap.h"
#include "kit/Fields.h"
#include "kit/ScreenKit.h"
#include "app/ScreenOpener.h"
#include "statistics/ui/InquiryScreen.h"
#include "support/MainWindowTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class KukkiwonApplicationScreenTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        data.exec("INSERT INTO T_급품코드 (급품코드, 급품명) VALUES ('24', '단보')");
        data.exec("INSERT INTO T_회원 (회원번호, 회원명, 성별, 부별코드, 생년월일) VALUES "
                  "('200901001', '홍길동', '남', '03', '2013-03-05'), ('200901002', '김철수', '여', '12', '2012-07-07')");
        data.exec("INSERT INTO T_국기원승품 (회원번호, 급품코드, 회원명, 심사명, 심사일자, 생년월일) VALUES "
                  "('200901001', '24', '홍길동', 12, '2026-12-20', '2013-03-05'), "
                  "('200901002', '24', '김철수', 11, '2026-06-20', '2012-07-07')");
        // The preview loads its report from the data folder, so the template must be copied there
        // before start.
        QFile::copy(QString::fromUtf8(QUENMAR_SOURCE_DIR "/report/심사신청서.rpt"), data.folder() + QStringLiteral("/report/심사신청서.rpt"));
        start(QDate(2026, 12, 12));
    }
    void TearDown() override
    {
        // Report previews open as top-level windows outside the main window, so each one is
        // deleted here before the base teardown.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<ReportPreview*>(widget))
                delete widget;
        MainWindowTest::TearDown();
    }
    QWidget* inquiry() const { return main->opener().instance(QStringLiteral("InquiryScreen")); }
    KukkiwonApplicationScreen* form() const { return qobject_cast<KukkiwonApplicationScreen*>(main->opener().instance(QStringLiteral("KukkiwonApplicationScreen"))); }
    static void click(QWidget* screen, const char* button)
    {
        QTest::mouseClick(screen->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
    }
    // Sets the exam number on the inquiry page. Print checks this field against the listed rows.
    void setExam(const QString& number) const
    {
        inquiry()->findChild<Kit::TextField*>(QStringLiteral("edtKukkiwonExam"))->setValue(number);
    }
    // Counts the rows currently listed on the inquiry page.
    int listed() const { return inquiry()->findChild<QTableView*>(QStringLiteral("grdKukkiwon"))->model()->rowCount(); }
};

TEST_F(KukkiwonApplicationScreenTest, TheLaunchersAndTheMenuOpenPageTenOnly)
{
    EXPECT_TRUE(menuEntry({QStringLiteral("종합관리"), QStringLiteral("심사신청서/접수증")})->isEnabled());
    // Only the application entry is enabled in this menu; the list entry next to it is not.
    EXPECT_FALSE(menuEntry({QStringLiteral("종합관리"), QStringLiteral("명단/부별/입관일조회")})->isEnabled());
    for (const char* caption : {"국기원", "심사접수증"}) {
        // Runs every launcher button with this caption. Each must ask for a busy cursor, and
        // loading must restore the cursor once it finishes.
        for (const CommandMap::Button& b : CommandMap::launcher(QStringLiteral("ExamLauncher"))->buttons) {
            if (b.caption != QString::fromUtf8(caption))
                continue;
            EXPECT_TRUE(b.target.busyCursor);
            main->runTarget(b.target);
        }
        ASSERT_NE(inquiry(), nullptr) << caption;
        EXPECT_EQ(inquiry()->windowTitle(), QStringLiteral("종합관리"));
        EXPECT_EQ(inquiry()->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->currentWidget()->objectName(),
                  QStringLiteral("TabSheet10"));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << caption;   // the loading gave the cursor back
        // Print is disabled until a query has listed rows.
        EXPECT_FALSE(inquiry()->findChild<QPushButton*>(QStringLiteral("btnPrint"))->isEnabled());
    }
}

TEST_F(KukkiwonApplicationScreenTest, PrintingChecksThenHandsTheRowsToTheForm)
{
    menuEntry({QStringLiteral("종합관리"), QStringLiteral("심사신청서/접수증")})->trigger();
    ASSERT_NE(inquiry(), nullptr);
    // A query with no exam number lists both members, from exams 11 and 12.
    click(inquiry(), "btnQuery");
    EXPECT_EQ(listed(), 2);
    EXPECT_EQ(inquiry()->findChild<QLabel*>(QStringLiteral("lblFound"))->text(), QStringLiteral("검색인원 : 2"));
    // The first print has no exam number. The second names exam 12 while rows for 11 and 12 are
    // listed. Both are refused with a critical box, and no form opens.
    click(inquiry(), "btnPrint");
    setExam(QStringLiteral("12"));
    click(inquiry(), "btnPrint");   // the list still holds exams 11 and 12
    EXPECT_EQ(texts(), QStringList({"심사명을 입력하세요.", "심사명을 통일 시키셔야 합니다."}));
    EXPECT_EQ(shown.first().caption, QStringLiteral("확인요망"));
    EXPECT_EQ(shown.first().icon, QMessageBox::Critical);
    EXPECT_EQ(form(), nullptr);

    // Exam 13 matches no rows: the query reports this and print stays disabled.
    setExam(QStringLiteral("13"));
    click(inquiry(), "btnQuery");
    EXPECT_EQ(texts().last(), QStringLiteral("조건에 맞는 자료가 없습니다."));
    EXPECT_FALSE(inquiry()->findChild<QPushButton*>(QStringLiteral("btnPrint"))->isEnabled());

    setExam(QStringLiteral("12"));
    click(inquiry(), "btnQuery");
    ASSERT_EQ(listed(), 1);
    setExam(QStringLiteral("012"));   // retyped after the look-up: the rows' round still counts
    click(inquiry(), "btnPrint");
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(form()->applicants().size(), 1);
    // The round shown on the form is 12, taken from the listed rows, not the retyped "012".
    EXPECT_EQ(form()->findChild<Kit::TextField*>(QStringLiteral("edtRound"))->text(), QStringLiteral("12"));
    EXPECT_EQ(form()->findChild<Kit::TextField*>(QStringLiteral("edtYear"))->text(), QStringLiteral("2026"));

    // The form keeps what it was given when the inquiry is closed.
    ScreenKit::closeScreen(inquiry());
    flushDeletes();
    EXPECT_EQ(inquiry(), nullptr);
    const int before = int(shown.size());
    click(form(), "btnPreview");
    // The preview writes the applicant's name into field f03 of the first Print row.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT f03 FROM Print WHERE seqno = 1")).toString(), QStringLiteral("홍길동"));
    // A two-digit year is refused and no file is written to 심사접수. The four-digit year then
    // succeeds.
    form()->findChild<Kit::TextField*>(QStringLiteral("edtYear"))->setValue(QStringLiteral("26"));
    click(form(), "btnOnline");
    EXPECT_EQ(QDir(data.folder() + QStringLiteral("/심사접수")).entryList(QDir::Files), QStringList());
    form()->findChild<Kit::TextField*>(QStringLiteral("edtYear"))->setValue(QStringLiteral("2026"));
    click(form(), "btnOnline");
    EXPECT_EQ(texts().mid(before), QStringList({"해당년도를 4자리로 입력하세요.", "심사신청서 자료가 생성되었습니다."}));
    EXPECT_EQ(shown.last().icon, QMessageBox::Information);
    // The successful run leaves exactly one file in the folder.
    EXPECT_EQ(QDir(data.folder() + QStringLiteral("/심사접수")).entryList(QDir::Files).size(), 1);
}

}
