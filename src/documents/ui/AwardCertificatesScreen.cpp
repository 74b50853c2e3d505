/*
 * The award certificate window. The constructor builds the widgets and then fillLists loads the
 * members, the award kinds and the default exam number. Choosing an award switches the stacked
 * body between a notice and five editable lines. Storing lines writes them and updates the awards_
 * cache the body reads from. Preview and print check the choices, build a Request, compose a page
 * and pass its layout values to the report printer. The award is recorded only when paper came
 * out, either at once or later through the preview's printed signal.
 */
#include "documents/ui/AwardCertificatesScreen.h"

#include "common/Clock.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ReportPrinter.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace AwardCertificate;

namespace {
const QString kCaption = QStringLiteral("상장발부");
// The values follow the addWidget order in build: the notice is page 0 and the lines page is page
// 1.
enum BodyPage { NoticePage, LinesPage };
}

AwardCertificatesScreen::AwardCertificatesScreen(Desk& desk, QWidget* parent) : QWidget(parent), desk_(desk)
{
    setObjectName(QStringLiteral("AwardCertificatesScreen"));
    setWindowTitle(QStringLiteral("상장 발부"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // build must run before fillLists, which fills the combos it creates, and before awardChosen,
    // which uses body_ and lines_.
    build();
    setFixedSize(455, 247);
    fillLists();
}

void AwardCertificatesScreen::build()
{
    cboName_ = new Kit::CodeCombo(QStringLiteral("cboName"), this);
    cboAward_ = new Kit::CodeCombo(QStringLiteral("cboAward"), this);
    edtCount_ = new Kit::TextField(QStringLiteral("edtCount"), this, 3);
    edtMonths_ = new Kit::TextField(QStringLiteral("edtMonths"), this, 2);
    edtIssueDate_ = new Kit::DateField(QStringLiteral("edtIssueDate"), this);
    edtRemark_ = new Kit::TextField(QStringLiteral("edtRemark"), this, 255);
    rbFormatted_ = new QRadioButton(QStringLiteral("형식 출력"), this);
    rbFormatted_->setObjectName(QStringLiteral("rbFormatted"));
    // Formatted is the default. request reads only this button, so Forms is whatever is left when
    // it is unchecked.
    rbFormatted_->setChecked(true);
    auto* rbForms = new QRadioButton(QStringLiteral("Forms 출력"), this);
    rbForms->setObjectName(QStringLiteral("rbForms"));

    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(3);
    fields->addWidget(ScreenKit::label(QStringLiteral("성   명 : "), cboName_, this), 0, 0);
    fields->addWidget(cboName_, 0, 1, 1, 3);
    fields->addWidget(ScreenKit::label(QStringLiteral("상장명 :"), cboAward_, this), 1, 0);
    fields->addWidget(cboAward_, 1, 1, 1, 3);
    fields->addWidget(ScreenKit::label(QStringLiteral("횟   수 :"), edtCount_, this), 2, 0);
    fields->addWidget(edtCount_, 2, 1);
    fields->addWidget(ScreenKit::label(QStringLiteral("개월수 : "), edtMonths_, this), 2, 2);
    fields->addWidget(edtMonths_, 2, 3);
    fields->addWidget(ScreenKit::label(QStringLiteral("발 부 일 자"), edtIssueDate_, this), 3, 0);
    fields->addWidget(edtIssueDate_, 3, 1, 1, 3);
    fields->addWidget(ScreenKit::label(QStringLiteral("비   고"), edtRemark_, this), 4, 0);
    fields->addWidget(edtRemark_, 4, 1, 1, 3);
    auto* style = new QHBoxLayout;
    style->addWidget(rbFormatted_);
    style->addWidget(rbForms);
    fields->addLayout(style, 5, 0, 1, 4);
    edtCount_->setMaximumWidth(44);
    edtMonths_->setMaximumWidth(34);

    body_ = new QStackedWidget(this);
    auto* notice = new QLabel(builtInNotice().join(QLatin1Char('\n')), body_);
    notice->setObjectName(QStringLiteral("lblNotice"));
    notice->setAlignment(Qt::AlignCenter);
    notice->setFrameShape(QFrame::Panel);
    body_->addWidget(notice);
    auto* linesPage = new QWidget(body_);
    auto* linesLayout = new QGridLayout(linesPage);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    linesLayout->setVerticalSpacing(2);
    // Each of the five array slots is filled here, and awardChosen and request use them without
    // null checks.
    for (int i = 0; i < int(lines_.size()); ++i) {
        lines_[i] = new Kit::TextField(QStringLiteral("edtLine%1").arg(i + 1), linesPage, 38);
        QLabel* caption = ScreenKit::label(QStringLiteral("상장내용 :"), lines_[i], linesPage);
        lines_[i]->setAccessibleName(QStringLiteral("상장내용 %1").arg(i + 1));
        linesLayout->addWidget(caption, i, 0);
        linesLayout->addWidget(lines_[i], i, 1);
    }
    QPushButton* store = ScreenKit::button(QStringLiteral("기 록"), QStringLiteral("btnStore"), linesPage);
    linesLayout->addWidget(store, int(lines_.size()), 1, Qt::AlignRight);
    body_->addWidget(linesPage);

    auto* top = new QHBoxLayout;
    top->addLayout(fields, 5);
    top->addWidget(body_, 6);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* preview = ScreenKit::button(QStringLiteral("미리 보기"), QStringLiteral("btnPreview"), this);
    QPushButton* print = ScreenKit::button(QStringLiteral("  프 린 트"), QStringLiteral("btnPrint"), this);
    buttons->addWidget(preview);
    buttons->addWidget(print);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // awards_ is assigned before cboAward_ is filled, so any awardChosen call caused by the fill
    // finds each kind's lines.
    connect(cboAward_, &QComboBox::currentIndexChanged, this, &AwardCertificatesScreen::awardChosen);
    connect(store, &QPushButton::clicked, this, &AwardCertificatesScreen::btnStoreClick);
    connect(preview, &QPushButton::clicked, this, &AwardCertificatesScreen::btnPreviewClick);
    connect(print, &QPushButton::clicked, this, &AwardCertificatesScreen::btnPrintClick);
}

void AwardCertificatesScreen::fillLists()
{
    // Set outside the guard, so the date is today even when loading fails.
    edtIssueDate_->setDate(Clock::today());
    guardedAction(this, [this] {
        Session& session = desk_.session();
        QList<CodeLists::Item> members;
        for (const Member& member : activeMembers(session))
            members.append({member.number, member.name});
        cboName_->fill(members);
        awards_ = awards(session);
        QList<CodeLists::Item> kinds;
        for (const Award& award : awards_)
            kinds.append({award.code, award.code + QStringLiteral(")  ") + award.name});
        cboAward_->fill(kinds);
        edtCount_->setValue(defaultExamNumber(session));
    });
    // Called outside the guard, so the body page matches the current award even after a failed
    // load. With no award chosen, the notice shows.
    awardChosen();
}

// Choosing an award empties the five lines; a built-in kind shows the
// notice instead, a kind of the dojang's own its stored lines.
void AwardCertificatesScreen::awardChosen()
{
    for (Kit::TextField* line : lines_)
        line->clear();
    const QString code = cboAward_->code();
    // An empty code or a built-in kind shows the notice.
    const bool custom = !code.isEmpty() && !isBuiltIn(code);
    body_->setCurrentIndex(custom ? LinesPage : NoticePage);
    if (!custom)
        return;
    // Lines come from the awards_ cache, not the database. award.lines.value(i) gives an empty
    // string past the end.
    for (const Award& award : awards_)
        if (award.code == code)
            for (int i = 0; i < int(lines_.size()); ++i)
                lines_[i]->setValue(award.lines.value(i));
}

void AwardCertificatesScreen::btnStoreClick()
{
    const QString code = cboAward_->code();
    if (code.isEmpty()) {
        Messages::error(this, QStringLiteral("상장명을 선택하세요."), kCaption);
        return;
    }
    // Built-in kinds keep no lines, so storing them does nothing and shows no message.
    if (isBuiltIn(code))
        return;
    QStringList texts;
    for (Kit::TextField* line : lines_)
        texts << line->text();
    guardedAction(this, QStringLiteral("저장 에러 입니다."), [&] {
        storeLines(desk_.session(), code, texts);
        // The cache is updated after storeLines in the same guarded block, so switching away and
        // back shows the stored text without a reload.
        for (Award& award : awards_)
            if (award.code == code)
                award.lines = texts;
    });
}

bool AwardCertificatesScreen::readyToPrint()
{
    if (cboName_->code().isEmpty()) {
        Messages::error(this, QStringLiteral("성명을 선택하세요."), kCaption);
        return false;
    }
    if (cboAward_->code().isEmpty()) {
        Messages::error(this, QStringLiteral("상장명을 선택하세요."), kCaption);
        return false;
    }
    return true;
}

Request AwardCertificatesScreen::request() const
{
    Request r;
    r.member = {cboName_->code(), cboName_->currentText()};
    // If several awards share the code, the last match is kept.
    for (const Award& award : awards_)
        if (award.code == cboAward_->code())
            r.award = award;
    // For the dojang's own kinds, the typed lines replace the cached ones, so edits not yet stored
    // are printed too.
    if (!isBuiltIn(r.award.code)) {
        r.award.lines.clear();
        for (Kit::TextField* line : lines_)
            r.award.lines << line->text();
    }
    r.examNumber = edtCount_->text().trimmed();
    r.months = edtMonths_->text().trimmed();
    // An invalid or empty issue date falls back to today.
    r.issueDate = edtIssueDate_->date().isValid() ? edtIssueDate_->date() : Clock::today();
    r.remark = edtRemark_->text();
    r.style = rbFormatted_->isChecked() ? Style::Formatted : Style::Forms;
    return r;
}

void AwardCertificatesScreen::btnPreviewClick()
{
    printTo(ReportRequest::Preview);
}

void AwardCertificatesScreen::btnPrintClick()
{
    printTo(ReportRequest::Printer);
}

void AwardCertificatesScreen::printTo(int destination)
{
    if (!readyToPrint())
        return;
    const Request chosen = request();
    Page page;
    // If composing fails, no report is started and nothing is recorded.
    if (!guardedAction(this, [&] { page = compose(desk_.session(), chosen); }))
        return;
    ReportRequest report{QStringLiteral("AwardCertificatesScreen"), QStringLiteral("상장 발부"), {}, destination, layoutValues(page)};
    const ReportPrinter::Started started = ReportPrinter::run(this, desk_.session(), report);
    // A direct print records at once. When a preview opened instead, recording waits for its
    // printed signal. The request and number are captured by value, so later edits on the screen
    // do not change what is recorded.
    if (started.outcome == ReportPrinter::Outcome::Printed)
        record(chosen, page.number);
    else if (started.preview)
        connect(started.preview, &ReportPreview::printed, this, [this, chosen, number = page.number] { record(chosen, number); });
}

void AwardCertificatesScreen::record(const Request& request, int printedNumber)
{
    // The record is dated today, not with the issue date typed on the form.
    guardedAction(this, QStringLiteral("상장 발부 내역을 저장하지 못했습니다."),
                  [&] { AwardCertificate::record(desk_.session(), request, printedNumber, Clock::today()); });
}
