/*
 * Lets the user pick a division, list its members and tick some of them. The ticked members then
 * get the exam notice, either printed through a report preview or written to a notification file.
 * The shared exam fields and a memo make up the notice. query fills both the ticked list and a
 * hash of full rows keyed by member number, and makeData reads that hash back for the ticked keys.
 */
#include "exams/ui/ExamNoticeScreen.h"

#include "datastore/DojangRecord.h"
#include "documents/HomeLetters.h"
#include "exams/ui/ExamLetterFields.h"
#include "exchange/ExamNoticeFile.h"
#include "exchange/NoticeFile.h"
#include "members/LeaveRestReturn.h"
#include "reports/ReportJob.h"
#include "reports/ui/ReportPrinter.h"
#include "kit/ActionGuard.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "kit/Lists.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/ScreenDoor.h"
#include "kit/Desk.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

using Button = Kit::ModeToolbar::Button;

ExamNoticeScreen::ExamNoticeScreen(Desk& desk, QWidget* parent) : WorkScreen(parent), desk_(desk)
{
    setWindowTitle(QStringLiteral("심사 안내문 인쇄"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    const ScreenKit::CountLabels counts = ScreenKit::countHeader(layout, QStringLiteral("심 사 안 내 문"), this);
    lblTotal_ = counts.total;
    lblFound_ = counts.found;
    layout->addWidget(buildInputs());
    // There are twelve columns; the four untitled ones at index 4 to 7 are kept narrow, and query
    // always fills them empty.
    list_ = new Kit::TickedList(QStringLiteral("lvList"),
                                {QStringLiteral(" 회원번호"), QStringLiteral("   회원명"), QStringLiteral("      부"),
                                 QStringLiteral("     현급"), QString(), QString(), QString(), QString(), QStringLiteral("     학년"),
                                 QStringLiteral("     반"), QStringLiteral("        이메일"), QStringLiteral("비고")},
                                this);
    for (int column = 4; column < 8; ++column)
        list_->setColumnWidth(column, 8);
    // Column 0 holds the member number, so a double-click opens that member's card.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { openCard(item->text(0)); });
    layout->addWidget(list_, 1);
    buildToolbar(layout);
    guardedAction(this, [this] {
        Session& session = desk_.session();
        exam_->load(session);
        // If the stored letter is blank once trimmed, the memo is left empty; otherwise the
        // untrimmed text is shown.
        memo_->setPlainText(HomeLetters::read(session, HomeLetters::Kind::Exam).trimmed().isEmpty()
                                ? QString()
                                : HomeLetters::read(session, HomeLetters::Kind::Exam));
        findChild<QLabel*>(QStringLiteral("lblDojang"))->setText(DojangRecord::name(session));
        lblTotal_->setText(QStringLiteral("총 원 : %1").arg(LeaveRestReturn::count(session, LeaveRestReturn::Count::NotLeft)));
    });
}

ExamNoticeScreen::~ExamNoticeScreen() = default;

QWidget* ExamNoticeScreen::buildInputs()
{
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    // The shared fields are created first, so they take row 0 and the first two cells of row 1
    // before the style buttons and the memo go in beside and below them.
    exam_ = std::make_unique<ExamLetterFields>(grid, box);
    memo_ = new QPlainTextEdit(box);
    memo_->setObjectName(QStringLiteral("sim_Main"));
    memo_->setAccessibleName(QStringLiteral("심사 내용"));
    memo_->setMaximumHeight(70);
    connect(memo_, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = memo_->toPlainText();
        // Cutting the text fires textChanged again, but the text is then exactly at the limit, so
        // the handler stops there.
        if (text.size() > ExamNotice::kMemoLimit)
            memo_->setPlainText(text.left(ExamNotice::kMemoLimit));
    });
    auto* styles = new QButtonGroup(box);
    formStyle_ = new QRadioButton(QStringLiteral("형식 출력"), box);
    formStyle_->setObjectName(QStringLiteral("rdoForm"));
    formsStyle_ = new QRadioButton(QStringLiteral("Forms 출력"), box);
    formsStyle_->setObjectName(QStringLiteral("rdoForms"));
    styles->addButton(formStyle_);
    styles->addButton(formsStyle_);
    // The two buttons share a group, so checking one unchecks the other. The plain form is the
    // default, and issue picks the Forms template only when the other button is checked.
    formStyle_->setChecked(true);

    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(formStyle_);
    styleRow->addWidget(formsStyle_);
    grid->addLayout(styleRow, 1, 2, 1, 2);
    grid->addWidget(ScreenKit::labelled(QStringLiteral("심사 내용"), memo_, box), 2, 0, 1, 4);
    return box;
}

void ExamNoticeScreen::buildToolbar(QVBoxLayout* layout)
{
    toolbar_ = new Kit::ModeToolbar(this);
    for (Button unused : {Button::New, Button::Edit, Button::Delete, Button::Ok, Button::Cancel})
        toolbar_->setUnused(unused);
    toolbar_->setHandlers(this, {.lookUp = [this] { query(); }});
    QPushButton* issueButton = toolbar_->addBeforeClose(QStringLiteral("발     부"), QStringLiteral("btnIssue"));
    QPushButton* makeDataButton = toolbar_->addBeforeClose(QStringLiteral("자료생성"), QStringLiteral("btnMakeData"));
    // This runs after the two extra buttons are added, so they get the same width as the rest.
    for (QPushButton* button : toolbar_->findChildren<QPushButton*>())
        button->setMinimumWidth(78);
    connect(issueButton, &QPushButton::clicked, this, [this] { issue(); });
    connect(makeDataButton, &QPushButton::clicked, this, [this] { makeData(); });
    layout->addWidget(toolbar_);
}

ExamNotice::Notice ExamNoticeScreen::notice() const
{
    return {exam_->examDate->date(), exam_->time->time(), exam_->number->text(), exam_->place->text(), exam_->attire->text(),
            memo_->toPlainText()};
}

void ExamNoticeScreen::query()
{
    const QList<ExamNotice::Row> rows =
        ExamNotice::list(desk_.session(), exam_->division->condition(QStringLiteral("a.부별코드"), QStringLiteral("division")));
    list_->clear();
    rows_.clear();
    for (const ExamNotice::Row& row : rows) {
        // QHash::insert replaces an existing key, so if a member number repeats, the hash keeps
        // the last row for it.
        rows_.insert(row.number, row);
        list_->addRow(row.number, {row.number, row.name, row.division, row.gradeName, QString(), QString(), QString(), QString(),
                                   row.schoolYear, row.className, row.email, QString()});
    }
    lblFound_->setText(QStringLiteral("검색인원 : %1").arg(rows.size()));
}

void ExamNoticeScreen::issue()
{
    // A blank or whitespace-only place stops the issue before anything is written, and the cursor
    // moves to that field.
    if (exam_->place->text().trimmed().isEmpty()) {
        Messages::error(this, QStringLiteral("심사장소를 입력하세요."));
        exam_->place->setFocus();
        return;
    }
    guardedAction(this, [this] {
        Session& session = desk_.session();
        // fillPrint runs with the ticked member numbers and the current notice before the report
        // opens as a preview. The report uses the Forms template when that style is checked.
        ExamNotice::fillPrint(session, list_->tickedKeys(), notice());
        ReportPrinter::run(this, session,
                           {formsStyle_->isChecked() ? ExamNotice::kFormsTemplate : ExamNotice::kFormTemplate,
                            QStringLiteral("심사안내문"), {}, ReportRequest::Preview, {}});
    });
}

void ExamNoticeScreen::makeData()
{
    // With no rows listed, the method shows NoticeMessages::kListFirst and returns before any file
    // is written.
    if (list_->topLevelItemCount() == 0)
        return Messages::information(this, NoticeMessages::kListFirst, windowTitle());
    guardedAction(this, [this] {
        QList<ExamNoticeFile::Row> ticked;
        for (const QString& number : list_->tickedKeys()) {
            // query added each ticked key together with its hash entry, so this lookup finds the
            // row that was filled for it.
            const ExamNotice::Row& row = rows_[number];
            ticked << ExamNoticeFile::Row{row.name, row.gradeCode, row.gradeName, row.email, row.mobile};
        }
        const ExamNotice::Notice n = notice();
        const QString path = ExamNoticeFile::write(desk_.session(), ticked,
                                                   {n.date, n.time, n.number, n.place, n.attire, n.memo});
        Messages::information(this, NoticeMessages::created(path), windowTitle());
    });
}

void ExamNoticeScreen::openCard(const QString& memberNumber)
{
    desk_.opener().openMemberCard(memberNumber);
}
