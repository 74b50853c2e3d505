/*
 * Tests the enrolment form opened from 개인관리 > 신규등록 > 입관원서 on a window started 2009-03-05, filling
 * its named line edits, combo boxes and grids and saving with btnOk. The form's fields stay
 * disabled until btnNew puts it into new-entry mode, so each test clicks it first. fillRequired
 * enters everything a save needs and relies on the form's own reactions: typing the name fills the
 * hanja field and leaving the birth date fills the front of the resident number. Other tests cover
 * refusals, tab order, accessible names, field limits, the postal list and a member number taken
 * by another session between showing and saving; results are checked against the tables and the
 * messages read back through texts().
 */
#include "common/ProgramFolder.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "members/ui/EnrolmentForm.h"
#include "kit/Fields.h"
#include "app/ScreenOpener.h"
#include "app/MainWindow.h"
#include "support/MainWindowTest.h"
#include "support/Typing.h"

#include <QApplication>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>


namespace {

class EnrolmentScreenTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        start(QDate(2009, 3, 5));
    }
    EnrolmentForm* openFromMenu()
    {
        menuEntry({QStringLiteral("개인관리"), QStringLiteral("신규등록"), QStringLiteral("입관원서")})->trigger();
        // Null if the opener holds no EnrolmentForm or the instance is of another type.
        return qobject_cast<EnrolmentForm*>(main->opener().instance(QStringLiteral("EnrolmentForm")));
    }
    QLineEdit* edit(EnrolmentForm* s, const char* name) { return s->findChild<QLineEdit*>(QLatin1String(name)); }
    QComboBox* box(EnrolmentForm* s, const char* name) { return s->findChild<QComboBox*>(QLatin1String(name)); }
    // setCurrentIndex does not emit activated, which Qt sends only on a user's pick; emitting it
    // by hand lets handlers connected to it run as for a real choice.
    void choose(QComboBox* combo, const QString& text)
    {
        const int index = combo->findText(text);
        // A failed ASSERT returns only from this helper, so the test goes on with the combo
        // unchanged.
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    void click(EnrolmentForm* s, const char* name)
    {
        QPushButton* button = s->findChild<QPushButton*>(QLatin1String(name));
        // A disabled button would swallow the click silently, so it is asserted first.
        ASSERT_TRUE(button && button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QTableView* grid(EnrolmentForm* s, const char* name) { return s->findChild<QTableView*>(QLatin1String(name)); }
    void fillRequired(EnrolmentForm* s)
    {
        // insert goes through the edit like typing, which is what makes the hanja field follow.
        edit(s, "edtName")->insert(QStringLiteral("홍길동"));   // typed: the hanja field follows
        // The birth date is typed key by key with focus on it, and moving focus away is what fills
        // the resident number's first six digits.
        edit(s, "edtBirthDate")->setFocus();
        QTest::keyClicks(edit(s, "edtBirthDate"), QStringLiteral("20020507"));
        edit(s, "edtName")->setFocus();   // leaving the birth date fills the resident number's front
        // Appends the seven back digits to the front the form filled.
        edit(s, "edtResidentNumber")->setText(edit(s, "edtResidentNumber")->text() + QStringLiteral("3123456"));
        choose(box(s, "cboCalendar"), QStringLiteral("양"));
        choose(box(s, "cboSex"), QStringLiteral("남"));
        choose(box(s, "cboDivision"), box(s, "cboDivision")->itemText(3));
        choose(box(s, "cboGrade"), box(s, "cboGrade")->itemText(1));
        choose(box(s, "cboArea"), box(s, "cboArea")->itemText(1));
        choose(box(s, "cboMotive"), box(s, "cboMotive")->itemText(1));
    }
};

TEST_F(EnrolmentScreenTest, ATraineeIsEnrolledEndToEnd)
{
    EnrolmentForm* screen = openFromMenu();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("입관원서 등록"));
    // With no members yet, the number on show is the start year and month, 200903, followed by
    // 001.
    EXPECT_EQ(screen->memberNumberOnShow(), QStringLiteral("200903001"));
    EXPECT_FALSE(edit(screen, "edtName")->isEnabled());
    EXPECT_FALSE(screen->findChild<QPushButton*>(QStringLiteral("btnEdit"))->isEnabled());

    click(screen, "btnNew");
    EXPECT_TRUE(edit(screen, "edtName")->isEnabled());
    // Both join dates default to the start date and the pay day to its day of month, 5.
    EXPECT_EQ(edit(screen, "edtJoinDate")->text(), QStringLiteral("2009-03-05"));
    EXPECT_EQ(edit(screen, "edtFirstJoinDate")->text(), QStringLiteral("2009-03-05"));
    EXPECT_EQ(edit(screen, "edtPayDay")->text(), QStringLiteral("5"));

    fillRequired(screen);
    EXPECT_EQ(edit(screen, "edtHanjaName")->text(), QStringLiteral("홍길동"));
    // The form writes the resident number as six digits, a hyphen and seven digits.
    EXPECT_EQ(edit(screen, "edtResidentNumber")->text(), QStringLiteral("020507-3123456"));
    EXPECT_FALSE(edit(screen, "edtFee")->text().isEmpty());   // the division's fee

    QComboBox* course = box(screen, "cboCourse");
    // The place list is filled once a course is chosen, and choosing a place fills a
    // five-character time.
    choose(course, course->itemText(1));
    QComboBox* place = box(screen, "cboPlace");
    ASSERT_GT(place->count(), 1);
    choose(place, place->itemText(1));
    EXPECT_EQ(edit(screen, "edtTime")->text().size(), 5);

    // Three family rows are added and named in column 1, to be saved with sequence numbers 1 to 3.
    for (int i = 0; i < 3; ++i)
        click(screen, "btnFamilyAdd");
    QAbstractItemModel* family = grid(screen, "grdFamily")->model();
    for (int row = 0; row < 3; ++row)
        family->setData(family->index(row, 1), QStringLiteral("가족%1").arg(row + 1));
    click(screen, "btnRequireAdd");
    QAbstractItemModel* requests = grid(screen, "grdRequire")->model();
    // A new request row is dated with the start date.
    EXPECT_EQ(requests->index(0, 0).data().toString(), QStringLiteral("2009-03-05"));
    requests->setData(requests->index(0, 1), QStringLiteral("주말반 문의"));

    const QString photo = data.folder() + QStringLiteral("/photo.png");
    QImage picture(60, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(photo));
    // A 60 by 80 picture, later copied beside the program under the member number.
    screen->setPhotoFile(photo);
    // Paid makes the save also write a fee payment and a cash-book row.
    screen->findChild<QRadioButton*>(QStringLiteral("rdoPaid"))->setChecked(true);

    click(screen, "btnOk");
    EXPECT_TRUE(texts().isEmpty()) << texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(data.count(QStringLiteral("T_회원")), 1);
    EXPECT_EQ(data.column(QStringLiteral("SELECT 순번 || 성명 FROM T_가족사항 ORDER BY 순번")), (QStringList{"1가족1", "2가족2", "3가족3"}));
    EXPECT_EQ(data.count(QStringLiteral("T_건의사항")), 1);
    EXPECT_EQ(data.count(QStringLiteral("T_수련비납부")), 1);
    // The cash-book row refers to the payment as the member number, a hyphen and a four-digit
    // sequence.
    EXPECT_EQ(data.column(QStringLiteral("SELECT 수련비순번 FROM T_금전출납")), QStringList{"200903001-0001"});
    // Course code, place code and time concatenate to 1 + 2 + 5 = 8 characters.
    EXPECT_EQ(data.column(QStringLiteral("SELECT 코스코드 || 장소코드 || 시간 FROM T_회원")).first().size(), 1 + 2 + 5);
    const QString stored = ProgramFolder::file(QStringLiteral("images/200903001.bmp"));
    EXPECT_TRUE(QFile::exists(stored));
    EXPECT_EQ(QImage(stored).size(), QSize(60, 80));
    EXPECT_FALSE(edit(screen, "edtName")->isEnabled());
    EXPECT_TRUE(screen->findChild<QLabel*>(QStringLiteral("lblTotal"))->text().endsWith(QStringLiteral(": 1")));

    click(screen, "btnNew");
    // After saving 200903001, a new entry offers the next number, 200903002.
    EXPECT_EQ(screen->memberNumberOnShow(), QStringLiteral("200903002"));
}

TEST_F(EnrolmentScreenTest, RefusalsKeepTheEntriesAndAClosedMonthOpensTheCancelScreen)
{
    EnrolmentForm* screen = openFromMenu();
    click(screen, "btnNew");
    click(screen, "btnOk");
    // An empty form is refused with only the name-required message.
    EXPECT_EQ(texts(), QStringList{QStringLiteral("이름은(는) 필수 입력입니다.")});

    fillRequired(screen);
    // March is closed and April open, so a join date in March 2009 falls in a closed month.
    data.exec(QStringLiteral("INSERT INTO T_금전출납마감 (마감연월, 마감여부) VALUES ('200903', '1'), ('200904', '0')"));
    // The window keeps the last closed month, so it is reread after the table changes.
    main->refreshLastClosedMonth();
    shown.clear();
    click(screen, "btnOk");
    ASSERT_EQ(texts().size(), 1);
    // The refusal names the join month and sends the user to cancel the closing, whose screen is
    // then opened.
    EXPECT_EQ(texts()[0], QStringLiteral("입관월 2009-03은 이미 마감처리된 월입니다.\n\n마감취소후 입관원서등록을 하세요."));
    EXPECT_NE(main->opener().instance(QStringLiteral("MonthClosingCancelScreen")), nullptr);
    // The entries stay on the form and no member is written.
    EXPECT_EQ(edit(screen, "edtName")->text(), QStringLiteral("홍길동"));
    EXPECT_EQ(data.count(QStringLiteral("T_회원")), 0);

    // Cancel clears the form and returns it to its disabled state.
    click(screen, "btnCancel");
    EXPECT_TRUE(edit(screen, "edtName")->text().isEmpty());
    EXPECT_FALSE(edit(screen, "edtName")->isEnabled());
}

// Tab walks the fields in the order they are laid out, the choice lists
// and the fee's paid/unpaid pair included (one Tab stop, the arrows choose
// within it), before the family grid and the toolbar.
TEST_F(EnrolmentScreenTest, TabFollowsTheLayout)
{
    EnrolmentForm* screen = openFromMenu();
    click(screen, "btnNew");
    edit(screen, "edtName")->setFocus();
    QStringList visited;
    // At most 40 Tab presses, stopping once btnOk has been reached.
    for (int i = 0; i < 40 && !visited.contains(QStringLiteral("btnOk")); ++i) {
        QWidget* focused = QApplication::focusWidget();
        // Focus may land on an unnamed inner widget, such as a combo box's line edit, so the
        // nearest named ancestor is recorded.
        while (focused && focused->objectName().isEmpty())
            focused = focused->parentWidget();
        visited << (focused ? focused->objectName() : QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const QStringList expected{"edtName", "edtEnglishName", "edtHanjaName", "edtBirthDate", "cboCalendar", "cboSex",
                               "edtResidentNumber", "cboDivision", "cboGrade", "edtJoinDate", "edtFirstJoinDate", "cboMotive",
                               "edtSchool", "cboSchoolYear", "cboClass", "edtPhone", "edtMobile", "edtEmail", "cboPostal",
                               "edtAddress", "cboArea", "edtOtherAcademies", "edtFee", "rdoPaid", "edtPayDay",
                               "edtBank", "cboCourse", "cboPlace", "edtTime", "edtRemarks", "grdFamily", "btnFamilyAdd",
                               "btnOk"};
    // Only the first visit of each expected name is kept, so extra stops and repeats between them
    // do not fail the order check.
    QStringList seen;
    for (const QString& name : visited)
        if (expected.contains(name) && !seen.contains(name))
            seen << name;
    EXPECT_EQ(seen, expected) << visited.join(QLatin1Char(' ')).toStdString();
}

// Every control a person (or a screen reader) uses is reached by its name,
// and no two share one.
TEST_F(EnrolmentScreenTest, EveryControlHasItsOwnAccessibleName)
{
    EnrolmentForm* screen = openFromMenu();
    QStringList names;
    for (QWidget* control : screen->findChildren<QWidget*>()) {
        // Only input controls count; hidden and unfocusable ones, a combo box's own children and
        // widgets in other windows such as popups are skipped.
        const bool input = qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control)
                           || qobject_cast<QAbstractButton*>(control) || qobject_cast<QAbstractItemView*>(control);
        if (!input || control->isHidden() || control->focusPolicy() == Qt::NoFocus
            || qobject_cast<QComboBox*>(control->parentWidget()) || control->window() != screen->window())
            continue;
        // A button without an accessible name is taken by its text.
        const QString name = control->accessibleName().isEmpty() && qobject_cast<QAbstractButton*>(control)
                                 ? qobject_cast<QAbstractButton*>(control)->text()
                                 : control->accessibleName();
        EXPECT_FALSE(name.trimmed().isEmpty()) << control->metaObject()->className() << " " << control->objectName().toStdString();
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names << name;
    }
    // At least 40 distinct names are expected across the form.
    EXPECT_GE(names.size(), 40);
}

// The postal list and its completer are wide enough to read whole entries.
TEST_F(EnrolmentScreenTest, PostalEntriesCanBeReadWhole)
{
    // Two long entries under one postal code, told apart only by their endings.
    data.exec(QStringLiteral("INSERT INTO T_우편번호 (우편번호, 동) VALUES ('138-160', '서울 송파구 가락본동 가락아파트 1동'), "
                             "('138-160', '서울 송파구 가락본동 가락아파트 2동')"));
    EnrolmentForm* screen = openFromMenu();
    click(screen, "btnNew");
    QComboBox* postal = box(screen, "cboPostal");
    postal->setFocus();
    // List items read as the code, a closing parenthesis, two spaces and the place name.
    const int entry = postal->findText(QStringLiteral("138-160)  서울 송파구 가락본동 가락아파트 2동"));
    ASSERT_GE(entry, 0);
    // Both the drop-down view and the completer's popup must be wider than that entry's text.
    const int whole = postal->fontMetrics().horizontalAdvance(postal->itemText(entry));
    EXPECT_GT(postal->view()->minimumWidth(), whole);
    EXPECT_GT(postal->completer()->popup()->minimumWidth(), whole);
    postal->setCurrentIndex(entry);
    emit postal->activated(entry);
    // After a pick the cursor sits at 0, so the start of the entry is what the edit shows.
    EXPECT_EQ(postal->lineEdit()->cursorPosition(), 0);
}

TEST_F(EnrolmentScreenTest, FieldsRefuseWhatTheirColumnsCannotHold)
{
    EnrolmentForm* screen = openFromMenu();
    click(screen, "btnNew");
    const struct {
        const char* field;
        QString typed;
        QString kept;
    } typing[] = {
        {"edtFee", QStringLiteral("-100000"), QStringLiteral("100,000")},
        {"edtFee", QStringLiteral("99999999999"), QStringLiteral("999,999,999")},
        {"edtPayDay", QStringLiteral("45"), QStringLiteral("4")},
        {"edtName", QStringLiteral("😀😀😀😀😀😀"), QStringLiteral("😀😀😀😀😀😀")},
        {"edtName", QStringLiteral("가나다라마바사아자차카"), QStringLiteral("가나다라마바사아자차")},
    };
    for (const auto& t : typing) {
        QLineEdit* field = edit(screen, t.field);
        field->clear();
        // Some limits apply when editing ends, so the signal is sent after typing.
        typeText(field, t.typed);
        emit field->editingFinished();
        EXPECT_EQ(field->text(), t.kept) << t.field;
    }
    edit(screen, "edtAddress")->clear();
    // Tab, carriage return, line feed and the right-to-left mark are stripped from the address.
    edit(screen, "edtAddress")->insert(QStringLiteral("가락동\t1번지\r\n\u200F"));
    EXPECT_EQ(edit(screen, "edtAddress")->text(), QStringLiteral("가락동1번지"));
    const auto* fee = screen->findChild<Kit::NumberField*>(QStringLiteral("edtFee"));
    // The fee field is wide enough to show 99,999,999 whole.
    EXPECT_GE(fee->minimumWidth(), fee->fontMetrics().horizontalAdvance(QStringLiteral("99,999,999")));

    // The family's birthday is a masked date cell; a drop-down on the last
    // row appends on the down-arrow like any other cell.
    click(screen, "btnFamilyAdd");
    QTableView* family = grid(screen, "grdFamily");
    // Editing the birthday cell puts a DateField with a date mask in it; Escape leaves the edit
    // unchanged.
    family->edit(family->model()->index(0, 2));
    auto* birthday = qobject_cast<Kit::DateField*>(family->indexWidget(family->model()->index(0, 2)));
    ASSERT_NE(birthday, nullptr);
    EXPECT_EQ(birthday->inputMask(), QStringLiteral("9999-99-99"));
    QTest::keyClick(birthday, Qt::Key_Escape);
    family->setCurrentIndex(family->model()->index(0, 0));
    // The relation cell's editor is a combo box; Down on the last row appends a second row.
    family->edit(family->model()->index(0, 0));
    auto* relation = qobject_cast<QComboBox*>(family->indexWidget(family->model()->index(0, 0)));
    ASSERT_NE(relation, nullptr);
    QTest::keyClick(relation, Qt::Key_Down);
    EXPECT_EQ(family->model()->rowCount(), 2);
}

// What the form would otherwise save wrong, or fail on with the engine's
// English, is refused with a Korean message and nothing is written.
TEST_F(EnrolmentScreenTest, ImpossibleEntriesAreRefusedInKorean)
{
    const struct {
        const char* what;
        std::function<void(EnrolmentForm*)> change;
        QString message;
    } cases[] = {
        {"blank suggestion date",
         [](EnrolmentForm* s) {
             QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("btnRequireAdd")), Qt::LeftButton);
             QAbstractItemModel* rows = s->findChild<QTableView*>(QStringLiteral("grdRequire"))->model();
             // The mask's blank form counts as no date.
             rows->setData(rows->index(0, 0), QStringLiteral("    -  -  "));
             rows->setData(rows->index(0, 1), QStringLiteral("주말반 문의"));
         },
         QStringLiteral("건의날짜를 입력하세요.")},
        {"family birthday",
         [](EnrolmentForm* s) {
             QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("btnFamilyAdd")), Qt::LeftButton);
             QAbstractItemModel* rows = s->findChild<QTableView*>(QStringLiteral("grdFamily"))->model();
             // Month 13 fails the family date check.
             rows->setData(rows->index(0, 2), QStringLiteral("1970-13-01"));
         },
         QStringLiteral("가족사항의 날짜를 YYYY-MM-DD로 입력하세요.")},
        {"join date in the future",
         [](EnrolmentForm* s) { s->findChild<QLineEdit*>(QStringLiteral("edtJoinDate"))->setText(QStringLiteral("2099-12-31")); },
         QStringLiteral("입관일을 바르게 입력하세요.")},
        {"born after joining",
         [](EnrolmentForm* s) { s->findChild<QLineEdit*>(QStringLiteral("edtBirthDate"))->setText(QStringLiteral("2009-03-06")); },
         QStringLiteral("생년월일은 입관일 이전으로 입력하세요.")},
    };
    EnrolmentForm* screen = openFromMenu();
    // Each case starts from a fresh new entry and is cancelled afterwards, so cases do not carry
    // entries into one another.
    for (const auto& c : cases) {
        click(screen, "btnNew");
        fillRequired(screen);
        c.change(screen);
        shown.clear();
        click(screen, "btnOk");
        EXPECT_EQ(texts(), QStringList{c.message}) << c.what;
        EXPECT_EQ(data.count(QStringLiteral("T_회원")), 0) << c.what;
        click(screen, "btnCancel");
    }
}

}

namespace {

// Another copy enrolled a trainee under the number on show, and the first
// payment fails: the trainee is saved under the next number, both are said.
TEST_F(EnrolmentScreenTest, ANumberTakenMeanwhileAndAFailedPaymentAreSaid)
{
    EnrolmentForm* screen = openFromMenu();
    click(screen, "btnNew");
    fillRequired(screen);
    screen->findChild<QRadioButton*>(QStringLiteral("rdoPaid"))->setChecked(true);
    {
        Session other(data.session().filePath(), QStringLiteral("otherCopy"));
        other.open();
        Query(other, QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명) VALUES ('200903001', '다른 수련생')")).exec();
    }
    // The trigger aborts every insert into the cash book, so the payment part of the save fails.
    data.exec(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON T_금전출납 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    shown.clear();
    click(screen, "btnOk");
    // The form says the number was taken and saves under 200903002, then reports the failed save;
    // no fee payment row is left.
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("등록번호 200903001은(는) 그 사이에 다른 수련생이 받았으므로 200903002(으)로 등록합니다."),
                                    QStringLiteral("저장 에러 입니다.")}));
    EXPECT_EQ(data.column(QStringLiteral("SELECT 회원번호 FROM T_회원 WHERE 회원명 = '홍길동'")), QStringList{"200903002"});
    EXPECT_EQ(data.count(QStringLiteral("T_수련비납부")), 0);
    // The form then shows the number the member was saved under.
    EXPECT_EQ(screen->memberNumberOnShow(), QStringLiteral("200903002"));
}

}
