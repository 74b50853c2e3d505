/*
 * Tests the notice upload screens reached through a three-level menu: newsletter, text message and
 * trainee data. SetUp fills in the dojang's details and five members, four still active and one
 * who has left, then starts on 2009-04-15. Each test looks members up, ticks or unticks rows, and
 * compares the CP949 bytes written to the file at NoticeFile::path for that kind.
 */
#include "common/Cp949.h"
#include "exchange/NoticeFile.h"
#include "exchange/ui/NoticeUploadScreen.h"
#include "app/ScreenOpener.h"
#include "app/MainWindow.h"
#include "support/MainWindowTest.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class UploadScreensTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        data.exec(QStringLiteral("UPDATE T_도장정보 SET 도장명 = '한국 태권도', 관장명 = '홍길동', 전화번호 = '02-123-4567'"));
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 입관일, 이메일, 핸드폰번호, 퇴관일) VALUES "
                                 "('200801001', '가나다', '03', '2008-01-02', 'a@x.kr', '010-1', NULL), "
                                 "('200801002', '라마바', '03', '2008-02-02', NULL, '010-2', NULL), "
                                 "('200801003', '사아자', '03', '2008-03-02', 'c@x.kr', '010-3', NULL), "
                                 "('200801004', '차카타', '12', '2008-01-02', 'd@x.kr', '010-4', NULL), "
                                 "('200801005', '파하', '03', '2008-01-02', 'e@x.kr', '010-5', '2009-01-01')"));
        start(QDate(2009, 4, 15));
    }
    QWidget* open(const char* entry, const char* screen)
    {
        QAction* action = menuEntry({QStringLiteral("기  타"), QStringLiteral("인터넷통보자료"), QString::fromUtf8(entry)});
        EXPECT_TRUE(action && action->isEnabled()) << entry;
        if (action)
            action->trigger();
        return main->opener().instance(QLatin1String(screen));
    }
    static void click(QWidget* screen, const char* name)
    {
        auto* button = screen->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_TRUE(button) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void chooseDivision(QWidget* screen, const QString& item)
    {
        auto* combo = screen->findChild<QComboBox*>(QStringLiteral("cboDivision"));
        // findText returns -1 for an unknown item, which clears the selection instead of failing
        // here.
        combo->setCurrentIndex(combo->findText(item));
    }
    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        // An unreadable file gives empty bytes, so the comparison fails rather than the test
        // stopping.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// The newsletter screen from the menu: one division looked up, one row
// unticked, the file written for the ticked rows with an e-mail address.
TEST_F(UploadScreensTest, TheNewsletterIsWrittenForTheTickedRowsOfTheLookUp)
{
    QWidget* screen = open("통신문", "NewsletterUploadScreen");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("통신문자료생성"));
    // Four members have no leave date; 파하 left on 2009-01-01.
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(), QStringLiteral("총 원 : 4"));
    auto* list = screen->findChild<QTreeWidget*>(QStringLiteral("lvList"));
    EXPECT_EQ(list->headerItem()->text(11), QStringLiteral("이메일"));
    EXPECT_EQ(list->headerItem()->text(12), QStringLiteral("조회용-핸드폰번호"));

    click(screen, "btnCreate");
    // Creating before any look-up is refused.
    ASSERT_EQ(texts(), QStringList{QStringLiteral("자료를 조회하세요.")});

    chooseDivision(screen, QStringLiteral("03)  초등 1시부"));
    click(screen, "btnQuery");
    // The rows are 가나다, 라마바 and 사아자; 파하 is in division 03 but has left.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("lblFound"))->text(), QStringLiteral("검색인원 : 3"));
    // With one row unticked and 라마바 lacking an e-mail address, only 가나다 reaches the file.
    list->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
    click(screen, "btnCreate");

    const QString path = NoticeFile::path(NoticeKind::Newsletter);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.last().text, QDir::toNativeSeparators(path) + QStringLiteral(" 파일이 생성되었습니다."));
    EXPECT_EQ(shown.last().caption, QStringLiteral("통신문자료생성"));
    EXPECT_EQ(shown.last().icon, QMessageBox::Information);
    // A line of 35 dashes closed by ☆ frames the body.
    const QString rule = QString(35, QLatin1Char('-')) + QStringLiteral("☆");
    // Lines end in CRLF and fields in ☆: a header, then the e-mail, the framed body and the mobile
    // number. The dojang name loses its space, the phone label is padded with &nbsp; entities, and
    // 작성일 is the start date.
    EXPECT_EQ(bytesOf(path), Cp949::encode(QStringLiteral("통신문☆\r\na@x.kr☆") + rule
                                           + QStringLiteral("* 도장명 : 한국태권도☆* 관장명 : 홍길동☆* 전&nbsp;&nbsp;&nbsp;화 : 02-123-4567☆"
                                                            "* 수련생 : 가나다☆* 작성일 : 2009-04-15☆")
                                           + rule + QStringLiteral("010-1\r\n")));
}

TEST_F(UploadScreensTest, ALookUpWithoutRowsSaysSoUnderItsOwnCaption)
{
    QWidget* screen = open("SMS 전송", "TextMessageUploadScreen");
    ASSERT_TRUE(screen);
    auto* name = screen->findChild<QComboBox*>(QStringLiteral("cboName"));
    EXPECT_EQ(name->count(), 5);   // the empty item and the four active trainees
    name->setEditText(QStringLiteral("없는이름"));
    // No trainee has this name, so the look-up finds no rows.
    click(screen, "btnQuery");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.last().text, QStringLiteral("조건에 맞는 자료가 없습니다."));
    EXPECT_EQ(shown.last().caption, QStringLiteral("온라인 통보자료"));
    EXPECT_EQ(shown.last().icon, QMessageBox::Critical);
}

// Text messages go to everybody ticked; trainee data carries the e-mail but
// no mobile column.
TEST_F(UploadScreensTest, TextMessagesAndTraineeDataWriteTheirOwnFiles)
{
    QWidget* sms = open("SMS 전송", "TextMessageUploadScreen");
    ASSERT_TRUE(sms);
    // In this list column 11 holds the mobile number, which the newsletter list shows at 12.
    EXPECT_EQ(sms->findChild<QTreeWidget*>(QStringLiteral("lvList"))->headerItem()->text(11), QStringLiteral("조회용-핸드폰번호"));
    // A look-up with no division chosen lists all four active trainees, and all of them are
    // written without any ticking.
    click(sms, "btnQuery");
    click(sms, "btnCreate");
    EXPECT_EQ(bytesOf(NoticeFile::path(NoticeKind::Sms)),
              Cp949::encode(QStringLiteral("SMS전송☆\r\n가나다☆010-1\r\n라마바☆010-2\r\n사아자☆010-3\r\n차카타☆010-4\r\n")));

    QWidget* trainees = open("수련생자료", "TraineeDataUploadScreen");
    ASSERT_TRUE(trainees);
    auto* list = trainees->findChild<QTreeWidget*>(QStringLiteral("lvList"));
    EXPECT_EQ(list->columnCount(), 12);
    EXPECT_EQ(list->headerItem()->text(11), QStringLiteral("이메일"));
    click(trainees, "btnQuery");
    click(trainees, "btnCreate");
    const QString text = Cp949::decode(bytesOf(NoticeFile::path(NoticeKind::TraineeData)));
    // One header line plus one line per active trainee gives 5 CRLFs.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 5);
    EXPECT_TRUE(text.startsWith(QStringLiteral("수련생자료☆\r\n가나다☆☆a@x.kr☆"))) << text.left(40).toStdString();
}

}
