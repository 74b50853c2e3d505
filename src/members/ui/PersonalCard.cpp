/*
 * Builds and runs the personal card: a header, a tab control whose twelve pages are the details
 * page (with the family grid) and the record pages, and a toolbar, then loads the dojang name, the
 * code lists and the member list. The member on screen is kept in shown_ and follows the desk's
 * shared current member: receive, activated and chooseMember set or read that member, and
 * showCurrentMember loads it unless an edit is open. setEditing switches fields, family grid,
 * record pages and navigation together. OK runs its checks in a fixed order, saves the details
 * with every flagged set through MemberCard::save and reads everything back; cancel drops the
 * flagged changes, and delete runs MemberDeletion and leaves the card without a member.
 */
#include "members/ui/PersonalCard.h"

#include "common/Clock.h"
#include "common/FieldText.h"
#include "datastore/DojangRecord.h"
#include "members/CardAbsences.h"
#include "datastore/CodeLists.h"
#include "members/Enrolment.h"
#include "members/MemberDeletion.h"
#include "members/ui/CardRecordPage.h"
#include "members/ui/MemberFormLists.h"
#include "members/ui/MemberPhotoView.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/TableModel.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Indexed by tab number when the tabs are added, so the order must stay that of the Tab enum and
// the count must equal TabCount (twelve).
const char* const kTabCaptions[] = {"신상명세서", "건의사항", "생활기록", "심사결과", "시상내역", "체력측정",
                                    "출석현황", "수련비납부", "뱃지지급", "상벌점내역", "집중도", "공지사항"};

// A blank or all-space text becomes a null string value rather than "", so an emptied field is
// stored as null; "  Kim " gives "Kim" and "   " gives null.
QVariant textOrNull(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(trimmed);
}
}

PersonalCard::PersonalCard(Desk& desk, QWidget* parent) : WorkScreen(parent), desk_(desk)
{
    setWindowTitle(QStringLiteral("개인관리"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    // The header and the family are built before the pages because the details page is built
    // inside the loop below.
    buildHeader(layout);
    buildFamily();
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    // All twelve captions fit the card's width, none hidden behind scroll arrows.
    pageControl_->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 3px 5px; margin-right: 1px; border: 1px solid #8c96a8; border-bottom: none;"
        " border-top-left-radius: 3px; border-top-right-radius: 3px; background: #e4e8f0; }"
        "QTabBar::tab:selected { background: #ffffff; font-weight: bold; }"
        "QTabBar::tab:!selected { margin-top: 2px; }"));
    // Each tab is built in enum order, so the index addTab gives a page equals its Tab value,
    // which recordPages_, selectPage and the page checks rely on.
    for (int tab = 0; tab < TabCount; ++tab) {
        QWidget* page = nullptr;
        switch (tab) {
        case Details:
            page = buildDetailsPage();
            break;
        case Suggestions:
            page = buildNotesPage(Suggestions, CardRecords::Notes::Requests, "Require", QStringLiteral("건의사항"),
                                  QStringLiteral("건 의 일 자"), QStringLiteral("건 의 내 용"));
            break;
        case LifeRecords:
            page = buildNotesPage(LifeRecords, CardRecords::Notes::LifeRecords, "Life", QStringLiteral("생활기록"),
                                  QStringLiteral("기 록 일 자"), QStringLiteral("생 활 기 록"));
            break;
        case Awards:
            page = buildAwardsPage();
            break;
        case Concentration:
            page = buildConcentrationPage();
            break;
        case Points:
            page = buildPointsPage();
            break;
        case Attendance:
            page = buildAbsencesPage();
            break;
        case Badges:
            page = buildBadgesPage();
            break;
        case Exams:
            page = buildExamsPage();
            break;
        case Fitness:
            page = buildFitnessPage();
            break;
        case Notices:
            page = buildNotesPage(Notices, CardRecords::Notes::Notices, "Notice", QStringLiteral("공지사항"),
                                  QStringLiteral("공 지 일 자"), QStringLiteral("개 인 심 사 평 가 공 지 사 항"));
            break;
        case Fees:
            page = buildFeePage();
            break;
        default:
            page = new QWidget(this);
        }
        pageControl_->addTab(page, QString::fromUtf8(kTabCaptions[tab]));
    }
    // Connected only after every tab is added, so the currentChanged that QTabWidget emits when
    // its first tab arrives does not reach showTab while the card is still being built.
    connect(pageControl_, &QTabWidget::currentChanged, this, &PersonalCard::showTab);
    layout->addWidget(pageControl_, 1);
    buildToolbar(layout);

    guardedAction(this, [this] {
        findChild<QLabel*>(QStringLiteral("lblDojang"))->setText(DojangRecord::name(desk_.session()));
        loadLists();
        loadMemberList();
    });
    // Must follow buildToolbar, since setEditing uses toolbar_, buttons_ and every record page.
    setEditing(false);
    showHeader();
}

PersonalCard::~PersonalCard() = default;

void PersonalCard::loadLists()
{
    MemberFormLists::fill(this, desk_.session());
}

void PersonalCard::loadMemberList()
{
    members_.load(desk_.session());
    // Before any member is loaded, shown_ is empty and the list is positioned on the desk's
    // current member instead.
    members_.locate(shown_.isEmpty() ? desk_.currentMember().number() : shown_);
    // Blocked so that clearing and refilling the combo box emits no change signals.
    const QSignalBlocker quiet(cboMembers_);
    cboMembers_->clear();
    cboMembers_->addItem(QString());
    for (const MemberCard::MemberList::Member& member : members_.members())
        cboMembers_->addItem(member.name, member.number);
    // The blank first entry carries no data; when the member is not in the list findData gives -1
    // and qMax selects that blank entry.
    cboMembers_->setCurrentIndex(qMax(0, cboMembers_->findData(shown_.isEmpty() ? desk_.currentMember().number() : shown_)));
}

// Read on the field's first use (MemberFormLists::fillPostal).
void PersonalCard::loadPostalCodes()
{
    // The flag is set before the read, so a read that fails is not tried again on later focus or
    // clicks.
    if (postalLoaded_)
        return;
    postalLoaded_ = true;
    guardedAction(this, [this] { MemberFormLists::fillPostal(findChild<QComboBox*>(QStringLiteral("cboPostal")), desk_.session(),
                                                             MemberFormLists::PostalEntry::Tight); });
}

void PersonalCard::selectPage(int page)
{
    // Pages are counted from 1: selectPage(7) shows index 6, the attendance tab; 0 or anything
    // above TabCount is ignored.
    if (page >= 1 && page <= TabCount)
        pageControl_->setCurrentIndex(page - 1);
}

// The tab-change run reads the shown tab again; an open edit keeps what was typed.
void PersonalCard::loadPage()
{
    // An open edit or a card with no member keeps what it shows.
    if (isEditing() || shown_.isEmpty())
        return;
    if (pageControl_->currentIndex() == Details)
        guardedAction(this, [this] {
            // Only the details tab holds the family, so only that tab rereads it and drops its
            // pending Family flag.
            MemberCard::readFamily(desk_.session(), *family_, shown_);
            familyModel_->reload();
            sets_.clearFlag(CardSets::Family);
        });
    showTab(pageControl_->currentIndex());
}

// A record tab holds the shown member's rows: read again when shown, except
// during an edit, whose pending rows stay until OK or cancel.
void PersonalCard::showTab(int tab)
{
    // The details tab has no record page, so value gives nullptr and nothing is read; during an
    // edit a page is read only when its rows belong to another member.
    CardRecordPage* page = recordPages_.value(tab);
    if (page && (!isEditing() || page->readFor() != shown_))
        page->read(shown_);
}

void PersonalCard::receive(const QVariantMap& arguments)
{
    // The "회원번호" argument replaces the shared current member before it is shown; without it the
    // card shows the current member as it stands.
    if (arguments.contains(QStringLiteral("회원번호")))
        desk_.currentMember().set(arguments.value(QStringLiteral("회원번호")).toString());
    showCurrentMember();
}

void PersonalCard::activated()
{
    showCurrentMember();
}

// While an edit is open the card keeps the member it loaded.
void PersonalCard::showCurrentMember()
{
    const QString current = desk_.currentMember().number();
    // The same member is not loaded again, so returning to the card keeps its tabs as they were.
    if (isEditing() || current == shown_)
        return;
    loadMember(current);
}

void PersonalCard::loadMember(const QString& number)
{
    // Cleared first so no picture of the member shown before stays on screen.
    imgPhoto_->clear();
    shown_ = number;
    guardedAction(this, [this] {
        member_ = MemberCard::load(desk_.session(), shown_);
        MemberCard::readFamily(desk_.session(), *family_, shown_);
    });
    familyModel_->reload();
    // A freshly loaded member has no pending changes in any set.
    sets_.clearFlags();
    showDetails();
    // A member is shown from this year and month on.
    for (auto [year, month] : {std::pair{cboPointYear_, cboPointMonth_}, std::pair{cboAbsenceYear_, cboAbsenceMonth_}}) {
        const QSignalBlocker quietYear(year);
        const QSignalBlocker quietMonth(month);
        year->setCurrentIndex(year->count() - 1);
        month->setCurrentIndex(Clock::today().month() - 1);
    }
    {
        const QSignalBlocker quiet(cboFeeYear_);
        cboFeeYear_->setCurrentIndex(cboFeeYear_->count() - 1);
    }
    showPointSummary();
    showAbsenceSummary();
    showFeeSummary();
    showTab(pageControl_->currentIndex());
    // The stored picture is looked up only when the member's row was read.
    if (member_)
        imgPhoto_->showStored(shown_);
    members_.locate(shown_);
    const QSignalBlocker quiet(cboMembers_);
    cboMembers_->setCurrentIndex(qMax(0, cboMembers_->findData(shown_)));
    // The member combo box is shown only while a name is being chosen; the name field takes its
    // place again, as eventFilter does when its popup closes.
    cboMembers_->hide();
    findChild<QWidget*>(QStringLiteral("edtName"))->show();
}

void PersonalCard::showHeader()
{
    // A deleted (or unknown) member has no number left to show.
    if (member_ && member_->isResting())
        lblNumber_->setText(QStringLiteral("휴관자"));
    else
        lblNumber_->setText(QStringLiteral("등록번호 : ") + (member_ ? shown_ : QString()));
}

void PersonalCard::showDetails()
{
    showHeader();
    // With no member every field receives a null value, which empties it.
    const QVariantMap row = member_ ? member_->row : QVariantMap();
    const QString courseCode = row.value(QStringLiteral("코스코드")).toString();
    // The place list is filled from the stored course before the loop, so the place field is set
    // against that course's places.
    guardedAction(this, [&] {
        findChild<Kit::CodeCombo*>(QStringLiteral("cboPlace"))
            ->fill(courseCode.isEmpty() ? QList<CodeLists::Item>() : CodeLists::places(desk_.session(), courseCode));
    });
    for (QWidget* field : std::as_const(fields_))
        showValue(field, row.value(columns_.value(field)));
    auto* postal = findChild<QComboBox*>(QStringLiteral("cboPostal"));
    // The postal field is editable and is not set by showValue: its text comes from the member as
    // read, with the cursor at 0 so the start of a long text stays visible.
    postal->setCurrentIndex(-1);
    postal->setEditText(member_ ? member_->postalText : QString());
    postal->lineEdit()->setCursorPosition(0);
}

// A stored value a list does not hold is added to it, so that saving never
// blanks what the card did not show.
void PersonalCard::showValue(QWidget* field, const QVariant& value)
{
    // Editable combo boxes match no branch here, so the postal field is left to showDetails.
    if (auto* date = qobject_cast<Kit::DateField*>(field))
        date->setStored(value);
    else if (auto* number = qobject_cast<Kit::NumberField*>(field))
        number->setValue(value.isNull() || value.toString().isEmpty() ? std::nullopt : std::optional<qint64>(value.toLongLong()));
    else if (auto* code = qobject_cast<Kit::CodeCombo*>(field))
        code->setCode(value.toString());
    else if (auto* line = qobject_cast<QLineEdit*>(field))
        line->setText(value.toString());
    else if (auto* box = qobject_cast<QComboBox*>(field); box && !box->isEditable()) {
        const QString text = value.toString().trimmed();
        // A stored "X" missing from the list is appended and selected; an empty value selects
        // index 0.
        if (!text.isEmpty() && box->findText(text) < 0)
            box->addItem(text);
        box->setCurrentIndex(qMax(0, box->findText(text)));
    }
}

QVariant PersonalCard::valueOf(QWidget* field) const
{
    // The casts are tried in this order, so a field matching several types takes the first branch.
    if (auto* date = qobject_cast<Kit::DateField*>(field))
        return date->storable();
    if (auto* number = qobject_cast<Kit::NumberField*>(field))
        return number->storable();
    if (auto* code = qobject_cast<Kit::CodeCombo*>(field))
        return textOrNull(code->code());
    if (auto* masked = qobject_cast<Kit::MaskedField*>(field))
        return masked->isBlank() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(masked->text().trimmed());
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return textOrNull(line->text());
    // Every field in fields_ not matched above must be a QComboBox, since box is used without a
    // check.
    auto* box = qobject_cast<QComboBox*>(field);
    if (box->isEditable())   // the postal code: the text before ")"
        return textOrNull(Enrolment::postalCode(box->currentText()));
    return textOrNull(box->currentText());
}

QVariantMap PersonalCard::details() const
{
    // One entry per bound field, keyed by the column columns_ gives it.
    QVariantMap values;
    for (QWidget* field : fields_)
        values.insert(columns_.value(field), valueOf(field));
    return values;
}

void PersonalCard::setEditing(bool editing)
{
    // Navigation and the member list are disabled while editing, so the member cannot change under
    // an open edit.
    toolbar_->setMode(editing ? Kit::ModeToolbar::Mode::Change : Kit::ModeToolbar::Mode::Browse);
    for (QWidget* field : std::as_const(fields_))
        field->setEnabled(editing);
    familyModel_->setReadOnly(!editing);
    for (const char* name : {"btnFamilyAdd", "btnFamilyDelete", "btnFamilyCancel"})
        buttons_[QString::fromLatin1(name)]->setEnabled(editing);
    for (const char* name : {"btnPrior", "btnNext", "btnMembers"})
        buttons_[QString::fromLatin1(name)]->setEnabled(!editing);
    cboMembers_->setEnabled(!editing);
    // The period lists choose what a tab reads: fixed while an edit holds its rows.
    for (QComboBox* period : {cboPointYear_, cboPointMonth_, cboAbsenceYear_, cboAbsenceMonth_, cboFeeYear_})
        period->setEnabled(!editing);
    for (CardRecordPage* page : std::as_const(recordPages_))
        page->setEditing(editing);
}

void PersonalCard::chooseMember(const QString& number)
{
    // The blank entry of the member list carries an empty number and is ignored.
    if (isEditing() || number.isEmpty())
        return;
    desk_.currentMember().set(number);
    showCurrentMember();
}

void PersonalCard::step(bool forward)
{
    if (isEditing())
        return;
    // A non-empty refusal means no step could be taken; its text is shown and the member stays.
    const MemberCard::MemberList::Step next = forward ? members_.next() : members_.previous();
    if (!next.refusal.isEmpty()) {
        Messages::error(this, next.refusal, MemberCard::kStepCaption);
        return;
    }
    chooseMember(next.number);
}

void PersonalCard::btnPriorClick()
{
    step(false);
}

void PersonalCard::btnNextClick()
{
    step(true);
}

void PersonalCard::btnEditClick()
{
    // A non-empty refusal keeps the card in browse mode.
    if (const QString refusal = MemberCard::editRefusal(member_); !refusal.isEmpty()) {
        Messages::error(this, refusal, QStringLiteral("확인"));
        return;
    }
    setEditing(true);
}

void PersonalCard::btnOkClick()
{
    // An open family cell editor is committed first so its text is part of what is checked and
    // saved.
    grdFamily_->commitOpenEditor();
    const QVariantMap typed = details();
    if (const MemberCard::Refusal refusal = MemberCard::check(typed); refusal.refused()) {
        Messages::error(this, refusal.message, MemberCard::kCheckCaption);
        pageControl_->setCurrentIndex(Details);
        // columns_.key finds the field of the refused column, so the cursor lands on the offending
        // field.
        columns_.key(refusal.column)->setFocus();
        return;
    }
    // The checks run left to right and stop at the first refusal, which names its problem and
    // shows its tab; nothing is written until all pass.
    if (refuseUndatedRows() || refuseDoubledAbsence() || refuseDoubledPromotion() || refuseFeeRows())
        return;
    // Read before the save, so the fee page is reread below only when fees were pending when OK
    // was pressed.
    const bool feesWritten = sets_.isFlagged(CardSets::Fees);
    // When the save fails the message "저장 에러 입니다." applies and the card stays in edit mode with
    // everything typed.
    if (!guardedAction(this, QStringLiteral("저장 에러 입니다."),
                       [&] { MemberCard::save(desk_.session(), shown_, typed, sets_); }))
        return;
    familyModel_->reload();
    for (CardRecordPage* page : std::as_const(recordPages_))
        page->model()->reload();
    // Saved payments take their place by fee month, with the numbers the payment rules gave them.
    if (feesWritten)
        recordPages_.value(Fees)->read(shown_);
    showPointSummary();
    showAbsenceSummary();
    showFitnessLines();
    showFeeSummary();
    // The chosen picture is written only after the data was saved.
    imgPhoto_->saveChosen(shown_);
    // The member row and the list are read again, so a changed name shows in both.
    guardedAction(this, [this] {
        member_ = MemberCard::load(desk_.session(), shown_);
        loadMemberList();
    });
    setEditing(false);
    showHeader();
}

// A new or changed record without its date is named before anything is written.
bool PersonalCard::refuseUndatedRows()
{
    for (auto it = recordPages_.cbegin(); it != recordPages_.cend(); ++it) {
        CardRecordPage* page = it.value();
        // Each grid's open editor is committed before its rows are searched.
        page->grid()->commitOpenEditor();
        const QString dateColumn = page->dateColumn();
        if (dateColumn.isEmpty())
            continue;
        // rowWithoutDate gives -1 when every row has its date; otherwise the first such row is
        // selected on its tab.
        const int row = CardRecords::rowWithoutDate(page->rows(), dateColumn);
        if (row < 0)
            continue;
        Messages::error(this, dateColumn + QStringLiteral("를 입력하세요."), MemberCard::kCheckCaption);
        pageControl_->setCurrentIndex(it.key());
        page->grid()->setCurrentIndex(page->model()->index(row, 0));
        page->grid()->setFocus();
        return true;
    }
    return false;
}

// The data file keeps one absence a day: a second one is named before anything is written.
bool PersonalCard::refuseDoubledAbsence()
{
    // Only the absence month chosen in the period lists is checked; if the read fails, day stays
    // empty and the check passes.
    CardRecordPage* page = recordPages_.value(Attendance);
    QString day;
    guardedAction(this, [&] {
        day = CardAbsences::doubledDay(desk_.session(), page->rows(), shown_, monthOf(cboAbsenceYear_, cboAbsenceMonth_));
    });
    if (day.isEmpty())
        return false;
    Messages::error(this, day + QStringLiteral("에는 이미 결석이 있습니다."), MemberCard::kCheckCaption);
    pageControl_->setCurrentIndex(Attendance);
    return true;
}

void PersonalCard::btnCancelClick()
{
    // Pending changes of every flagged set are dropped, then all models and the details are shown
    // again from the data as read.
    sets_.cancelFlagged();
    familyModel_->reload();
    for (CardRecordPage* page : std::as_const(recordPages_))
        page->model()->reload();
    showDetails();
    if (member_)
        imgPhoto_->showStored(shown_);
    else
        imgPhoto_->clear();
    setEditing(false);
}

void PersonalCard::btnDeleteClick()
{
    // An empty item data means the blank entry of the member list is selected.
    if (cboMembers_->itemData(cboMembers_->currentIndex()).toString().isEmpty()) {
        Messages::error(this, QStringLiteral("이름을 선택하세요."), QStringLiteral("확인"));
        return;
    }
    if (!member_ || findChild<QLineEdit*>(QStringLiteral("edtName"))->text().trimmed().isEmpty() || shown_.trimmed().isEmpty()) {
        Messages::error(this, QStringLiteral("이름을 입력해 주십시요."), QStringLiteral("확인"));
        return;
    }
    // Only Yes deletes; No and Cancel both leave the member as it is.
    if (Messages::show(this, QMessageBox::Warning, QStringLiteral("삭제확인"), MemberDeletion::kQuestion,
                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
        != QMessageBox::Yes)
        return;
    MemberDeletion::Outcome outcome;
    if (!guardedAction(this, [&] { outcome = MemberDeletion::run(desk_.session(), shown_, Clock::today()); }))
        return;
    // The photo file not being removed is reported, but the deletion stands.
    if (outcome.photoKept)
        Messages::error(this, QStringLiteral("사진 파일을 지울 수 없습니다."), QStringLiteral("확인요망"));
    imgPhoto_->clear();
    // shown_ keeps the deleted number, so the family and record pages below are read again for it
    // and show what the data still holds.
    member_.reset();
    guardedAction(this, [this] {
        MemberCard::readFamily(desk_.session(), *family_, shown_);
        loadMemberList();
    });
    familyModel_->reload();
    for (CardRecordPage* page : std::as_const(recordPages_))
        page->read(shown_);
    sets_.clearFlags();
    showDetails();
    showPointSummary();
    showAbsenceSummary();
    setEditing(false);
}

void PersonalCard::flagFamily()
{
    // Family changes count as pending only during an edit.
    if (isEditing())
        sets_.flag(CardSets::Family);
}

void PersonalCard::btnFamilyAddClick()
{
    grdFamily_->appendRow();
}

void PersonalCard::btnFamilyDeleteClick()
{
    // row is -1 when the family grid has no current cell, and nothing is removed.
    const int row = grdFamily_->currentIndex().row();
    if (row >= 0 && row < familyModel_->rowCount())
        guardedAction(this, [&] { familyModel_->removeRow(row); });
}

void PersonalCard::btnFamilyCancelClick()
{
    // Drops only the family's changes and its flag; the rest of the edit stays open.
    familyModel_->cancel();
    sets_.clearFlag(CardSets::Family);
}

void PersonalCard::courseChosen()
{
    guardedAction(this, [this] {
        // A new course refills the place list and empties the time, since the old time belonged to
        // the old course and place.
        const QString course = findChild<Kit::CodeCombo*>(QStringLiteral("cboCourse"))->code();
        findChild<Kit::CodeCombo*>(QStringLiteral("cboPlace"))
            ->fill(course.isEmpty() ? QList<CodeLists::Item>() : CodeLists::places(desk_.session(), course));
        findChild<QLineEdit*>(QStringLiteral("edtTime"))->clear();
    });
}

void PersonalCard::placeChosen()
{
    guardedAction(this, [this] {
        const QString course = findChild<Kit::CodeCombo*>(QStringLiteral("cboCourse"))->code();
        const QString place = findChild<Kit::CodeCombo*>(QStringLiteral("cboPlace"))->code();
        // The time becomes the first one listed for the course and place, or blank when either
        // code is empty.
        findChild<QLineEdit*>(QStringLiteral("edtTime"))
            ->setText(course.isEmpty() || place.isEmpty() ? QString() : CodeLists::firstTime(desk_.session(), course, place));
    });
}

bool PersonalCard::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    auto* postal = findChild<QComboBox*>(QStringLiteral("cboPostal"));
    // When the member list's popup closes the combo box gives way to the name field.
    if (watched == cboMembers_->view() && type == QEvent::Hide) {
        cboMembers_->hide();
        findChild<QWidget*>(QStringLiteral("edtName"))->show();
    } else if (watched->objectName() == QStringLiteral("edtEnglishName")) {
        // The English name field switches input to English on focus and back to Korean when focus
        // leaves.
        if (type == QEvent::FocusIn)
            desk_.SetImeMode(QStringLiteral("ENGLISH"));
        else if (type == QEvent::FocusOut)
            desk_.SetImeMode(QStringLiteral("KOREA"));
    } else if ((watched == postal || watched == postal->lineEdit()) && (type == QEvent::FocusIn || type == QEvent::MouseButtonPress)) {
        // The postal list is read on the first focus or click on the field or its line edit.
        loadPostalCodes();
    }
    // Every event is passed on to the base filter, so none is consumed here.
    return WorkScreen::eventFilter(watched, event);
}

// Closing forgets the member: the next card starts without one.
void PersonalCard::closeEvent(QCloseEvent* event)
{
    // Clearing both the shared member and shown_ makes the next card start with no member.
    desk_.currentMember().clear();
    shown_.clear();
    WorkScreen::closeEvent(event);
}
