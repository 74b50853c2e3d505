/*
 * A fixed-size window that stays on top and prints membership cards, either for one picked member
 * or for a whole division. The division combo's text is cut down to a code, and that code drives
 * both the name list and the sheet fill. printTo branches on whether a name is picked. A single
 * card goes out on the built-in layout with parameter values; otherwise the division's sheets are
 * written to the data store first and the sheet template for the chosen style is printed. Preview
 * and print differ only in the destination.
 */
#include "documents/ui/MembershipCardsScreen.h"

#include "documents/MembershipCards.h"
#include "reports/ui/ReportPrinter.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QFormLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using MembershipCards::Style;

MembershipCardsScreen::MembershipCardsScreen(Desk& desk, QWidget* parent) : QWidget(parent), desk_(desk)
{
    setObjectName(QStringLiteral("MembershipCardsScreen"));
    setWindowTitle(QStringLiteral("관원증 발부"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    QStringList divisions;
    // If loading fails, divisions stays empty and the combo is built without items; construction
    // still goes on.
    guardedAction(this, [&] { divisions = MembershipCards::divisionItems(desk_.session()); });
    cboDivision_ = new Kit::ChoiceCombo(QStringLiteral("cboDivision"), divisions, this);
    cboName_ = new Kit::CodeCombo(QStringLiteral("cboName"), this);
    rbFormatted_ = new QRadioButton(QStringLiteral("형식 출력"), this);
    rbFormatted_->setObjectName(QStringLiteral("rbFormatted"));
    rbFormatted_->setChecked(true);
    auto* rbForms = new QRadioButton(QStringLiteral("Forms 출력"), this);
    rbForms->setObjectName(QStringLiteral("rbForms"));

    auto* form = new QFormLayout;
    form->addRow(ScreenKit::label(QStringLiteral("부   별 :"), cboDivision_, this), cboDivision_);
    form->addRow(ScreenKit::label(QStringLiteral("개   인 :"), cboName_, this), cboName_);
    auto* style = new QHBoxLayout;
    style->addWidget(rbFormatted_);
    style->addWidget(rbForms);
    form->addRow(style);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* preview = ScreenKit::button(QStringLiteral("미리 보기"), QStringLiteral("btnPreview"), this);
    QPushButton* print = ScreenKit::button(QStringLiteral("  프 린 트"), QStringLiteral("btnPrint"), this);
    buttons->addWidget(preview);
    buttons->addWidget(print);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ScreenKit::titlePanel(QStringLiteral("관 원 증 발 부"), this));
    layout->addLayout(form);
    layout->addLayout(buttons);
    setFixedSize(400, 190);

    // The names are filled once before the signal is connected, so the first list does not depend
    // on a change event.
    fillNames();
    connect(cboDivision_, &QComboBox::currentIndexChanged, this, &MembershipCardsScreen::fillNames);
    connect(preview, &QPushButton::clicked, this, &MembershipCardsScreen::btnPreviewClick);
    connect(print, &QPushButton::clicked, this, &MembershipCardsScreen::btnPrintClick);
}

QString MembershipCardsScreen::divisionCode() const
{
    // The code is the text before the first ')', trimmed: "X ) Y" gives "X". Text without ')' is
    // returned whole, trimmed.
    return cboDivision_->currentText().section(QLatin1Char(')'), 0, 0).trimmed();
}

// The names follow the division, each keyed by its member number, so a
// namesake never gets the card of another.
void MembershipCardsScreen::fillNames()
{
    guardedAction(this, [this] {
        QList<CodeLists::Item> names;
        for (const AwardCertificate::Member& member : MembershipCards::activeMembers(desk_.session(), divisionCode()))
            names.append({member.number, member.name});
        cboName_->fill(names);
    });
}

void MembershipCardsScreen::btnPreviewClick()
{
    printTo(ReportRequest::Preview);
}

void MembershipCardsScreen::btnPrintClick()
{
    printTo(ReportRequest::Printer);
}

void MembershipCardsScreen::printTo(int destination)
{
    const Style style = rbFormatted_->isChecked() ? Style::Formatted : Style::Forms;
    ReportRequest report{MembershipCards::kSingleLayout, QStringLiteral("관원증 발부"), {}, destination, {}};
    // With a member picked, only parameter values are built and nothing is written to the data
    // store.
    if (!cboName_->code().isEmpty()) {
        report.params = MembershipCards::singleCardValues(cboName_->code(), style);
    } else {
        // If the sheet fill fails, the function returns before any printing starts.
        if (!guardedAction(this, [&] { MembershipCards::fillSheets(desk_.session(), divisionCode()); }))
            return;
        // This replaces the single-card layout set above with the sheet template for the style.
        report.reportFileName = MembershipCards::sheetTemplate(style);
    }
    ReportPrinter::run(this, desk_.session(), report);
}
