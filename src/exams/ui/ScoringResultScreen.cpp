/*
 * Shows the exam date and number it receives and prints the scoring result for them. receive()
 * stores 승급일자 and 심사명 from the arguments and shows them in the label. print() asks
 * ExamResultPrint::write for a header hash and passes it to the report as a preview or printer
 * job.
 */
#include "exams/ui/ScoringResultScreen.h"

#include "common/DateText.h"
#include "exams/ExamResultPrint.h"
#include "reports/ReportJob.h"
#include "reports/ui/ReportPrinter.h"
#include "kit/ActionGuard.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ScoringResultScreen::ScoringResultScreen(Desk& desk, QWidget* parent) : WorkScreen(parent), desk_(desk)
{
    setWindowTitle(QStringLiteral("승급채점 결과"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ScreenKit::titlePanel(QStringLiteral("승급채점 결과"), this));
    exam_ = new QLabel(this);
    exam_->setObjectName(QStringLiteral("lblExam"));
    layout->addWidget(exam_);
    auto* buttons = new QHBoxLayout;
    QPushButton* preview = ScreenKit::button(QStringLiteral("미리 보기"), QStringLiteral("btnPreview"), this);
    QPushButton* print = ScreenKit::button(QStringLiteral("  프 린 트"), QStringLiteral("btnPrint"), this);
    buttons->addWidget(preview);
    buttons->addWidget(print);
    layout->addLayout(buttons);
    connect(preview, &QPushButton::clicked, this, [this] { guardedAction(this, [this] { this->print(true); }); });
    connect(print, &QPushButton::clicked, this, [this] { guardedAction(this, [this] { this->print(false); }); });
}

void ScoringResultScreen::receive(const QVariantMap& arguments)
{
    // A missing key gives an invalid date and exam number 0; before any receive() the defaults are
    // the same, and print() uses them as they are.
    date_ = arguments.value(QStringLiteral("승급일자")).toDate();
    examNumber_ = arguments.value(QStringLiteral("심사명")).toInt();
    exam_->setText(QStringLiteral("심사 일자 : %1    %2회").arg(DateText::fromDate(date_)).arg(examNumber_));
}

void ScoringResultScreen::print(bool preview)
{
    Session& session = desk_.session();
    // The header returned by write travels with the report request as its last field.
    const QVariantHash header = ExamResultPrint::write(session, date_, examNumber_);
    ReportPrinter::run(this, session,
                       {ExamResultPrint::kLayout, QStringLiteral("승급채점 결과"), {},
                        preview ? ReportRequest::Preview : ReportRequest::Printer, header});
}
