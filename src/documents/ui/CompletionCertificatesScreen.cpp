/*
 * Lists active trainees of a division, optionally narrowed to one name, in a ticked list, then
 * issues and prints certificates for the ticked rows. The constructor builds the widgets, fills
 * the dojang name, the total, the division combo and the five text lines, then fills the names.
 * Look-up rebuilds the list and listed_ together; listed_ is keyed by member number and is what
 * btnIssueClick uses to turn ticked keys into Issue records. Issuing hands the issues, the five
 * lines and today's date to issue(), and only on success previews the template picked by the
 * format radio button.
 */
#include "documents/ui/CompletionCertificatesScreen.h"

#include "common/Clock.h"
#include "datastore/DojangRecord.h"
#include "reports/ui/ReportPrinter.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Lists.h"
#include "kit/ScreenKit.h"
#include "kit/ScreenDoor.h"
#include "kit/Desk.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace CompletionCertificates;
using ActiveTrainees::Trainee;
using Button = Kit::ModeToolbar::Button;

CompletionCertificatesScreen::CompletionCertificatesScreen(Desk& desk, QWidget* parent) : WorkScreen(parent), desk_(desk)
{
    setObjectName(QStringLiteral("CompletionCertificatesScreen"));
    setWindowTitle(QStringLiteral("수료증 발부"));
    build();
    // This runs after build(), so lblTotal_, cboDivision_ and every entry of lines_ already exist.
    guardedAction(this, [this] {
        Session& session = desk_.session();
        findChild<QLabel*>(QStringLiteral("lblDojang"))->setText(DojangRecord::name(session));
        lblTotal_->setText(QStringLiteral("총 원 : %1").arg(ActiveTrainees::total(session)));
        cboDivision_->fill(session);
        const QStringList stored = storedLines(session);
        for (int i = 0; i < int(lines_.size()); ++i)
            lines_[i]->setValue(stored.value(i));
    });
    // This is called once the division combo is filled, so the first name list matches its
    // selection.
    fillNames();
}

void CompletionCertificatesScreen::build()
{
    auto* layout = new QVBoxLayout(this);
    const ScreenKit::CountLabels counts = ScreenKit::countHeader(layout, QStringLiteral("수 료 증 발 부"), this);
    lblTotal_ = counts.total;
    lblFound_ = counts.found;

    cboDivision_ = new Kit::DivisionCombo(QStringLiteral("cboDivision"), this, 6);
    cboName_ = new Kit::CodeCombo(QStringLiteral("cboName"), this);
    edtRemark_ = new Kit::TextField(QStringLiteral("edtRemark"), this, 255);
    rbFormatted_ = new QRadioButton(QStringLiteral("형식 출력"), this);
    rbFormatted_->setObjectName(QStringLiteral("rbFormatted"));
    rbFormatted_->setChecked(true);
    auto* rbForms = new QRadioButton(QStringLiteral("Forms 출력"), this);
    rbForms->setObjectName(QStringLiteral("rbForms"));

    auto* filters = new QGridLayout;
    filters->addWidget(ScreenKit::labelled(QStringLiteral("부  별"), cboDivision_, this), 0, 0);
    filters->addWidget(ScreenKit::labelled(QStringLiteral("이    름"), cboName_, this), 1, 0);
    filters->addWidget(ScreenKit::labelled(QStringLiteral("비    고"), edtRemark_, this), 2, 0);
    auto* style = new QHBoxLayout;
    style->addWidget(rbFormatted_);
    style->addWidget(rbForms);
    filters->addLayout(style, 3, 0);
    auto* texts = new QGroupBox(QStringLiteral("수료증 내용"), this);
    auto* textLayout = new QVBoxLayout(texts);
    textLayout->setSpacing(2);
    for (int i = 0; i < int(lines_.size()); ++i) {
        // The object names run edtLine1 to edtLine5, from the 1-based position.
        lines_[i] = new Kit::TextField(QStringLiteral("edtLine%1").arg(i + 1), texts, 50);
        lines_[i]->setAccessibleName(QStringLiteral("수료증 내용 %1").arg(i + 1));
        textLayout->addWidget(lines_[i]);
    }
    auto* top = new QHBoxLayout;
    // The filters and the certificate text share the row in a 2:3 ratio.
    top->addLayout(filters, 2);
    top->addWidget(texts, 3);
    layout->addLayout(top);

    lvList_ = new Kit::TickedList(QStringLiteral("lvList"),
                                  {QStringLiteral("  회원번호"), QStringLiteral("     회원명"), QStringLiteral("    부"), QStringLiteral("   현급 "),
                                   QStringLiteral("   생년월일"), QStringLiteral("   학년"), QStringLiteral(" 반"), QStringLiteral("비고")},
                                  this);
    lvList_->setAccessibleName(QStringLiteral("수료증 발부 명단"));
    layout->addWidget(lvList_, 1);

    toolbar_ = new Kit::ModeToolbar(this);
    // Only look-up and the added issue button act on this screen; New, Edit and Delete are
    // switched off.
    for (Button unused : {Button::New, Button::Edit, Button::Delete})
        toolbar_->setUnused(unused);
    QPushButton* issue = toolbar_->addBeforeClose(QStringLiteral("발     부"), QStringLiteral("btnIssue"));
    layout->addWidget(toolbar_);

    toolbar_->setHandlers(this, {.lookUp = [this] { btnQueryClick(); }});
    connect(issue, &QPushButton::clicked, this, &CompletionCertificatesScreen::btnIssueClick);
    // Each division change refills the name combo, so a name from another division cannot stay
    // picked.
    connect(cboDivision_, &QComboBox::currentIndexChanged, this, &CompletionCertificatesScreen::fillNames);
    connect(lvList_, &QTreeWidget::itemDoubleClicked, this, &CompletionCertificatesScreen::openCard);
}

// The name list follows the division: the active members of it.
void CompletionCertificatesScreen::fillNames()
{
    guardedAction(this, [this] {
        QList<CodeLists::Item> names;
        QStringList seen;
        const SqlCondition division = cboDivision_->condition(QStringLiteral("a.부별코드"), QStringLiteral("division"));
        // This follows name order, and seen keeps the first of any namesakes. Code and text are
        // both the name, so cboName_->code() later filters by name. Two trainees with the same
        // name give one entry, and querying it lists both.
        for (const Trainee& trainee : ActiveTrainees::list(desk_.session(), division, QString(), ActiveTrainees::Order::ByName))
            if (!seen.contains(trainee.name)) {
                seen << trainee.name;
                names.append({trainee.name, trainee.name});
            }
        cboName_->fill(names);
    });
}

void CompletionCertificatesScreen::btnQueryClick()
{
    guardedAction(this, [this] {
        const SqlCondition division = cboDivision_->condition(QStringLiteral("a.부별코드"), QStringLiteral("division"));
        const QList<Trainee> found = ActiveTrainees::list(desk_.session(), division, cboName_->code(), ActiveTrainees::Order::ByName);
        const QString remark = edtRemark_->text();
        // The list and listed_ are cleared together, so a ticked key never maps to a row from an
        // earlier query.
        lvList_->clear();
        listed_.clear();
        for (int position = 0; position < found.size(); ++position) {
            const Trainee& t = found[position];
            lvList_->addRow(t.number, {t.number, t.name, t.division, t.grade, t.birthDate, t.schoolYear, t.schoolClass, remark});
            // Each Issue gets the remark as it read at query time and the row's position in found
            // order. Editing the remark afterwards changes nothing until the next look-up.
            listed_.insert(t.number, {t.number, t.name, remark, position});
        }
        lblFound_->setText(QStringLiteral("검색인원 : %1").arg(found.size()));
    });
}

void CompletionCertificatesScreen::btnIssueClick()
{
    QList<Issue> issues;
    // The keys are the member numbers given to addRow, and listed_ was filled in the same loop, so
    // each ticked key is found.
    for (const QString& number : lvList_->tickedKeys())
        issues << listed_.value(number);
    // With nothing ticked, nothing is written or printed, and no message is shown.
    if (issues.isEmpty())
        return;
    QStringList texts;
    for (Kit::TextField* line : lines_)
        texts << line->text();
    const bool issued = guardedAction(this, QStringLiteral("수료증을 발부하지 못했습니다."),
                                      [&] { issue(desk_.session(), issues, texts, Clock::today()); });
    // A failed issue stops here, so nothing is previewed unless it was recorded.
    if (!issued)
        return;
    ReportPrinter::run(this, desk_.session(),
                       {certificateTemplate(rbFormatted_->isChecked()), QStringLiteral("수료증 발부"), {}, ReportRequest::Preview, {}});
}

void CompletionCertificatesScreen::openCard()
{
    // The current row's key is its member number, as set in btnQueryClick.
    desk_.opener().openMemberCard(lvList_->currentKey());
}
