/*
 * An editor for the grade norms of one sex, with one row per age and one column per item, in a
 * grid over a cached table. Below it sits one grade-interval box per item, read without regard to
 * sex. In Browse mode the grid is read-only and the sex can be switched, which reloads the data.
 * Add, change and remove enter an edit mode that locks the sex. `confirm` gathers every grid row
 * and the interval texts and passes them to `FitnessNorms::confirm`. A `Refused` it throws is
 * shown and moves focus to the offending box or row; after a save, and on cancel, the screen
 * returns to Browse and reloads.
 */
#include "fitness/ui/FitnessNormsScreen.h"

#include "common/NumberFormat.h"
#include "fitness/FitnessItems.h"
#include "fitness/FitnessNorms.h"
#include "kit/ActionGuard.h"
#include "kit/Grid.h"
#include "kit/TableModel.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <optional>

using Button = Kit::ModeToolbar::Button;
using Mode = Kit::ModeToolbar::Mode;

namespace {
// New rows and refused rows put the cursor in the age column.
constexpr int kAgeColumn = 0;
}

FitnessNormsScreen::FitnessNormsScreen(Desk& desk, QWidget* parent)
    : QWidget(parent), desk_(desk), table_(desk.session(), {})
{
    setObjectName(QStringLiteral("FitnessNormsScreen"));
    setWindowTitle(QStringLiteral("문체부 체력값 설정"));
    resize(788, 430);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    auto* sexRow = new QHBoxLayout;
    rbMale_ = new QRadioButton(QStringLiteral("남자"), this);
    rbMale_->setObjectName(QStringLiteral("rbMale"));
    rbFemale_ = new QRadioButton(QStringLiteral("여자"), this);
    rbFemale_->setObjectName(QStringLiteral("rbFemale"));
    rbMale_->setChecked(true);
    sexRow->addWidget(rbMale_);
    sexRow->addWidget(rbFemale_);
    sexRow->addStretch(1);
    layout->addLayout(sexRow);
    layout->addWidget(ScreenKit::titlePanel(QStringLiteral("문 체 부 체 력 측 정 값"), this));

    QStringList headings;
    // If reading the headings fails, the list stays empty, and `value(i)` gives an empty heading
    // for every item.
    guardedAction(this, [&] { headings = FitnessItems::headings(desk_.session()); });
    grid_ = new Kit::Grid(QStringLiteral("DBGrid1"), QStringLiteral("문체부 체력 측정값"), this);
    QList<Kit::Column> columns{Kit::Column::number(QStringLiteral("연령"), QStringLiteral("연  령"), 44, {1, 150})};
    // A norm is kept as typed, to two decimals: grade 6 is the norm itself and
    // the other thresholds are worked out from it before their own rounding,
    // so cutting it to one decimal here would move every threshold.
    for (int i = 0; i < FitnessItems::kCount; ++i)
        columns << Kit::Column::decimal(FitnessItems::code(i), headings.value(i), 54, QStringLiteral("##0.0#"));
    model_ = std::make_unique<Kit::TableModel>(table_, columns);
    // Read-only until an edit mode is entered through `setEditing`.
    model_->setReadOnly(true);
    // The sex column is not among the grid's columns, so each new row is stamped with the sex
    // shown when it is added.
    model_->setNewRowHook([this](int row) { table_.setValue(row, QStringLiteral("구분"), sexCode()); });
    grid_->setEditable(model_.get());
    grid_->setAppendAllowed(false);
    layout->addWidget(grid_, 1);

    auto* intervalGrid = new QGridLayout;
    buildIntervals(intervalGrid, headings);
    layout->addLayout(intervalGrid);
    buildToolbar(layout);

    connect(rbMale_, &QRadioButton::toggled, this, [this] { reload(); });
    reload();
}

FitnessNormsScreen::~FitnessNormsScreen() = default;

void FitnessNormsScreen::buildIntervals(QGridLayout* layout, const QStringList& headings)
{
    auto* caption = new QLabel(QStringLiteral("등급 간격"), this);
    layout->addWidget(caption, 1, 0);
    // The interval goes to the rule as typed (two decimals allowed); the rule
    // itself takes it to one decimal. A negative one marks less as better.
    auto* validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,4}(\\.\\d{0,2})?")), this);
    for (int i = 0; i < FitnessItems::kCount; ++i) {
        auto* heading = new QLabel(headings.value(i), this);
        heading->setAlignment(Qt::AlignCenter);
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("edtInterval%1").arg(i + 1));
        // Falls back to the item code when the item has no heading.
        box->setAccessibleName(QStringLiteral("등급 간격 %1").arg(headings.value(i).isEmpty() ? FitnessItems::code(i) : headings.value(i)));
        box->setValidator(validator);
        box->setAlignment(Qt::AlignRight);
        box->setMaximumWidth(54);
        layout->addWidget(heading, 0, i + 1);
        layout->addWidget(box, 1, i + 1);
        intervals_ << box;
    }
}

void FitnessNormsScreen::buildToolbar(QVBoxLayout* layout)
{
    toolbar_ = new Kit::ModeToolbar(this);
    // This window's buttons carry three blanks between the syllables.
    for (int b = 0; b < Button::ButtonCount; ++b) {
        QPushButton* button = toolbar_->button(Button(b));
        // The shared captions use five blanks; they are shortened to three here.
        button->setText(Kit::ModeToolbar::caption(Button(b)).replace(QStringLiteral("     "), QStringLiteral("   ")));
        button->setMinimumWidth(80);
    }
    toolbar_->setHandlers(this, {.add = [this] { add(); },
                                 .change = [this] { edit(); },
                                 .remove = [this] { removeCurrent(); },
                                 .lookUp = [this] { reload(); },
                                 .confirm = [this] { confirm(); },
                                 .cancel = [this] { cancel(); },
                                 .close = [this] { close(); }});
    layout->addWidget(toolbar_);
}

QString FitnessNormsScreen::sexCode() const
{
    return rbMale_->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void FitnessNormsScreen::reload()
{
    guardedAction(this, [this] {
        Session& session = desk_.session();
        FitnessNorms::loadNorms(table_, session, sexCode());
        model_->reload();
        const auto stored = FitnessNorms::intervals(session);
        for (int i = 0; i < FitnessItems::kCount; ++i)
            intervals_[i]->setText(stored ? NumberFormat::format((*stored)[i], QStringLiteral("#0.0")) : QStringLiteral("0"));
    });
}

void FitnessNormsScreen::setEditing(Mode mode)
{
    toolbar_->setMode(mode);
    // The sex is locked while editing, so rows added under one sex are confirmed under that same
    // sex.
    model_->setReadOnly(mode == Mode::Browse);
    rbMale_->setEnabled(mode == Mode::Browse);
    rbFemale_->setEnabled(mode == Mode::Browse);
}

void FitnessNormsScreen::add()
{
    setEditing(Mode::Add);
    grid_->appendRow();
    // The newly appended row is the last one; focus goes to its age cell.
    grid_->setCurrentIndex(model_->index(model_->rowCount() - 1, kAgeColumn));
    grid_->setFocus();
}

void FitnessNormsScreen::edit()
{
    setEditing(Mode::Change);
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(qMax(0, grid_->currentIndex().row()), 1));
    grid_->setFocus();
}

// The row goes from the grid now and from the file on "확   인".
void FitnessNormsScreen::removeCurrent()
{
    const int row = grid_->currentIndex().row();
    if (row < 0)
        return;
    setEditing(Mode::Change);
    guardedAction(this, [&] { model_->removeRow(row); });
}

void FitnessNormsScreen::confirm()
{
    // An editor still open is committed first, so a value being typed is part of the rows read
    // below.
    grid_->commitOpenEditor();
    QList<FitnessNorms::NormRow> rows;
    for (int row = 0; row < table_.rowCount(); ++row)
        rows << FitnessNorms::normRowAt(table_, row);
    QStringList texts;
    for (const QLineEdit* box : intervals_)
        texts << box->text();
    // `Refused` is caught inside the guarded call, so it is shown as an input message here instead
    // of the general save error.
    std::optional<FitnessNorms::Refused> refusal;
    const bool saved = guardedAction(this, QStringLiteral("저장 에러 입니다."), [&] {
        try {
            FitnessNorms::confirm(desk_.session(), sexCode(), rows, texts);
        } catch (const FitnessNorms::Refused& refused) {
            refusal = refused;
        }
    });
    if (refusal) {
        Messages::show(this, QMessageBox::Critical, QStringLiteral("입력"), refusal->message());
        // A non-negative interval box index means an interval was refused; otherwise the refusal
        // names a grid row.
        if (refusal->intervalBox() >= 0)
            intervals_[refusal->intervalBox()]->setFocus();
        else
            grid_->setCurrentIndex(model_->index(refusal->row(), kAgeColumn));
        return;
    }
    // Any other error leaves the screen in edit mode with the edits kept.
    if (!saved)
        return;
    setEditing(Mode::Browse);
    reload();
}

void FitnessNormsScreen::cancel()
{
    // Reloading throws away every grid edit, removals included, since nothing reaches the store
    // before confirm.
    setEditing(Mode::Browse);
    reload();
}
