/*
 * Edits Kukkiwon exam rows in a grid backed by a CachedTable the screen owns, driven by a
 * four-state toolbar. New loads a proposal for the chosen name, division, grade, exam number and
 * date and moves to Entering. Query loads stored rows and moves to Browsing only when any were
 * found. In Entering or Editing, Ok commits the open editor, collects the ticked entries and
 * records them, returning to Idle on success; Cancel clears the rows. Delete removes one stored
 * row by member number and grade code after confirmation.
 */
#include "exams/ui/KukkiwonNumbersScreen.h"

#include "members/ActiveTrainees.h"
#include "datastore/CachedTable.h"
#include "datastore/DojangRecord.h"
#include "exams/KukkiwonExams.h"
#include "kit/KukkiwonFilters.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/PanelGrid.h"
#include "kit/TableModel.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using Button = Kit::ModeToolbar::Button;

namespace {
// Number of rows the grid shows.
constexpr int kVisibleRows = 10;

// Member, division, grade and birth date columns are made read-only; 심사명 (0 to 9999), 심사일자, 응심번호,
// 단증번호 and the 선택 tick stay editable.
QList<Kit::Column> gridColumns()
{
    auto shown = [](const QString& field, const QString& caption, int width) {
        Kit::Column column = Kit::Column::text(field, caption, width);
        column.readOnly = true;
        return column;
    };
    return {shown(QStringLiteral("회원번호"), QStringLiteral("회 원 번 호"), 80), shown(QStringLiteral("회원명"), QStringLiteral("이 름"), 70),
            shown(QStringLiteral("부명"), QStringLiteral("부"), 110), shown(QStringLiteral("급품명"), QStringLiteral("급"), 50),
            Kit::Column::number(QStringLiteral("심사명"), QStringLiteral("심 사 명"), 60, FieldText::WholeRange{0, 9999}),
            shown(QStringLiteral("생년월일"), QStringLiteral("생 년 월 일"), 85), Kit::Column::date(QStringLiteral("심사일자"), QStringLiteral("심 사 일 자"), 90),
            Kit::Column::text(QStringLiteral("응심번호"), QStringLiteral("응 심 번 호"), 80, 20),
            Kit::Column::text(QStringLiteral("단증번호"), QStringLiteral("단 증 번 호"), 80, 20),
            Kit::Column::tick(QStringLiteral("선택"), QStringLiteral("선  택"), 40)};
}
}

KukkiwonNumbersScreen::KukkiwonNumbersScreen(Desk& desk, QWidget* parent)
    : WorkScreen(parent), desk_(desk), table_(std::make_unique<CachedTable>(desk.session(), CachedTable::Statements{}))
{
    setObjectName(QStringLiteral("KukkiwonNumbersScreen"));
    setWindowTitle(QStringLiteral("단증번호 일괄입력"));
    build();
    guardedAction(this, [this] {
        Session& session = desk_.session();
        findChild<QLabel*>(QStringLiteral("lblDojang"))->setText(DojangRecord::name(session));
        lblTotal_->setText(QStringLiteral("총 원 : %1").arg(ActiveTrainees::total(session)));
        filters_->fill(session, KukkiwonExams::danGrades(session), KukkiwonExams::memberNames(session));
    });
    // Idle: New and Query are on, Ok and Cancel are off, and the model is read-only.
    setState(State::Idle);
}

// Defined here, where CachedTable and KukkiwonFilters are complete types, so the unique_ptr
// members can delete them.
KukkiwonNumbersScreen::~KukkiwonNumbersScreen() = default;

void KukkiwonNumbersScreen::build()
{
    auto* layout = new QVBoxLayout(this);
    const ScreenKit::CountLabels counts = ScreenKit::countHeader(layout, QStringLiteral("단 증 번 호 일 괄 입 력"), this);
    lblTotal_ = counts.total;
    lblFound_ = counts.found;

    filters_ = std::make_unique<KukkiwonFilters>(this, QString(), 6);
    layout->addLayout(filters_->row);

    // The model works on *table_, so loads into table_ show up after model_->reload().
    model_ = new Kit::TableModel(*table_, gridColumns(), this);
    grdList_ = new Kit::PanelGrid(QStringLiteral("grdList"), QStringLiteral("단증번호 명단"), kVisibleRows, this);
    grdList_->setEditable(model_);
    // Rows come only from the loaders; the grid cannot append new ones.
    grdList_->setAppendAllowed(false);
    layout->addWidget(grdList_);
    layout->addStretch(1);

    toolbar_ = new Kit::ModeToolbar(this);
    QPushButton* print = toolbar_->addBeforeClose(QStringLiteral("인    쇄"), QStringLiteral("btnPrint"));
    print->setEnabled(false);
    for (QPushButton* button : toolbar_->findChildren<QPushButton*>())
        button->setMinimumWidth(78);
    layout->addWidget(toolbar_);
    // Edit only switches to Editing; the rows already loaded stay as they are.
    toolbar_->setHandlers(this, {.add = [this] { btnNewClick(); },
                                 .change = [this] { setState(State::Editing); },
                                 .remove = [this] { btnDeleteClick(); },
                                 .lookUp = [this] { btnQueryClick(); },
                                 .confirm = [this] { btnOkClick(); },
                                 .cancel = [this] { btnCancelClick(); }});
}

// The four states: which buttons are on, and whether the rows may be edited.
void KukkiwonNumbersScreen::setState(State state)
{
    // Example: Browsing turns on New, Edit, Delete, Query and Close with Ok and Cancel off;
    // Entering or Editing turns on Ok and Cancel and turns off New, Edit and Delete.
    state_ = state;
    const bool idle = state == State::Idle;
    const bool writing = state == State::Entering || state == State::Editing;
    toolbar_->button(Button::New)->setEnabled(idle || state == State::Browsing);
    toolbar_->button(Button::Edit)->setEnabled(state == State::Browsing);
    toolbar_->button(Button::Delete)->setEnabled(state == State::Browsing);
    toolbar_->button(Button::Query)->setEnabled(true);
    toolbar_->button(Button::Ok)->setEnabled(writing);
    toolbar_->button(Button::Cancel)->setEnabled(writing);
    toolbar_->button(Button::Close)->setEnabled(true);
    // Only Idle locks the rows; every other state leaves the model editable.
    model_->setReadOnly(idle);
    grdList_->viewport()->update();   // the panels' boxes show whether the rows are open
}

void KukkiwonNumbersScreen::showFound()
{
    model_->reload();
    // The count comes from the table after the reload.
    lblFound_->setText(QStringLiteral("검색인원 : %1").arg(table_->rowCount()));
}

void KukkiwonNumbersScreen::btnNewClick()
{
    // Both an exam number and a grade are required before a proposal is loaded.
    if (filters_->exam->text().trimmed().isEmpty()) {
        Messages::show(this, QMessageBox::Warning, QStringLiteral("확인"), QStringLiteral("심사명을 입력하세요."));
        filters_->exam->setFocus();
        return;
    }
    if (filters_->grade->code().isEmpty()) {
        Messages::show(this, QMessageBox::Warning, QStringLiteral("확인"), QStringLiteral("급품을 선택하세요."));
        return;
    }
    // The grade's display text keeps the part after the first ')', e.g. "x) y" gives "y"; with no
    // ')' it is empty.
    const CodeLists::Item grade{filters_->grade->code(), filters_->grade->currentText().section(QLatin1Char(')'), 1).trimmed()};
    const bool listed = guardedAction(this, [&] {
        KukkiwonExams::loadProposal(*table_, desk_.session(), filters_->name->code(),
                                    filters_->division->condition(QStringLiteral("a.부별코드"), QStringLiteral("division")), grade,
                                    filters_->exam->text().trimmed().toInt(), filters_->examDateField->date().toString(Qt::ISODate));
    });
    // The count is refreshed even after a failed load; only a successful load moves to Entering.
    showFound();
    if (listed)
        setState(State::Entering);
}

void KukkiwonNumbersScreen::btnQueryClick()
{
    // Stored rows are filtered on d.부별코드 while the proposal uses a.부별코드, matching the table
    // aliases each query uses.
    KukkiwonExams::Filter filter{filters_->name->code(), filters_->division->condition(QStringLiteral("d.부별코드"), QStringLiteral("division")),
                                 filters_->examDate(), filters_->grade->code(),
                                 filters_->exam->text()};
    if (!guardedAction(this, [&] { KukkiwonExams::loadStored(*table_, desk_.session(), filter); }))
        return;
    showFound();
    // An empty result leaves the state as it was.
    if (table_->rowCount() > 0)
        setState(State::Browsing);
}

void KukkiwonNumbersScreen::btnOkClick()
{
    // The cell still being edited is committed first so its value is among the ticked entries.
    grdList_->commitOpenEditor();
    const QList<KukkiwonExams::Entry> ticked = KukkiwonExams::tickedEntries(*table_);
    // On failure the state and rows stay, so the user can correct and press Ok again.
    if (guardedAction(this, QStringLiteral("저장 에러 입니다."), [&] { KukkiwonExams::record(desk_.session(), ticked); }))
        setState(State::Idle);
}

void KukkiwonNumbersScreen::btnCancelClick()
{
    model_->clearRows();
    lblFound_->setText(QStringLiteral("검색인원 : 0"));
    setState(State::Idle);
}

void KukkiwonNumbersScreen::btnDeleteClick()
{
    const int row = grdList_->currentIndex().row();
    // currentIndex() gives row -1 when nothing is selected.
    if (row < 0 || row >= table_->rowCount())
        return;
    if (!Messages::confirmDelete(this, QStringLiteral("삭제하시겠습니까?")))
        return;
    // Both keys are read before the row is removed.
    const QString number = table_->value(row, QStringLiteral("회원번호")).toString();
    const QString grade = table_->value(row, QStringLiteral("급품코드")).toString();
    if (!guardedAction(this, QStringLiteral("삭제 에러 입니다."), [&] {
            KukkiwonExams::remove(desk_.session(), number, grade);
            // The grid row is removed only after remove() returns; if it throws, the row stays and
            // the count is not changed.
            model_->removeRow(row);
        }))
        return;
    lblFound_->setText(QStringLiteral("검색인원 : %1").arg(model_->rowCount()));
    // The rows are locked after a delete while state_ and the buttons stay as they were.
    model_->setReadOnly(true);
    grdList_->viewport()->update();
}
