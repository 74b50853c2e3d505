/*
 * Runs the screen that creates one new member. It opens in browse mode; "new" draws a fresh member
 * number, rereads the code lists, clears every kept field and the two grids, and switches the
 * toolbar and fields into entering mode. Choices in some combos fill dependent values: the
 * division sets the fee, the course refills the places, the place fills the time. On confirm,
 * form() gathers the widgets and both working tables into an Enrolment::Form, which Enrolment
 * validates and saves; the photo is then stored, the screen cleared and browse mode restored.
 * Session calls run inside guardedAction.
 */
#include "members/ui/EnrolmentForm.h"

#include "common/Clock.h"
#include "common/DateText.h"
#include "common/FieldText.h"
#include "datastore/DbError.h"
#include "datastore/DojangRecord.h"
#include "datastore/MemberNumber.h"
#include "fees/ClosedMonth.h"
#include "datastore/CodeLists.h"
#include "members/ui/MemberFormLists.h"
#include "members/ui/MemberPhotoView.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/TableModel.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/ScreenDoor.h"
#include "kit/Desk.h"
#include "statistics/HeadcountToday.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using Enrolment::Field;

namespace {
// A null cell becomes an empty string and other values are trimmed, so a cell holding only spaces
// counts as empty in the tests in form().
QString textOf(const CachedTable& table, int row, const char* column)
{
    const QVariant value = table.value(row, QString::fromUtf8(column));
    return value.isNull() ? QString() : value.toString().trimmed();
}

}

// The order of the build calls matters: buildGrids creates grdFamily_ and grdRequire_ before the
// two pages place them, and the toolbar must exist before setVisualTabOrder reads its buttons and
// setEntering sets its mode.
EnrolmentForm::EnrolmentForm(Desk& desk, QWidget* parent) : WorkScreen(parent), desk_(desk)
{
    setWindowTitle(QStringLiteral("입관원서 등록"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    buildHeader(layout);
    buildGrids();
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    pageControl_->addTab(buildDetailsPage(), QStringLiteral("신상명세서"));
    pageControl_->addTab(buildRequirePage(), QStringLiteral("건의사항"));
    layout->addWidget(pageControl_, 1);
    buildToolbar(layout);
    setVisualTabOrder();

    // A throw from an earlier step in the lambda skips the later ones, so a failed number lookup
    // also leaves the lists, dojang name and total unfilled.
    guardedAction(this, [this] {
        makeMemberNumber();
        loadLists();
        findChild<QLabel*>(QStringLiteral("lblDojang"))->setText(DojangRecord::name(desk_.session()));
        showTotal();
    });
    // Starts in browse mode: every kept field and both grids stay disabled until "new" is pressed.
    setEntering(false);
}

EnrolmentForm::~EnrolmentForm() = default;

void EnrolmentForm::loadLists()
{
    MemberFormLists::fill(this, desk_.session());
}

// Read on the field's first use (MemberFormLists::fillPostal).
void EnrolmentForm::loadPostalCodes()
{
    if (postalLoaded_)
        return;
    // The flag is set before the read, so a read that fails is not tried again on a later focus or
    // click.
    postalLoaded_ = true;
    guardedAction(this, [this] { MemberFormLists::fillPostal(combos_[QStringLiteral("cboPostal")], desk_.session()); });
}

void EnrolmentForm::makeMemberNumber()
{
    // memberNumberOnShow parses this label back, so the "등록번호 : " prefix and the number must keep
    // this shape.
    lblNumber_->setText(QStringLiteral("등록번호 : ") + MemberNumber::next(desk_.session(), Clock::today()));
}

QString EnrolmentForm::memberNumberOnShow() const
{
    // Returns the text after the first ": "; for "등록번호 : 123" that is "123", and an empty string
    // if the label has no ": ".
    return lblNumber_->text().section(QStringLiteral(": "), 1);
}

void EnrolmentForm::setEntering(bool entering)
{
    toolbar_->setMode(entering ? Kit::ModeToolbar::Mode::Add : Kit::ModeToolbar::Mode::Browse);
    for (QWidget* field : fields_)
        field->setEnabled(entering);
    grdFamily_->setEnabled(entering);
    grdRequire_->setEnabled(entering);
    buttons_[QStringLiteral("btnFamilyAdd")]->setEnabled(entering);
    // The family cancel button also needs rows to clear, while the suggestion cancel button
    // follows the mode alone.
    buttons_[QStringLiteral("btnFamilyCancel")]->setEnabled(entering && familyModel_->rowCount() > 0);
    buttons_[QStringLiteral("btnRequireAdd")]->setEnabled(entering);
    buttons_[QStringLiteral("btnRequireCancel")]->setEnabled(entering);
}

void EnrolmentForm::clearFields()
{
    for (QLineEdit* edit : lines_)
        edit->clear();
    for (QComboBox* box : combos_) {
        // Editable combos, such as the postal one, lose their selection and show blank text;
        // fixed-choice combos go back to their first entry.
        box->setCurrentIndex(box->isEditable() ? -1 : 0);
        if (box->isEditable())
            box->setEditText(QString());
    }
    // The place list depends on the chosen course, so it is emptied rather than reset to an entry.
    codeCombo(QStringLiteral("cboPlace"))->fill({});
    rdoUnpaid_->setChecked(true);
    familyModel_->clearRows();
    requestModel_->clearRows();
    setPhotoFile(QString());
}

void EnrolmentForm::btnNewClick()
{
    // Clearing comes before entering mode so the fields are enabled already empty. The join date
    // defaults to today and the pay day to today's day of the month, e.g. the 17th gives "17".
    guardedAction(this, [this] {
        makeMemberNumber();
        loadLists();
        clearFields();
        setEntering(true);
        const QDate today = Clock::today();
        lines_[QStringLiteral("edtJoinDate")]->setText(DateText::fromDate(today));
        lines_[QStringLiteral("edtPayDay")]->setText(QString::number(today.day()));
        pageControl_->setCurrentIndex(0);
        lines_[QStringLiteral("edtName")]->setFocus();
    });
}

void EnrolmentForm::btnCancelClick()
{
    // Everything typed is dropped without asking, including family and suggestion rows; the shown
    // member number stays as it was.
    clearFields();
    setEntering(false);
}

void EnrolmentForm::divisionChosen()
{
    const QString code = codeCombo(QStringLiteral("cboDivision"))->code();
    // With no division chosen the fee is left as it is.
    if (code.isEmpty())
        return;
    guardedAction(this, [&] { fee_->setValue(CodeLists::divisionFee(desk_.session(), code)); });
}

void EnrolmentForm::courseChosen()
{
    // A new course refills the place list with that course's places, or empties it when no course
    // is chosen, and clears the time, since placeChosen looks the time up from both course and
    // place.
    guardedAction(this, [this] {
        const QString course = codeCombo(QStringLiteral("cboCourse"))->code();
        codeCombo(QStringLiteral("cboPlace"))->fill(course.isEmpty() ? QList<CodeLists::Item>() : CodeLists::places(desk_.session(), course));
        lines_[QStringLiteral("edtTime")]->clear();
    });
}

void EnrolmentForm::placeChosen()
{
    guardedAction(this, [this] {
        const QString course = codeCombo(QStringLiteral("cboCourse"))->code();
        const QString place = codeCombo(QStringLiteral("cboPlace"))->code();
        // The time is blank unless both a course and a place are chosen.
        lines_[QStringLiteral("edtTime")]->setText(course.isEmpty() || place.isEmpty()
                                                       ? QString()
                                                       : CodeLists::firstTime(desk_.session(), course, place));
    });
}

void EnrolmentForm::birthDateLeft()
{
    QLineEdit* resident = lines_[QStringLiteral("edtResidentNumber")];
    const QString birth = lines_[QStringLiteral("edtBirthDate")]->text();
    // Only a resident number still blank under its mask is prefilled, with a front part derived
    // from the birth date; a number already typed is never overwritten, and an incomplete birth
    // date fills nothing.
    if (FieldText::isBlankMasked(resident->text()) && DateText::isDateText(birth))
        resident->setText(Enrolment::residentFront(birth));
}

bool EnrolmentForm::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (watched == lines_.value(QStringLiteral("edtEnglishName"))) {
        // Input switches to English while the English name has focus and back to Korean when it
        // leaves.
        if (type == QEvent::FocusIn)
            desk_.SetImeMode(QStringLiteral("ENGLISH"));
        else if (type == QEvent::FocusOut)
            desk_.SetImeMode(QStringLiteral("KOREA"));
    } else if (watched == lines_.value(QStringLiteral("edtBirthDate")) && type == QEvent::FocusOut) {
        birthDateLeft();
    } else if (watched == lines_.value(QStringLiteral("edtResidentNumber")) && type == QEvent::FocusIn) {
        auto* resident = lines_[QStringLiteral("edtResidentNumber")];
        const bool filled = !FieldText::isBlankMasked(resident->text());
        // Queued so it takes effect after the line edit has handled the focus event itself. A
        // filled number gets the seven digits after the dash selected (from position 7 in
        // "999999-9999999"); an empty one gets the cursor at its start.
        QMetaObject::invokeMethod(resident, [resident, filled] {
            if (filled)
                resident->setSelection(7, 7);
            else
                resident->setCursorPosition(0);
        }, Qt::QueuedConnection);
    } else if ((watched == combos_.value(QStringLiteral("cboPostal"))
                || watched == combos_.value(QStringLiteral("cboPostal"))->lineEdit())
               && (type == QEvent::FocusIn || type == QEvent::MouseButtonPress)) {
        loadPostalCodes();
    }
    // No event is consumed here; each one still goes on to WorkScreen's filter.
    return WorkScreen::eventFilter(watched, event);
}

// The grid's down-arrow on the last row does the same as "추가 ".
void EnrolmentForm::btnFamilyAddClick()
{
    grdFamily_->appendRow();
}

void EnrolmentForm::btnFamilyCancelClick()
{
    // The button turns back on through the rowsInserted connection when a row is added during
    // entering mode.
    familyModel_->clearRows();
    buttons_[QStringLiteral("btnFamilyCancel")]->setEnabled(false);
}

void EnrolmentForm::btnRequireAddClick()
{
    grdRequire_->appendRow();
}

void EnrolmentForm::btnRequireCancelClick()
{
    // Unlike the family grid, the suggestion cancel button stays enabled after clearing.
    requestModel_->clearRows();
}

void EnrolmentForm::setPhotoFile(const QString& path)
{
    imgPhoto_->choose(path);
}

Enrolment::Form EnrolmentForm::form() const
{
    // Code combos give their code and fixed-choice combos their shown text; all other fields are
    // read as plain text.
    Enrolment::Form f;
    auto text = [this](const char* name) { return lines_.value(QString::fromLatin1(name))->text(); };
    auto code = [this](const char* name) { return codeCombo(QString::fromLatin1(name))->code(); };
    auto shown = [this](const char* name) { return combos_.value(QString::fromLatin1(name))->currentText(); };
    f.memberNumber = memberNumberOnShow();
    f.name = text("edtName");
    f.englishName = text("edtEnglishName");
    f.hanjaName = text("edtHanjaName");
    f.birthDate = text("edtBirthDate");
    f.calendar = shown("cboCalendar");
    f.sex = shown("cboSex");
    f.residentNumber = text("edtResidentNumber");
    f.divisionCode = code("cboDivision");
    f.joinDate = text("edtJoinDate");
    f.school = text("edtSchool");
    f.schoolYear = shown("cboSchoolYear");
    f.classNumber = shown("cboClass");
    f.gradeCode = code("cboGrade");
    f.areaCode = code("cboArea");
    f.phone = text("edtPhone");
    f.mobile = text("edtMobile");
    f.email = text("edtEmail");
    f.postalText = shown("cboPostal");
    f.address = text("edtAddress");
    f.otherAcademies = text("edtOtherAcademies");
    f.remarks = text("edtRemarks");
    f.payDay = text("edtPayDay");
    f.fee = text("edtFee");
    f.paidNow = rdoPaid_->isChecked();
    f.bank = text("edtBank");
    f.motiveCode = code("cboMotive");
    f.courseCode = code("cboCourse");
    f.placeCode = code("cboPlace");
    f.time = text("edtTime");
    for (int row = 0; row < family_->rowCount(); ++row) {
        const Enrolment::FamilyMember member{textOf(*family_, row, "관계"), textOf(*family_, row, "성명"),
                                             textOf(*family_, row, "생일"), textOf(*family_, row, "양력음력"),
                                             textOf(*family_, row, "직업"), textOf(*family_, row, "비고"),
                                             textOf(*family_, row, "결혼기념일")};
        // The calendar column is left out of this test, so a row with only "양" or "음" chosen is
        // dropped like an empty one.
        if (!(member.relation + member.name + member.birthday + member.job + member.remark + member.anniversary).isEmpty())
            f.family << member;
    }
    // A suggestion row without text was added and left: it is dropped.
    for (int row = 0; row < requests_->rowCount(); ++row)
        if (!textOf(*requests_, row, "건의사항").isEmpty())
            f.suggestions << Enrolment::Suggestion{textOf(*requests_, row, "건의일자"), textOf(*requests_, row, "건의사항")};
    return f;
}

QWidget* EnrolmentForm::fieldWidget(Field field) const
{
    // Maps a refused field to a widget by object name, so a refusal can bring that widget into
    // view and focus it.
    static const QHash<Field, QString> names{
        {Field::Name, QStringLiteral("edtName")},         {Field::EnglishName, QStringLiteral("edtEnglishName")},
        {Field::HanjaName, QStringLiteral("edtHanjaName")}, {Field::BirthDate, QStringLiteral("edtBirthDate")},
        {Field::Calendar, QStringLiteral("cboCalendar")}, {Field::Sex, QStringLiteral("cboSex")},
        {Field::ResidentNumber, QStringLiteral("edtResidentNumber")}, {Field::Division, QStringLiteral("cboDivision")},
        {Field::JoinDate, QStringLiteral("edtJoinDate")}, {Field::School, QStringLiteral("edtSchool")},
        {Field::Grade, QStringLiteral("cboGrade")},       {Field::Area, QStringLiteral("cboArea")},
        {Field::Phone, QStringLiteral("edtPhone")},       {Field::Mobile, QStringLiteral("edtMobile")},
        {Field::Email, QStringLiteral("edtEmail")},       {Field::Address, QStringLiteral("edtAddress")},
        {Field::Postal, QStringLiteral("cboPostal")},
        {Field::OtherAcademies, QStringLiteral("edtOtherAcademies")}, {Field::Remarks, QStringLiteral("edtRemarks")},
        {Field::PayDay, QStringLiteral("edtPayDay")},     {Field::Fee, QStringLiteral("edtFee")},
        {Field::Bank, QStringLiteral("edtBank")},         {Field::Motive, QStringLiteral("cboMotive")},
        {Field::Family, QStringLiteral("grdFamily")},     {Field::Suggestions, QStringLiteral("grdRequire")}};
    return findChild<QWidget*>(names.value(field));
}

void EnrolmentForm::btnOkClick()
{
    const Enrolment::Form entered = form();
    const Enrolment::Refusal refusal = Enrolment::validate(entered, desk_.LastClosedMonth());
    if (refusal.refused()) {
        Messages::error(this, refusal.message, refusal.caption);
        // A refusal that asks for a closed month to be reopened opens the month-closing cancel
        // screen and leaves the focus alone.
        if (refusal.openCancelScreen) {
            desk_.opener().open(QStringLiteral("MonthClosingCancelScreen"));
            return;
        }
        if (QWidget* field = fieldWidget(refusal.field)) {
            // The suggestion grid sits on the second tab and every other mapped field on the
            // first; the tab is switched before setFocus so the widget is visible.
            if (field == grdRequire_)
                pageControl_->setCurrentIndex(1);
            else
                pageControl_->setCurrentIndex(0);
            field->setFocus();
        }
        return;
    }
    Enrolment::Saved saved;
    // On either failure the entered data stays on screen, so the user can correct it and confirm
    // again.
    try {
        saved = Enrolment::save(desk_.session(), entered);
    } catch (const ClosedMonth::Refused& refused) {   // closed meanwhile by another copy
        Messages::error(this, refused.message(), ClosedMonth::kRefusalCaption);
        // The closing-cancel screen opens unless the refusal says the closed month could not be
        // read.
        if (refused.message() != ClosedMonth::kUnreadableMessage)
            desk_.opener().open(QStringLiteral("MonthClosingCancelScreen"));
        return;
    } catch (const UserError& error) {
        Messages::error(this, error.message());
        return;
    }
    // Only when the save returns a notice does the label switch to the saved number, before that
    // notice is shown.
    if (!saved.notice.isEmpty()) {
        lblNumber_->setText(QStringLiteral("등록번호 : ") + saved.memberNumber);
        Messages::information(this, saved.notice, QStringLiteral("확인"));
    }
    // The photo is stored under the number the save returned, not the one read from the label.
    imgPhoto_->saveChosen(saved.memberNumber);
    // A failed first payment is reported after the member and photo are saved; the screen is
    // cleared regardless.
    if (saved.paymentFailed)
        Messages::failure(this, QStringLiteral("저장 에러 입니다."), saved.paymentError);
    clearFields();
    setEntering(false);
    pageControl_->setCurrentIndex(0);
    guardedAction(this, [this] { showTotal(); });
}

void EnrolmentForm::showTotal()
{
    // Refreshed when the screen opens and after each save.
    lblTotal_->setText(QStringLiteral("총 입관원 : %1").arg(HeadcountToday::everJoined(desk_.session())));
}
