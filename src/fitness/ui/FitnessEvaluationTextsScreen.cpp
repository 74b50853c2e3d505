/*
 * A screen for the two evaluation lines of each grade, chosen by item, sex and age. The choices
 * row refills the age list when the item or the sex changes. A chosen age loads that age's grade
 * thresholds and texts through `FitnessNorms::gradeTexts`, and clearing it clears the screen.
 * `load` fills and enables the grade fields and puts the toolbar in Change mode. `save` writes all
 * the lines through `FitnessNorms::saveTexts` and then clears. `clear` shows "(0.00)" in every
 * threshold label, empties and disables the fields and returns the toolbar to Browse. The text
 * fields can be edited only between a load and the next clear.
 */
#include "fitness/ui/FitnessEvaluationTextsScreen.h"

#include "common/NumberFormat.h"
#include "datastore/DojangRecord.h"
#include "fitness/FitnessGrading.h"
#include "fitness/FitnessItems.h"
#include "fitness/FitnessNorms.h"
#include "members/LeaveRestReturn.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using Button = Kit::ModeToolbar::Button;
using Mode = Kit::ModeToolbar::Mode;
using FitnessGrading::kGrades;

namespace {
// Maximum length of each evaluation line, passed to every text field.
constexpr int kTextCharacters = 255;
// Shown in each threshold label when nothing is loaded or no thresholds exist.
const QString kNothingLoaded = QStringLiteral("(0.00)");
}

FitnessEvaluationTextsScreen::FitnessEvaluationTextsScreen(Desk& desk, QWidget* parent) : WorkScreen(parent), desk_(desk)
{
    setObjectName(QStringLiteral("FitnessEvaluationTextsScreen"));
    setWindowTitle(QStringLiteral("체력측정결과평가 내용"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    const ScreenKit::CountLabels counts =
        ScreenKit::countHeader(layout, QStringLiteral("체  력  측  정  결  과  평  가  내  용"), this);
    // Only the total count is used on this screen.
    counts.found->hide();
    layout->addWidget(buildChoices());
    layout->addWidget(buildGradeLines(), 1);
    toolbar_ = new Kit::ModeToolbar(this);
    toolbar_->setUnused(Button::Delete);
    // Add and change check the choices first and report a missing one. Look-up calls `load`
    // directly, which returns silently when a choice is missing.
    const auto loadChosen = [this] {
        if (checkChoices())
            load();
    };
    toolbar_->setHandlers(this, {.add = loadChosen,
                                 .change = loadChosen,
                                 .lookUp = [this] { load(); },
                                 .confirm = [this] { save(); },
                                 .cancel = [this] { clear(); }});
    layout->addWidget(toolbar_);
    // `fillItems` blocks the item combo's signals, so the item handler does not run here and no
    // ages are listed until the item changes.
    guardedAction(this, [&] {
        Session& session = desk_.session();
        findChild<QLabel*>(QStringLiteral("lblDojang"))->setText(DojangRecord::name(session));
        counts.total->setText(QStringLiteral("총 원 : %1").arg(LeaveRestReturn::count(session, LeaveRestReturn::Count::NotLeft)));
        fillItems();
    });
    // The screen starts with disabled fields and the toolbar in Browse.
    clear();
}

QWidget* FitnessEvaluationTextsScreen::buildChoices()
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    cboItem_ = new Kit::CodeCombo(QStringLiteral("cboItem"), box);
    cboItem_->setMaxVisibleItems(12);
    cboItem_->setMinimumWidth(190);
    rbMale_ = new QRadioButton(QStringLiteral("남자"), box);
    rbMale_->setObjectName(QStringLiteral("rbMale"));
    rbFemale_ = new QRadioButton(QStringLiteral("여자"), box);
    rbFemale_->setObjectName(QStringLiteral("rbFemale"));
    // Checked before the toggled signal is connected, so no handler runs during construction.
    rbMale_->setChecked(true);
    cboAge_ = new Kit::CodeCombo(QStringLiteral("cboAge"), box);
    cboAge_->setMinimumWidth(60);
    row->addWidget(ScreenKit::labelled(QStringLiteral("체력측정 항목"), cboItem_, box));
    row->addWidget(rbMale_);
    row->addWidget(rbFemale_);
    row->addWidget(ScreenKit::labelled(QStringLiteral("나이"), cboAge_, box));
    row->addStretch(1);
    // A new item refills the ages and clears the lines; it does not load, even when an age is
    // still chosen.
    connect(cboItem_, &QComboBox::currentIndexChanged, this, [this] {
        fillAges();
        clear();
    });
    // Only the male button is connected. Picking either sex unchecks the other, so this handler
    // runs on every switch.
    connect(rbMale_, &QRadioButton::toggled, this, [this] {
        guardedAction(this, [this] {
            fillAges();
            if (!cboAge_->code().isEmpty())
                load();
            else
                clear();
        });
    });
    // `fillAges` blocks this combo's signals, so this runs only when the user picks an age; the
    // sex handler loads on its own.
    connect(cboAge_, &QComboBox::currentIndexChanged, this, [this] {
        if (cboAge_->code().isEmpty())
            clear();
        else
            load();
    });
    return box;
}

QWidget* FitnessEvaluationTextsScreen::buildGradeLines()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    // Grades run from 1 to `kGrades` and sit on grid rows 1 and up. The lists are indexed from 0,
    // which is why the header's accessors subtract 1.
    for (int k = 1; k <= kGrades; ++k) {
        const QString grade = QStringLiteral("%1 등급").arg(k);
        auto* caption = new QLabel(grade, box);
        auto* threshold = new QLabel(kNothingLoaded, box);
        threshold->setObjectName(QStringLiteral("lblThreshold%1").arg(k));
        threshold->setMinimumWidth(56);
        auto* first = new Kit::TextField(QStringLiteral("edtFirst%1").arg(k), box, kTextCharacters);
        auto* second = new Kit::TextField(QStringLiteral("edtSecond%1").arg(k), box, kTextCharacters);
        first->setAccessibleName(grade + QStringLiteral(" 첫째 줄"));
        second->setAccessibleName(grade + QStringLiteral(" 둘째 줄"));
        grid->addWidget(caption, k, 0);
        grid->addWidget(threshold, k, 1);
        grid->addWidget(first, k, 2);
        grid->addWidget(second, k, 3);
        thresholds_ << threshold;
        firstTexts_ << first;
        secondTexts_ << second;
    }
    // The two text columns share the spare width equally.
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);
    return box;
}

void FitnessEvaluationTextsScreen::fillItems()
{
    QList<CodeLists::Item> items;
    for (const FitnessItems::Item& item : FitnessItems::list(desk_.session()))
        items.append({item.code, item.code + QStringLiteral(")  ") + item.name});
    const QSignalBlocker quiet(cboItem_);
    cboItem_->fill(items);
}

// The ages of the chosen item and sex; an age still listed stays chosen.
void FitnessEvaluationTextsScreen::fillAges()
{
    QList<CodeLists::Item> ages;
    if (!itemCode().isEmpty())
        for (int age : FitnessNorms::gradedAges(desk_.session(), itemCode(), sexCode()))
            ages.append({QString::number(age), QString::number(age)});
    const QSignalBlocker quiet(cboAge_);
    cboAge_->fill(ages);
}

QString FitnessEvaluationTextsScreen::itemCode() const
{
    return cboItem_->code();
}

QString FitnessEvaluationTextsScreen::sexCode() const
{
    // "1" stands for male and "0" for female in the norm and text storage.
    return rbMale_->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

bool FitnessEvaluationTextsScreen::checkChoices()
{
    // The item is checked before the age, and focus moves to the first missing choice.
    if (itemCode().isEmpty()) {
        Messages::show(this, QMessageBox::Critical, QStringLiteral("선택"), QStringLiteral("측정항목을 선택하세요."));
        cboItem_->setFocus();
        return false;
    }
    if (cboAge_->code().isEmpty()) {
        Messages::show(this, QMessageBox::Critical, QStringLiteral("선택"), QStringLiteral("나이를 선택하세요."));
        cboAge_->setFocus();
        return false;
    }
    return true;
}

void FitnessEvaluationTextsScreen::load()
{
    // Returns without a message; `checkChoices` is what reports a missing choice.
    if (itemCode().isEmpty() || cboAge_->code().isEmpty())
        return;
    guardedAction(this, [this] {
        const FitnessNorms::GradeTexts texts =
            FitnessNorms::gradeTexts(desk_.session(), cboAge_->code().toInt(), itemCode(), sexCode());
        for (int k = 0; k < kGrades; ++k) {
            // With no thresholds, every label shows "(0.00)"; otherwise grade k shows its
            // threshold in parentheses, formatted "##0.0".
            thresholds_[k]->setText(texts.thresholds
                                        ? QStringLiteral("(%1)").arg(NumberFormat::format((*texts.thresholds)[k], QStringLiteral("##0.0")))
                                        : kNothingLoaded);
            // `value(k)` gives an empty text when fewer lines than grades are stored.
            firstTexts_[k]->setText(texts.firstTexts.value(k));
            secondTexts_[k]->setText(texts.secondTexts.value(k));
            firstTexts_[k]->setEnabled(true);
            secondTexts_[k]->setEnabled(true);
        }
        toolbar_->setMode(Mode::Change);
        firstTexts_[0]->setFocus();
    });
}

void FitnessEvaluationTextsScreen::save()
{
    // The choices are checked again because they may have been changed after the load.
    if (!checkChoices())
        return;
    QStringList first;
    QStringList second;
    // One line per grade, in grade order, for both lists.
    for (int k = 0; k < kGrades; ++k) {
        first << firstTexts_[k]->text();
        second << secondTexts_[k]->text();
    }
    const bool saved = guardedAction(this, QStringLiteral("저장 에러 입니다."), [&] {
        FitnessNorms::saveTexts(desk_.session(), cboAge_->code().toInt(), itemCode(), sexCode(), first, second);
    });
    // The screen clears only after a successful save, so a failed save keeps the typed lines for
    // another try.
    if (saved)
        clear();
}

void FitnessEvaluationTextsScreen::clear()
{
    for (int k = 0; k < kGrades; ++k) {
        thresholds_[k]->setText(kNothingLoaded);
        firstTexts_[k]->clear();
        secondTexts_[k]->clear();
        firstTexts_[k]->setEnabled(false);
        secondTexts_[k]->setEnabled(false);
    }
    toolbar_->setMode(Mode::Browse);
}
