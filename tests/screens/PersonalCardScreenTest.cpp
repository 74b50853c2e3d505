/*
 * Checks the personal card screen as a whole. It covers opening from the menu and from the inquiry
 * launcher, and the twelve tabs and toolbar in view and edit mode. It loads a member with details,
 * family, postal code and photo, follows the window's current member, steps through the member
 * list and refuses edits. It saves details, family and photo in one OK, keeps the edit open when
 * the save fails, and covers complete deletion and closing. PersonalCardRecordsTest reuses these
 * seeds for the record tabs. The fixture seeds four members (one resting, one left), two family
 * rows and three requests, and starts on 2009-03-10, the date new rows take.
 */
#include "datastore/Query.h"
#include "fees/HeadcountTally.h"
#include "members/MemberPhoto.h"
#include "members/ui/CardRecordPage.h"
#include "members/ui/MemberPhotoView.h"
#include "members/ui/PersonalCard.h"
#include "kit/Grid.h"
#include "kit/TableModel.h"
#include "app/ScreenOpener.h"
#include "app/MainWindow.h"
#include "support/MainWindowTest.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kHong = QStringLiteral("200901001");   // 홍길동, family rows 1 and 2
const QString kLee = QStringLiteral("200901002");    // 이몽룡
const QString kSung = QStringLiteral("200901003");   // 성춘향, resting
const QString kGone = QStringLiteral("200901004");   // 김퇴관, left

class PersonalCardScreenTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // 휴관일 marks kSung as resting and 퇴관일 marks kGone as left; kGone never appears in the
        // member list.
        data.exec(QStringLiteral(
            "INSERT INTO T_회원 (회원번호, 회원명, 주민등록번호, 생년월일, 입관일, 반, 전화번호, 휴관일, 퇴관일) VALUES "
            "('200901001', '홍길동', '010203-3123456', '2001-02-03', '2009-01-05', '12', '555-1234', NULL, NULL),"
            "('200901002', '이몽룡', '020304-3123456', '2002-03-04', '2009-01-06', '3', NULL, NULL, NULL),"
            "('200901003', '성춘향', '030405-4123456', '2003-04-05', '2009-01-07', '1', NULL, '2009-02-01', NULL),"
            "('200901004', '김퇴관', '040506-3123456', '2004-05-06', '2009-01-08', '1', NULL, NULL, '2009-02-01')"));
        // Family rows 1 and 2; a new row gets the next number above the highest.
        data.exec(QStringLiteral("INSERT INTO T_가족사항 (회원번호, 순번, 관계, 성명) VALUES "
                                 "('200901001', 1, '부', '홍판서'), ('200901001', 2, '모', '춘섬')"));
        // kHong's requests are numbered 2 and 5, so his next one gets 6. kLee's row checks that
        // another member's requests stay untouched.
        data.exec(QStringLiteral("INSERT INTO T_건의사항 (회원번호, 순번, 건의일자, 건의사항) VALUES "
                                 "('200901001', 2, '2009-02-01', '차량 시간'), ('200901001', 5, '2009-01-10', '도복 교환'),"
                                 "('200901002', 1, '2009-01-03', '다른 회원')"));
        start(QDate(2009, 3, 10));
    }
    PersonalCard* openFromMenu()
    {
        menuEntry({QStringLiteral("개인관리"), QStringLiteral("신상명세서")})->trigger();
        return card();
    }
    // Returns nullptr once the card is closed and deleted.
    PersonalCard* card() { return qobject_cast<PersonalCard*>(main->opener().instance(QStringLiteral("PersonalCard"))); }
    PersonalCard* showOnCard(const QString& number)
    {
        main->opener().open(CommandMap::screen(QStringLiteral("PersonalCard")), {{QStringLiteral("회원번호"), number}});
        return card();
    }
    template <class W = QLineEdit>
    W* field(PersonalCard* s, const char* name) { return s->findChild<W*>(QLatin1String(name)); }
    void click(PersonalCard* s, const char* name)
    {
        auto* button = s->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_TRUE(button && button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The number is bound while the column name is pasted into the text. "<no row>" tells a
    // deleted member apart from an empty column.
    QString member(const QString& number, const char* column)
    {
        Query q(data.session(), QStringLiteral("SELECT %1 FROM T_회원 WHERE 회원번호 = :n").arg(QString::fromUtf8(column)));
        q.setText(QStringLiteral("n"), number);
        q.open();
        return q.isEmpty() ? QStringLiteral("<no row>") : q.text(QString::fromUtf8(column));
    }
    QStringList familyNumbers(const QString& number)
    {
        return data.column(QStringLiteral("SELECT 순번 FROM T_가족사항 WHERE 회원번호 = '%1' ORDER BY 순번").arg(number));
    }
    // pnlNumber shows "등록번호 : " with the number, or 휴관자 for a resting member.
    QString header(PersonalCard* s) { return s->findChild<QLabel*>(QStringLiteral("pnlNumber"))->text(); }
};

TEST_F(PersonalCardScreenTest, TheMenuOpensTheCardWithItsTwelveTabsAndToolbar)
{
    PersonalCard* screen = openFromMenu();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("개인관리"));
    auto* tabs = field<QTabWidget>(screen, "PageControl1");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    EXPECT_EQ(captions, QStringList({QStringLiteral("신상명세서"), QStringLiteral("건의사항"), QStringLiteral("생활기록"),
                                     QStringLiteral("심사결과"), QStringLiteral("시상내역"), QStringLiteral("체력측정"),
                                     QStringLiteral("출석현황"), QStringLiteral("수련비납부"), QStringLiteral("뱃지지급"),
                                     QStringLiteral("상벌점내역"), QStringLiteral("집중도"), QStringLiteral("공지사항")}));
    // The spaces in the caption are part of it.
    EXPECT_EQ(field<QPushButton>(screen, "btnDelete")->text(), QStringLiteral("삭    제"));
    // While a member is viewed, only edit, delete, close and the arrows are enabled.
    for (const char* off : {"btnNew", "btnQuery", "btnOk", "btnCancel"})
        EXPECT_FALSE(field<QPushButton>(screen, off)->isEnabled()) << off;
    for (const char* on : {"btnEdit", "btnDelete", "btnClose", "btnPrior", "btnNext"})
        EXPECT_TRUE(field<QPushButton>(screen, on)->isEnabled()) << on;
    // Fields stay disabled until btnEdit.
    EXPECT_FALSE(field(screen, "edtName")->isEnabled());

    // The menu entry switches the open card to its tab instead of opening another card.
    menuEntry({QStringLiteral("개인관리"), QStringLiteral("공지사항")})->trigger();
    EXPECT_EQ(tabs->currentIndex(), PersonalCard::Notices);
    QStringList names;
    auto* members = field<QComboBox>(screen, "cboMembers");
    // Item 0 is skipped because it holds no member; the combo returns to it after a deletion.
    for (int i = 1; i < members->count(); ++i)
        names << members->itemText(i);
    // Names come in list order, which the arrows follow, and kGone is absent.
    EXPECT_EQ(names, QStringList({QStringLiteral("성춘향"), QStringLiteral("이몽룡"), QStringLiteral("홍길동")}));
}

TEST_F(PersonalCardScreenTest, TheInquiryLauncherOpensTheCardOnTheCurrentMember)
{
    // The launcher's 개인검색 cell opens the card on this member.
    main->currentMember().set(kLee);
    QTest::mouseClick(main->findChild<QPushButton*>(QStringLiteral("btn_InquiryLauncher")), Qt::LeftButton);
    QWidget* launcher = main->opener().instance(QStringLiteral("InquiryLauncher"));
    ASSERT_NE(launcher, nullptr);
    for (QPushButton* cell : launcher->findChildren<QPushButton*>())
        if (cell->text() == QStringLiteral("개인검색")) {
            QTest::mouseClick(cell, Qt::LeftButton);
            break;
        }
    PersonalCard* screen = card();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->shownMember(), kLee);
    // Opened this way, the card shows the Details tab.
    EXPECT_EQ(field<QTabWidget>(screen, "PageControl1")->currentIndex(), PersonalCard::Details);
}

TEST_F(PersonalCardScreenTest, AHandedOverMemberIsLoadedWithHisDetailsFamilyAndPhoto)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The photo is a file at MemberPhoto::file() for the member number, written as BMP.
    ASSERT_TRUE(picture.save(MemberPhoto::file(kHong), "BMP"));
    data.exec(QStringLiteral("INSERT INTO T_우편번호 (우편번호, 동) VALUES ('990-002', '역삼동')"));
    data.exec(QStringLiteral("UPDATE T_회원 SET 우편번호 = '990-002' WHERE 회원번호 = '200901001'"));
    PersonalCard* screen = showOnCard(kHong);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->shownMember(), kHong);
    // The card writes code and 동 without the enrolment form's blanks, in the field and its list.
    auto* postal = field<QComboBox>(screen, "cboPostal");
    // The code and 동 are joined by ')' alone.
    EXPECT_EQ(postal->currentText(), QStringLiteral("990-002)역삼동"));
    click(screen, "btnEdit");
    // The list is searched after the combo takes focus in edit mode.
    postal->setFocus();
    EXPECT_NE(postal->findText(QStringLiteral("990-002)역삼동")), -1);
    EXPECT_EQ(postal->findText(QStringLiteral("990-002)  역삼동")), -1);
    EXPECT_EQ(postal->currentText(), QStringLiteral("990-002)역삼동"));
    click(screen, "btnCancel");
    // Showing a member makes him the window's current member.
    EXPECT_EQ(main->currentMember().number(), kHong);
    EXPECT_EQ(header(screen), QStringLiteral("등록번호 : 200901001"));
    EXPECT_EQ(field(screen, "edtName")->text(), QStringLiteral("홍길동"));
    EXPECT_EQ(field<QComboBox>(screen, "cboClass")->currentText(), QStringLiteral("12"));
    // Both seeded family rows are loaded.
    EXPECT_EQ(screen->familyGrid()->model()->rowCount(), 2);
    EXPECT_FALSE(screen->photo()->pixmap().isNull());

    showOnCard(kSung);   // the open card switches
    // A resting member's header shows 휴관자 instead of the number.
    EXPECT_EQ(header(screen), QStringLiteral("휴관자"));
    EXPECT_EQ(screen->familyGrid()->model()->rowCount(), 0);
    // kSung has no photo file, so the previous picture is cleared.
    EXPECT_TRUE(screen->photo()->pixmap().isNull());
}

TEST_F(PersonalCardScreenTest, TheCurrentMemberIsFollowedOnActivationOnlyWhileViewing)
{
    PersonalCard* screen = showOnCard(kHong);
    // The same member again: nothing is read again.
    data.exec(QStringLiteral("UPDATE T_회원 SET 회원명 = '홍길순' WHERE 회원번호 = '200901001'"));
    screen->activated();
    // The name changed in the table, but the card still shows the old one.
    EXPECT_EQ(field(screen, "edtName")->text(), QStringLiteral("홍길동"));

    // A different current member is loaded on activation.
    main->currentMember().set(kLee);
    screen->activated();
    EXPECT_EQ(screen->shownMember(), kLee);

    click(screen, "btnEdit");
    main->currentMember().set(kHong);
    screen->activated();
    // While editing, activation leaves the shown member alone.
    EXPECT_EQ(screen->shownMember(), kLee);
    click(screen, "btnCancel");
    screen->activated();
    EXPECT_EQ(screen->shownMember(), kHong);
    // After cancel, activation follows kHong and reads his row again, picking up the changed name.
    EXPECT_EQ(field(screen, "edtName")->text(), QStringLiteral("홍길순"));
}

TEST_F(PersonalCardScreenTest, StepsThroughTheListAndStopsAtBothEnds)
{
    PersonalCard* screen = openFromMenu();
    // btnMembers shows the member list.
    click(screen, "btnMembers");
    auto* names = field<QComboBox>(screen, "cboMembers");
    EXPECT_TRUE(names->isVisible());
    const int lee = names->findText(QStringLiteral("이몽룡"));
    names->setCurrentIndex(lee);
    // The choice is made through the activated signal, the same signal a user's pick in the popup
    // sends.
    emit names->activated(lee);
    names->hidePopup();
    EXPECT_EQ(screen->shownMember(), kLee);
    EXPECT_EQ(main->currentMember().number(), kLee);
    EXPECT_FALSE(names->isVisible());
    // The arrows move in list order: kHong, the last member, comes after kLee.
    click(screen, "btnNext");
    EXPECT_EQ(screen->shownMember(), kHong);
    click(screen, "btnNext");
    EXPECT_EQ(screen->shownMember(), kHong);
    // At the end of the list the shown member stays and one message says so.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.last().text, QStringLiteral("자료의 끝입니다."));
    EXPECT_EQ(shown.last().caption, QStringLiteral("자료 확인"));
    click(screen, "btnPrior");
    click(screen, "btnPrior");
    // Two steps back from kHong reach kSung, the first member.
    EXPECT_EQ(screen->shownMember(), kSung);
    click(screen, "btnPrior");
    EXPECT_EQ(texts().last(), QStringLiteral("자료의 처음입니다."));
    EXPECT_EQ(screen->shownMember(), kSung);
}

TEST_F(PersonalCardScreenTest, WithNobodyShownTheArrowsStartAtTheFirstMember)
{
    PersonalCard* screen = openFromMenu();
    ASSERT_TRUE(screen->shownMember().isEmpty());
    click(screen, "btnNext");
    // With nobody shown, btnNext starts at the first member without a message.
    EXPECT_EQ(screen->shownMember(), kSung);
    EXPECT_TRUE(shown.isEmpty());
    click(screen, "btnNext");
    EXPECT_EQ(screen->shownMember(), kLee);
}

TEST_F(PersonalCardScreenTest, EditingIsRefusedForARestingMemberOrNone)
{
    PersonalCard* screen = openFromMenu();
    // Editing with nobody shown is refused with a request for a member name.
    click(screen, "btnEdit");
    showOnCard(kSung);
    click(screen, "btnEdit");
    // Both refusals are collected in order.
    EXPECT_EQ(texts(), QStringList({QStringLiteral("회원명을 입력해 주십시요."), QStringLiteral("휴관자료는 수정할 수 없습니다.")}));
    EXPECT_FALSE(screen->isEditing());
}

TEST_F(PersonalCardScreenTest, OkSavesTheDetailsAndFamilyWhenTheChecksPass)
{
    PersonalCard* screen = showOnCard(kHong);
    click(screen, "btnEdit");
    EXPECT_TRUE(field(screen, "edtName")->isEnabled());
    // Close is disabled while editing.
    EXPECT_FALSE(field<QPushButton>(screen, "btnClose")->isEnabled());
    // Twelve digits, one short: OK is refused and the edit stays open.
    field(screen, "edtResidentNumber")->setText(QStringLiteral("010203-312345"));
    click(screen, "btnOk");
    EXPECT_EQ(texts().last(), QStringLiteral("주민등록번호를 13자리로 입력하세요."));
    EXPECT_TRUE(screen->isEditing());

    field(screen, "edtResidentNumber")->setText(QStringLiteral("010203-3123457"));
    field(screen, "edtPhone")->setText(QStringLiteral("777-8888"));
    screen->familyGrid()->setCurrentIndex(screen->familyGrid()->model()->index(0, 0));
    click(screen, "btnFamilyDelete");
    // Row 1 is deleted and a row added; the new row takes 3, one above the remaining highest
    // number 2.
    click(screen, "btnFamilyAdd");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString chosen = data.folder() + QStringLiteral("/chosen.png");
    ASSERT_TRUE(picture.save(chosen));
    // On OK, the chosen PNG is saved as the member's BMP photo.
    screen->photo()->choose(chosen);
    click(screen, "btnOk");
    EXPECT_FALSE(screen->isEditing());
    EXPECT_EQ(QImage(MemberPhoto::file(kHong), "BMP").pixel(0, 0), QColor(Qt::blue).rgb());
    EXPECT_EQ(member(kHong, "전화번호"), QStringLiteral("777-8888"));
    EXPECT_EQ(member(kHong, "주민등록번호"), QStringLiteral("010203-3123457"));
    // The class is kept even though the edit did not touch it.
    EXPECT_EQ(member(kHong, "반"), QStringLiteral("12"));
    EXPECT_EQ(familyNumbers(kHong), QStringList({QStringLiteral("2"), QStringLiteral("3")}));
    // Only the earlier refusal was shown; a successful save shows no message.
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(PersonalCardScreenTest, AFailedSaveKeepsTheEditOpenAndTheRetrySavesOnce)
{
    PersonalCard* screen = showOnCard(kHong);
    // The trigger makes every family insert fail.
    data.exec(QStringLiteral("CREATE TRIGGER refuse_family BEFORE INSERT ON T_가족사항 BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    click(screen, "btnEdit");
    field(screen, "edtPhone")->setText(QStringLiteral("777-8888"));
    click(screen, "btnFamilyAdd");
    click(screen, "btnOk");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.last().text, QStringLiteral("저장 에러 입니다."));
    // The database error text is passed on as the message detail.
    EXPECT_TRUE(shown.last().detail.contains(QStringLiteral("injected")));
    EXPECT_TRUE(screen->isEditing());
    // The phone update was not kept either: the member row and the family insert are written
    // together or not at all.
    EXPECT_EQ(member(kHong, "전화번호"), QStringLiteral("555-1234"));
    // The typed phone stays on screen for a retry.
    EXPECT_EQ(field(screen, "edtPhone")->text(), QStringLiteral("777-8888"));

    data.exec(QStringLiteral("DROP TRIGGER refuse_family"));
    click(screen, "btnOk");
    EXPECT_FALSE(screen->isEditing());
    EXPECT_EQ(member(kHong, "전화번호"), QStringLiteral("777-8888"));
    // The retry writes the new family row once, as 3.
    EXPECT_EQ(familyNumbers(kHong), QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

TEST_F(PersonalCardScreenTest, CompleteDeletionOnlyOnYes)
{
    // An empty file is enough to stand as the member's photo.
    QFile photo(MemberPhoto::file(kHong));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.close();
    PersonalCard* screen = showOnCard(kHong);
    // Neither No nor Cancel deletes anything.
    for (auto refusal : {QMessageBox::No, QMessageBox::Cancel}) {
        answer = refusal;
        click(screen, "btnDelete");
        EXPECT_EQ(member(kHong, "회원명"), QStringLiteral("홍길동"));
        EXPECT_TRUE(QFile::exists(MemberPhoto::file(kHong)));
    }
    answer = QMessageBox::Yes;
    click(screen, "btnDelete");
    // The last message is the warning that the member will not be kept among the leavers' records.
    EXPECT_EQ(shown.last().text, QStringLiteral("본 자료는 퇴관자료에 남지를 않고 완전 삭제가 됩니다."));
    EXPECT_EQ(shown.last().icon, QMessageBox::Warning);
    EXPECT_EQ(member(kHong, "회원명"), QStringLiteral("<no row>"));
    EXPECT_TRUE(familyNumbers(kHong).isEmpty());
    EXPECT_FALSE(QFile::exists(MemberPhoto::file(kHong)));
    // The deletion counts one leaving for 2009-03 in HeadcountTally.
    EXPECT_EQ(HeadcountTally::count(data.session(), HeadcountTally::Kind::Leaving, 2009, 3), 1);
    EXPECT_EQ(field(screen, "edtName")->text(), QString());
    EXPECT_EQ(header(screen), QStringLiteral("등록번호 : "));
    // The deleted member is gone from the list, which returns to item 0.
    EXPECT_EQ(field<QComboBox>(screen, "cboMembers")->findData(kHong), -1);
    EXPECT_EQ(field<QComboBox>(screen, "cboMembers")->currentIndex(), 0);
    click(screen, "btnNext");   // the list starts again at its first member
    EXPECT_EQ(screen->shownMember(), kSung);
}

TEST_F(PersonalCardScreenTest, ClosingForgetsTheCurrentMember)
{
    PersonalCard* screen = showOnCard(kHong);
    click(screen, "btnClose");
    // flushDeletes() lets the deferred deletion of the card run, after which the opener finds no
    // instance.
    flushDeletes();
    EXPECT_EQ(card(), nullptr);
    // Closing the card clears the current member.
    EXPECT_TRUE(main->currentMember().number().isEmpty());
}

}

namespace {

// Adds helpers for the record tabs on top of PersonalCardScreenTest's seeds and start date.
class PersonalCardRecordsTest : public PersonalCardScreenTest {
protected:
    // The number is pasted into the query text; a NULL request reads ''.
    QStringList requests(const QString& number)
    {
        return data.column(QStringLiteral("SELECT 순번 || ' ' || 건의일자 || ' ' || COALESCE(건의사항, '') FROM T_건의사항 "
                                          "WHERE 회원번호 = '%1' ORDER BY 순번").arg(number));
    }
    QStringList shownTexts(CardRecordPage* page, int column)
    {
        QStringList texts;
        for (int row = 0; row < page->model()->rowCount(); ++row)
            texts << page->model()->index(row, column).data().toString();
        return texts;
    }
    void typeInto(CardRecordPage* page, int row, int column, const QString& text)
    {
        // Fails when the model refuses the text, for example on a row that is not editable.
        ASSERT_TRUE(page->model()->setData(page->model()->index(row, column), text, Qt::EditRole));
    }
};

TEST_F(PersonalCardRecordsTest, TheMenuShowsTheRequestsTabOfTheShownMember)
{
    showOnCard(kHong);
    menuEntry({QStringLiteral("개인관리"), QStringLiteral("건의사항")})->trigger();
    PersonalCard* screen = card();
    EXPECT_EQ(field<QTabWidget>(screen, "PageControl1")->currentIndex(), PersonalCard::Suggestions);
    CardRecordPage* page = screen->recordPage(PersonalCard::Suggestions);
    // Rows are ordered by 순번, highest first: 5 comes before 2 even though 2 has the later date.
    EXPECT_EQ(shownTexts(page, 1), QStringList({QStringLiteral("도복 교환"), QStringLiteral("차량 시간")}));
    // Adding stays disabled until the card is edited.
    EXPECT_FALSE(page->button(QStringLiteral("추가"))->isEnabled());

    showOnCard(kLee);
    // Showing another member reloads the tab with that member's rows only.
    EXPECT_EQ(shownTexts(page, 1), QStringList{QStringLiteral("다른 회원")});
}

TEST_F(PersonalCardRecordsTest, AnEditAddsChangesAndDeletesRequestsAndKeepsThemAcrossTabs)
{
    PersonalCard* screen = showOnCard(kHong);
    auto* tabs = field<QTabWidget>(screen, "PageControl1");
    tabs->setCurrentIndex(PersonalCard::Suggestions);
    CardRecordPage* page = screen->recordPage(PersonalCard::Suggestions);
    click(screen, "btnEdit");
    page->grid()->setCurrentIndex(page->model()->index(0, 0));   // 5, 도복 교환
    // Row 0 (5) is deleted, a new row is appended as row 1, and row 0, now request 2, is changed.
    click(screen, "btnRequireDelete");
    click(screen, "btnRequireAdd");
    typeInto(page, 1, 1, QStringLiteral("승급 문의"));
    typeInto(page, 0, 1, QStringLiteral("차량 시간 변경"));

    tabs->setCurrentIndex(PersonalCard::Details);
    tabs->setCurrentIndex(PersonalCard::Suggestions);
    // Pending rows survive switching tabs.
    EXPECT_EQ(shownTexts(page, 1), QStringList({QStringLiteral("차량 시간 변경"), QStringLiteral("승급 문의")}));

    click(screen, "btnOk");
    EXPECT_FALSE(screen->isEditing());
    // Request 2 is changed, 5 is deleted, and the new one is 6, dated today.
    EXPECT_EQ(requests(kHong), QStringList({QStringLiteral("2 2009-02-01 차량 시간 변경"), QStringLiteral("6 2009-03-10 승급 문의")}));
    EXPECT_EQ(requests(kLee), QStringList{QStringLiteral("1 2009-01-03 다른 회원")});
}

TEST_F(PersonalCardRecordsTest, CancelOfTheTabOrTheCardDropsThePendingRows)
{
    PersonalCard* screen = showOnCard(kHong);
    field<QTabWidget>(screen, "PageControl1")->setCurrentIndex(PersonalCard::Notices);
    CardRecordPage* page = screen->recordPage(PersonalCard::Notices);
    click(screen, "btnEdit");
    click(screen, "btnNoticeAdd");
    EXPECT_EQ(page->model()->rowCount(), 1);
    // The tab's cancel drops the pending row.
    click(screen, "btnNoticeCancel");
    EXPECT_EQ(page->model()->rowCount(), 0);
    click(screen, "btnNoticeAdd");
    // The card's Cancel does the same for a row added afterwards.
    click(screen, "btnCancel");
    EXPECT_EQ(page->model()->rowCount(), 0);
    EXPECT_EQ(data.count(QStringLiteral("T_심사평가공지사항")), 0);
}

TEST_F(PersonalCardRecordsTest, ARecordWithoutItsDateIsRefusedBeforeAnythingIsWritten)
{
    PersonalCard* screen = showOnCard(kHong);
    field<QTabWidget>(screen, "PageControl1")->setCurrentIndex(PersonalCard::LifeRecords);
    CardRecordPage* page = screen->recordPage(PersonalCard::LifeRecords);
    click(screen, "btnEdit");
    // The phone change shows that the refusal comes before any write.
    field(screen, "edtPhone")->setText(QStringLiteral("777-8888"));
    click(screen, "btnLifeAdd");
    // Row 0's date is cleared to the empty date text.
    typeInto(page, 0, 0, QStringLiteral("    -  -  "));
    click(screen, "btnOk");
    EXPECT_EQ(texts().last(), QStringLiteral("기록일자를 입력하세요."));
    EXPECT_TRUE(screen->isEditing());
    EXPECT_EQ(member(kHong, "전화번호"), QStringLiteral("555-1234"));
    // Neither the member row nor the life records table was written.
    EXPECT_EQ(data.count(QStringLiteral("T_생활기록")), 0);
}

}

namespace {

TEST_F(PersonalCardRecordsTest, AnAwardChosenFromTheListIsSavedWithItsCode)
{
    // The award list is replaced by one entry, so the typed text must match it.
    data.exec(QStringLiteral("DELETE FROM T_상장목록"));
    data.exec(QStringLiteral("INSERT INTO T_상장목록 (상장코드, 상장명) VALUES ('07', '태권왕')"));
    PersonalCard* screen = showOnCard(kHong);
    field<QTabWidget>(screen, "PageControl1")->setCurrentIndex(PersonalCard::Awards);
    CardRecordPage* page = screen->recordPage(PersonalCard::Awards);
    click(screen, "btnEdit");
    click(screen, "btnAwardAdd");
    // The list text is the code, ')' and two spaces, then the name. It is saved as code 07 with
    // today's date and 순번 1.
    typeInto(page, 0, 0, QStringLiteral("07)  태권왕"));
    click(screen, "btnOk");
    EXPECT_EQ(data.column(QStringLiteral("SELECT 상장코드 || ' ' || 지급일자 || ' ' || 순번 FROM T_상장지급")),
              QStringList{QStringLiteral("07 2009-03-10 1")});
}

}

namespace {

TEST_F(PersonalCardRecordsTest, ConcentrationTestsAreShownLatestFirstAndNeverEdited)
{
    data.exec(QStringLiteral("INSERT INTO T_집중도 (회원번호, 측정일자, 시각본인평균, 종합전체평균) VALUES "
                             "('200901001', '2008-05-01', 70, 60), ('200901001', '2009-02-01', 85, 65)"));
    PersonalCard* screen = showOnCard(kHong);
    menuEntry({QStringLiteral("개인관리"), QStringLiteral("집중도")})->trigger();
    CardRecordPage* page = screen->recordPage(PersonalCard::Concentration);
    // The latest test comes first.
    EXPECT_EQ(shownTexts(page, 0), QStringList({QStringLiteral("2009-02-01"), QStringLiteral("2008-05-01")}));
    // Column 1 shows 시각본인평균.
    EXPECT_EQ(shownTexts(page, 1), QStringList({QStringLiteral("85"), QStringLiteral("70")}));
    EXPECT_EQ(page->model()->columnCount(), 13);
    click(screen, "btnEdit");
    EXPECT_FALSE(page->model()->flags(page->model()->index(0, 1)) & Qt::ItemIsEditable);
    // The concentration tab has no add button at all.
    EXPECT_EQ(page->button(QStringLiteral("추가")), nullptr);
}

}

namespace {

TEST_F(PersonalCardRecordsTest, PointsFollowThePeriodListsAndTheirSummary)
{
    data.exec(QStringLiteral("DELETE FROM T_벌점항목"));
    // Item 01 is worth 5 points and item 02 is worth −2.
    data.exec(QStringLiteral("INSERT INTO T_벌점항목 (벌점코드, 벌점명, 벌점수) VALUES ('01', '봉사', 5), ('02', '지각', -2)"));
    data.exec(QStringLiteral("INSERT INTO T_벌점 (회원번호, 순번, 벌점일자, 벌점코드, 비고2) VALUES "
                             "('200901001', 1, '2008-11-03', '01', '01)  봉사'), ('200901001', 4, '2009-03-02', '01', '01)  봉사')"));
    PersonalCard* screen = showOnCard(kHong);
    menuEntry({QStringLiteral("개인관리"), QStringLiteral("상벌점내역")})->trigger();
    CardRecordPage* page = screen->recordPage(PersonalCard::Points);
    EXPECT_EQ(field<QLabel>(screen, "lblPointSum")->text(), QStringLiteral("년 : 10  누적 : 5"));
    // The lblPoint labels hold one month each of the chosen year: March holds 5, and February is
    // blank because it has no points.
    EXPECT_EQ(field<QLabel>(screen, "lblPoint3")->text(), QStringLiteral("5"));
    EXPECT_EQ(field<QLabel>(screen, "lblPoint2")->text(), QString());
    // The grid shows only the chosen year and month, March 2009.
    EXPECT_EQ(shownTexts(page, 0), QStringList{QStringLiteral("2009-03-02")});

    field<QComboBox>(screen, "cboPointYear")->setCurrentIndex(0);   // 2008, still March
    // March 2008 has no points.
    EXPECT_TRUE(shownTexts(page, 0).isEmpty());
    // Month index 10 is November.
    field<QComboBox>(screen, "cboPointMonth")->setCurrentIndex(10);
    EXPECT_EQ(shownTexts(page, 0), QStringList{QStringLiteral("2008-11-03")});
    // The sum label does not change with the chosen period.
    EXPECT_EQ(field<QLabel>(screen, "lblPointSum")->text(), QStringLiteral("년 : 10  누적 : 5"));
    EXPECT_EQ(field<QLabel>(screen, "lblPoint11")->text(), QStringLiteral("5"));

    showOnCard(kLee);
    showOnCard(kHong);   // a member is shown from this year and month
    EXPECT_EQ(field<QComboBox>(screen, "cboPointYear")->currentText(), QStringLiteral("2009"));
    click(screen, "btnEdit");
    // The period cannot be changed while editing.
    EXPECT_FALSE(field<QComboBox>(screen, "cboPointYear")->isEnabled());
    click(screen, "btnPointAdd");
    // The new row is appended after the March row, and choosing item 02 fills its points with −2.
    typeInto(page, 1, 1, QStringLiteral("02)  지각"));
    EXPECT_EQ(shownTexts(page, 2).last(), QStringLiteral("-2"));
    click(screen, "btnOk");
    // The new row is numbered 5, one above the highest 4, and dated today.
    EXPECT_EQ(data.column(QStringLiteral("SELECT 순번 || ' ' || 벌점일자 || ' ' || 벌점코드 FROM T_벌점 ORDER BY 순번")),
              QStringList({QStringLiteral("1 2008-11-03 01"), QStringLiteral("4 2009-03-02 01"), QStringLiteral("5 2009-03-10 02")}));
    EXPECT_EQ(field<QLabel>(screen, "lblPointSum")->text(), QStringLiteral("년 : 8  누적 : 3"));
}

}

namespace {

TEST_F(PersonalCardRecordsTest, AbsencesOfTheChosenMonthWithTheirCountsAndOneADay)
{
    // There is one absence reason, '1', written in rows as "1)  감기".
    data.exec(QStringLiteral("DELETE FROM T_결석사유"));
    data.exec(QStringLiteral("INSERT INTO T_결석사유 (결석사유코드, 결석사유) VALUES ('1', '감기')"));
    data.exec(QStringLiteral("INSERT INTO T_결석 (회원번호, 결석일자, 결석사유코드, 비고2) VALUES "
                             "('200901001', '2008-12-05', '1', '1)  감기'), ('200901001', '2009-03-03', '1', '1)  감기')"));
    PersonalCard* screen = showOnCard(kHong);
    menuEntry({QStringLiteral("개인관리"), QStringLiteral("출석현황")})->trigger();
    CardRecordPage* page = screen->recordPage(PersonalCard::Attendance);
    // Only March 2009 absences are listed.
    EXPECT_EQ(shownTexts(page, 0), QStringList{QStringLiteral("2009-03-03")});
    // Row 1 of the counts is 2008 and row 2 is 2009. lblAbsence<row>_<month> holds each month's
    // count, with 0 shown for none.
    EXPECT_EQ(field<QLabel>(screen, "lblAbsenceYear1")->text(), QStringLiteral("2008 년"));
    EXPECT_EQ(field<QLabel>(screen, "lblAbsence1_12")->text(), QStringLiteral("1"));
    EXPECT_EQ(field<QLabel>(screen, "lblAbsence2_3")->text(), QStringLiteral("1"));
    EXPECT_EQ(field<QLabel>(screen, "lblAbsence2_1")->text(), QStringLiteral("0"));

    click(screen, "btnEdit");
    click(screen, "btnAbsenceAdd");
    typeInto(page, 1, 0, QStringLiteral("2009-03-03"));
    click(screen, "btnOk");
    // A second absence on 2009-03-03 is refused and the edit stays open.
    EXPECT_EQ(texts().last(), QStringLiteral("2009-03-03에는 이미 결석이 있습니다."));
    EXPECT_TRUE(screen->isEditing());
    typeInto(page, 1, 0, QStringLiteral("2009-03-09"));
    typeInto(page, 1, 1, QStringLiteral("1)  감기"));
    typeInto(page, 1, 2, QStringLiteral("부모"));
    click(screen, "btnOk");
    EXPECT_FALSE(screen->isEditing());
    // Only the new row has a 비고.
    EXPECT_EQ(data.column(QStringLiteral("SELECT 결석일자 || ' ' || 결석사유코드 || ' ' || 비고 FROM T_결석 WHERE 비고 IS NOT NULL")),
              QStringList{QStringLiteral("2009-03-09 1 부모")});
    // March now counts two absences.
    EXPECT_EQ(field<QLabel>(screen, "lblAbsence2_3")->text(), QStringLiteral("2"));
}

}

namespace {

TEST_F(PersonalCardRecordsTest, BadgesAreTickedInCodeOrderAndSavedWithTheCard)
{
    data.exec(QStringLiteral("DELETE FROM T_뱃지항목"));
    data.exec(QStringLiteral("INSERT INTO T_뱃지항목 (뱃지코드, 뱃지명) VALUES ('01', '노랑'), ('02', '초록'), ('03', '파랑')"));
    data.exec(QStringLiteral("INSERT INTO T_뱃지지급 (회원번호, 뱃지코드, 지급일자) VALUES ('200901001', '01', '2008-05-01')"));
    PersonalCard* screen = showOnCard(kHong);
    menuEntry({QStringLiteral("개인관리"), QStringLiteral("뱃지지급")})->trigger();
    CardRecordPage* page = screen->recordPage(PersonalCard::Badges);
    // There is one row per badge item in code order, and column 2 ticks 01, the one given.
    EXPECT_EQ(shownTexts(page, 2), QStringList({QStringLiteral("✔"), QString(), QString()}));
    // The label shows the date the given badge was issued.
    EXPECT_EQ(field<QLabel>(screen, "lblBadgeDate")->text(), QStringLiteral("2008-05-01"));
    click(screen, "btnEdit");
    // Delete stays disabled while editing.
    EXPECT_FALSE(field<QPushButton>(screen, "btnBadgeDelete")->isEnabled());
    // Two adds and one badge cancel leave one new badge, 02, the next in code order.
    click(screen, "btnBadgeAdd");
    click(screen, "btnBadgeAdd");
    click(screen, "btnBadgeCancel");
    // The label now shows today's date.
    EXPECT_EQ(field<QLabel>(screen, "lblBadgeDate")->text(), QStringLiteral("2009-03-10"));
    click(screen, "btnOk");
    EXPECT_EQ(data.column(QStringLiteral("SELECT 뱃지코드 || ' ' || 지급일자 FROM T_뱃지지급 ORDER BY 1")),
              QStringList({QStringLiteral("01 2008-05-01"), QStringLiteral("02 2009-03-10")}));
}

TEST_F(PersonalCardRecordsTest, AFailedBadgeSetLeavesEverySetUnchangedAndTheEditOpen)
{
    data.exec(QStringLiteral("DELETE FROM T_뱃지항목"));
    data.exec(QStringLiteral("INSERT INTO T_뱃지항목 (뱃지코드, 뱃지명) VALUES ('01', '노랑')"));
    // The trigger makes every badge insert fail.
    data.exec(QStringLiteral("CREATE TRIGGER refuse_badge BEFORE INSERT ON T_뱃지지급 BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    PersonalCard* screen = showOnCard(kHong);
    auto* tabs = field<QTabWidget>(screen, "PageControl1");
    click(screen, "btnEdit");
    tabs->setCurrentIndex(PersonalCard::Suggestions);
    click(screen, "btnRequireAdd");
    tabs->setCurrentIndex(PersonalCard::Badges);
    click(screen, "btnBadgeAdd");
    click(screen, "btnOk");
    EXPECT_EQ(texts().last(), QStringLiteral("저장 에러 입니다."));
    EXPECT_TRUE(screen->isEditing());
    // The pending request was not written either, so the card's rows are saved together or not at
    // all.
    EXPECT_EQ(requests(kHong).size(), 2);
    EXPECT_EQ(data.count(QStringLiteral("T_뱃지지급")), 0);
    data.exec(QStringLiteral("DROP TRIGGER refuse_badge"));
    click(screen, "btnOk");
    // The retry writes the request and the badge once each.
    EXPECT_EQ(requests(kHong).size(), 3);
    EXPECT_EQ(data.count(QStringLiteral("T_뱃지지급")), 1);
}

}
