/*
 * Tests the grade-certificate issuing screen opened from the 심사관리 menu. SetUp seeds two members,
 * two exam records for 200903001, a certificate counter of 41 in T_도장정보 and the report file in the
 * data folder, then starts on 2009-03-05 and opens the screen. TearDown deletes any ReportPreview
 * windows before the base teardown, since those previews are top-level windows outside the screen.
 */
#include "reports/ui/ReportPreview.h"
#include "app/ScreenOpener.h"
#include "support/MainWindowTest.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class GradeCertificateScreenTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 급품코드, 생년월일) VALUES "
                                 "('200903001', '홍길동', '03', '05', '2001-03-05'), ('200903002', '김철수', '04', '06', NULL)"));
        data.exec(QStringLiteral("INSERT INTO T_심사 (회원번호, 승급일자, 심사명, 심사구분) VALUES "
                                 "('200903001', '2009-01-01', 9, '체육관'), ('200903001', '2009-02-01', 10, '체육관')"));
        data.exec(QStringLiteral("UPDATE T_도장정보 SET 급증발부 = 41"));
        // Issuing needs this report file in the report directory of the data folder.
        QFile::copy(QString::fromUtf8(QUENMAR_SOURCE_DIR "/report/급증발부1.rpt"), data.folder() + QStringLiteral("/report/급증발부1.rpt"));
        start(QDate(2009, 3, 5));
        menuEntry({QStringLiteral("심사관리"), QStringLiteral("급증발부")})->trigger();
        screen = main->opener().instance(QStringLiteral("GradeCertificatesScreen"));
    }
    void TearDown() override
    {
        for (QWidget* preview : previews())
            delete preview;
        MainWindowTest::TearDown();
    }
    static QList<QWidget*> previews()
    {
        QList<QWidget*> found;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<ReportPreview*>(widget))
                found << widget;
        return found;
    }
    // Clicks a button of the opened screen, found by object name.
    void click(const char* button) const { QTest::mouseClick(screen->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton); }
    QWidget* screen = nullptr;
};

TEST_F(GradeCertificateScreenTest, IssuingNumbersTheTickedTraineesAndOpensThePreview)
{
    ASSERT_NE(screen, nullptr);
    // The exam field starts on 10, the larger of the two seeded 심사명 values.
    EXPECT_EQ(screen->findChild<QLineEdit*>(QStringLiteral("edtExam"))->text(), QStringLiteral("10"));
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(), QStringLiteral("총 원 : 2"));
    click("btnQuery");
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("lblFound"))->text(), QStringLiteral("검색인원 : 2"));
    click("btnIssue");
    // Each of the two found members takes one number, so the counter moves from 41 to 43.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 급증발부 FROM T_도장정보")).toInt(), 43);
    EXPECT_EQ(previews().size(), 1);
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'\n').toStdString();
}

TEST_F(GradeCertificateScreenTest, AFailedNumberingSaysSoAndOpensNoReport)
{
    // The trigger aborts any update of the counter, so the numbering fails.
    data.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF 급증발부 ON T_도장정보 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    click("btnQuery");
    click("btnIssue");
    EXPECT_EQ(texts(), QStringList{QStringLiteral("급증을 발부하지 못했습니다.")});
    // The counter stays at 41 and no preview opens.
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 급증발부 FROM T_도장정보")).toInt(), 41);
    EXPECT_TRUE(previews().isEmpty());
}

}
