/*
 * Lists exam candidates or stored results into an editable grid, with rows_ as the working copy
 * behind it. show and showRow write rows_ into the model while filling_ is set, so cellEdited
 * ignores the itemChanged signals they cause. A user's edit flows the other way: into rows_, then
 * rescored with the mode fixed when the list was made, then shown again. confirm writes the rows
 * through ExamResults::confirm and then either reloads the stored list or shows the rows it
 * returned.
 */
#include "exams/ui/ExamResultsScreen.h"

#include "datastore/DojangRecord.h"
#include "datastore/RecordRules.h"
#include "members/LeaveRestReturn.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Grid.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/ScreenDoor.h"
#include "kit/Desk.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStandardItemModel>

using Button = Kit::ModeToolbar::Button;
using ExamScoring::Mode;

namespace {
QStandardItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

bool isScoreColumn(int column)
{
    // E1 is column 8 and E6 is column 13, so columns 8 to 13 are scores; Attendance, at 14, is
    // not.
    return column >= ExamResultsScreen::E1 && column <= ExamResultsScreen::E6;
}
}

void ExamResultsScreen::fillLists()
{
    guardedAction(this, [this] {
        Session& session = desk_.session();
        grades_ = ExamResults::Grades::load(session);
        const QStringList items = ExamResults::itemNames(session);
        for (int i = 0; i < ExamScoring::kItemCount; ++i)
            model_->setHeaderData(E1 + i, Qt::Horizontal, items[i]);
        division_->fill(session);
        schoolYear_->fill(session);
        examNumber_->setValue(RecordRules::nextExamNumber(session));
        findChild<QLabel*>(QStringLiteral("lblDojang"))->setText(DojangRecord::name(session));
        lblTotal_->setText(QStringLiteral("총 원 : %1").arg(LeaveRestReturn::count(session, LeaveRestReturn::Count::NotLeft)));
    });
}

Mode ExamResultsScreen::chosenMode() const
{
    return scoring_->isChecked() ? Mode::Scoring : candidate_->isChecked() ? Mode::Candidate : Mode::Batch;
}

bool ExamResultsScreen::withMerit() const
{
    return merit_->isChecked();
}

bool ExamResultsScreen::examNumberGiven(const QString& message, QMessageBox::Icon icon, const QString& caption)
{
    if (examNumber_->value().has_value())
        return true;
    Messages::show(this, icon, caption, message);
    examNumber_->setFocus();
    return false;
}

ExamResults::Search ExamResultsScreen::search() const
{
    ExamResults::Search s;
    s.date = today_->date();
    s.examNumber = int(examNumber_->value().value_or(0));
    s.mode = chosenMode();
    s.order = poomFirst_->isChecked() ? ExamResults::Order::PoomFirst : ExamResults::Order::KyuFirst;
    s.division = division_->condition(QStringLiteral("m.부별코드"), QStringLiteral("division"));
    s.schoolYear = schoolYear_->condition(QStringLiteral("m.학년"), QStringLiteral("schoolyear"));
    return s;
}

void ExamResultsScreen::show(const QList<ExamResults::Row>& rows)
{
    rows_ = rows;
    // The rollback sets filling_ for this scope and restores its old value on exit, so showRow,
    // called inside this loop, still sees it as true.
    const QScopedValueRollback filling(filling_, true);
    model_->removeRows(0, model_->rowCount());
    for (int r = 0; r < rows_.size(); ++r) {
        QList<QStandardItem*> items;
        for (int c = 0; c < ColumnCount; ++c)
            items << cell(QString(), c == Number || c == Exam || c == Pass || c >= E1 ? Qt::AlignRight : Qt::AlignLeft);
        model_->appendRow(items);
        showRow(r);
    }
    lblFound_->setText(QStringLiteral("검색인원 : %1").arg(rows_.size()));
}

void ExamResultsScreen::showRow(int r)
{
    const ExamResults::Row& row = rows_[r];
    const QScopedValueRollback filling(filling_, true);
    const auto put = [this, r](int column, const QString& text) { model_->item(r, column)->setText(text); };
    put(Number, QString::number(row.number));
    put(Member, row.member);
    put(Name, row.name);
    put(Division, row.division);
    put(JoinDate, row.joinDate);
    put(Previous, row.previousGradeName);
    put(Date, row.date);
    // The exam column shows the number currently in the filter field, not a value taken from the
    // row.
    put(Exam, QString::number(examNumber_->value().value_or(0)));
    for (int i = 0; i < ExamScoring::kItemCount; ++i)
        put(E1 + i, QString::number(row.scores.items[i]));
    put(Attendance, QString::number(row.scores.attendance));
    put(Merit, QString::number(row.scores.merit));
    put(Average, QString::number(row.average));
    model_->item(r, Pass)->setCheckState(row.pass ? Qt::Checked : Qt::Unchecked);
    put(Next, row.nextGradeName);
    // The next grade's code is stored in the user role beside its name; GradeDelegate and
    // cellEdited read it from there.
    model_->item(r, Next)->setData(row.nextGrade, Qt::UserRole);
}

// Editing: the date, the scores, the pass box and the next grade of each row.
void ExamResultsScreen::setEditing(bool editing)
{
    toolbar_->setMode(editing ? Kit::ModeToolbar::Mode::Change : Kit::ModeToolbar::Mode::Browse);
    // The filters are locked while editing, so the search behind the list cannot change underneath
    // it.
    filters_->setEnabled(!editing);
    const QScopedValueRollback filling(filling_, true);
    for (int r = 0; r < model_->rowCount(); ++r) {
        // Member columns stay read-only in both modes, which is what lets openCard tell them apart
        // from the edited cells.
        for (int c : {int(Date), int(Next)})
            model_->item(r, c)->setEditable(editing);
        for (int c = E1; c <= E6; ++c)
            model_->item(r, c)->setEditable(editing);
        model_->item(r, Pass)->setCheckable(editing);
    }
    refreshAnnounce();
}

void ExamResultsScreen::refreshAnnounce()
{
    announce_->setEnabled(scoring_->isChecked());
}

void ExamResultsScreen::cellEdited(int r, int column)
{
    // Ignores changes made by show or showRow, and any row past the end of the working copy.
    if (filling_ || r >= rows_.size())
        return;
    ExamResults::Row& row = rows_[r];
    QStandardItem* item = model_->item(r, column);
    // A score cell maps to its item by offset: an edit in column 10 goes to items[10 - 8], the
    // third score.
    if (isScoreColumn(column))
        row.scores.items[column - E1] = item->text().toInt();
    else if (column == Date)
        row.date = item->text();
    else if (column == Pass)
        row.pass = item->checkState() == Qt::Checked;
    else if (column == Next)
        ExamResults::pickGrade(row, item->data(Qt::UserRole).toString(), grades_);
    // Only the scores and the pass box change the average and the result, so only they trigger a
    // rescore. It uses the list's mode and the merit box as it is now, and showRow then displays
    // the derived values.
    if (isScoreColumn(column) || column == Pass)
        ExamResults::rescore(row, listedMode_, withMerit(), grades_);
    showRow(r);
}

void ExamResultsScreen::meritToggled()
{
    // Outside edit mode nothing is rescored. While editing, every row is rescored with the listed
    // mode and shown again.
    if (!isEditing())
        return;
    for (int r = 0; r < rows_.size(); ++r) {
        ExamResults::rescore(rows_[r], listedMode_, withMerit(), grades_);
        showRow(r);
    }
}

void ExamResultsScreen::listCandidates()
{
    if (!examNumberGiven(QStringLiteral("심사명을 입력하십시오."), QMessageBox::Warning, QStringLiteral("확인")))
        return;
    // The mode is fixed here, so switching the radio buttons later does not change how this list
    // is scored.
    listedMode_ = chosenMode();
    listedStored_ = false;
    show(ExamResults::candidates(desk_.session(), search(), grades_));
    setEditing(!rows_.isEmpty());
}

void ExamResultsScreen::listStored()
{
    if (!examNumberGiven(QStringLiteral("심사횟수를 입력하세요."), QMessageBox::Critical, QStringLiteral("확인요망")))
        return;
    listedMode_ = chosenMode();
    listedStored_ = true;
    show(ExamResults::stored(desk_.session(), search(), grades_));
    setEditing(!rows_.isEmpty());
}

// A refusal or an engine error keeps the list in edit mode for a retry.
void ExamResultsScreen::confirm()
{
    // A value still in an open editor is written to the model first, which passes it through
    // cellEdited into rows_ before the rows are sent.
    grid_->commitOpenEditor();
    const ExamResults::Confirmed done = ExamResults::confirm(desk_.session(), rows_, listedMode_, withMerit(),
                                                             int(examNumber_->value().value_or(0)), grades_);
    // A stored list is reloaded from the store. A candidate list instead takes the rows that
    // confirm returned, and the screen leaves edit mode.
    if (listedStored_) {
        listStored();
    } else {
        rows_ = done.rows;
        for (int r = 0; r < rows_.size(); ++r)
            showRow(r);
        setEditing(false);
    }
    if (!done.skipped.isEmpty())
        Messages::information(this, QStringLiteral("같은 승급일자에 국기원 승품 기록이 있어 저장하지 않았습니다.\r")
                                        + done.skipped.join(QStringLiteral(", ")));
}

// A double-click on a member's own columns opens his card.
void ExamResultsScreen::openCard(const QModelIndex& index)
{
    // Editable cells are excluded, so in edit mode a double-click on a score, date, pass or grade
    // cell does not open the card.
    if (!index.isValid() || index.row() >= rows_.size() || model_->item(index.row(), index.column())->isEditable())
        return;
    desk_.opener().openMemberCard(rows_[index.row()].member);
}

void ExamResultsScreen::cancel()
{
    show({});
    setEditing(false);
}

void ExamResultsScreen::announce()
{
    if (!examNumberGiven(QStringLiteral("심사횟수를 입력하세요."), QMessageBox::Critical, QStringLiteral("확인요망")))
        return;
    desk_.opener().open(QStringLiteral("ScoringResultScreen"),
                              {{QStringLiteral("승급일자"), today_->date()}, {QStringLiteral("심사명"), examNumber_->value().value_or(0)}});
}
