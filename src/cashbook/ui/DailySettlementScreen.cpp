/*
 * Implements the daily settlement print window. A single dialog instance shows the chosen day and
 * has two buttons that send the same report request, one to the preview and one to the printer.
 * showFor reuses the window while it exists. Because the dialog deletes itself when closed, the
 * QPointer becomes null and the next call builds a new window.
 */
#include "cashbook/ui/DailySettlementScreen.h"

#include "common/DateText.h"
#include "reports/ReportJob.h"
#include "reports/ui/ReportPrinter.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

DailySettlementScreen* DailySettlementScreen::showFor(Desk& desk, QWidget* owner, const QDate& day)
{
    static QPointer<DailySettlementScreen> window;
    if (!window)
        window = new DailySettlementScreen(desk, owner);
    // The day is set on every call, including when an open window is reused.
    window->setDay(day);
    window->showNormal();
    window->raise();
    window->activateWindow();
    return window;
}

DailySettlementScreen::DailySettlementScreen(Desk& desk, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), desk_(desk), lblDay_(new QLabel(this))
{
    setObjectName(QStringLiteral("DailySettlementScreen"));
    setWindowTitle(QStringLiteral("일일정산표"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(this);
    column->addWidget(ScreenKit::titlePanel(QStringLiteral("일  일  정  산  표"), this));
    lblDay_->setObjectName(QStringLiteral("lblDay"));
    lblDay_->setAlignment(Qt::AlignCenter);
    column->addWidget(lblDay_);
    auto* buttons = new QHBoxLayout;
    auto* preview = ScreenKit::button(QStringLiteral("미리 보기"), QStringLiteral("btnPreview"), this);
    auto* print = ScreenKit::button(QStringLiteral("  프 린 트"), QStringLiteral("btnPrint"), this);
    preview->setAccessibleName(QStringLiteral("미리 보기"));
    print->setAccessibleName(QStringLiteral("프린트"));
    buttons->addWidget(preview);
    buttons->addWidget(print);
    column->addLayout(buttons);
    connect(preview, &QPushButton::clicked, this, [this] { run(ReportRequest::Preview); });
    connect(print, &QPushButton::clicked, this, [this] { run(ReportRequest::Printer); });
}

void DailySettlementScreen::setDay(const QDate& day)
{
    day_ = day;
    lblDay_->setText(QStringLiteral("일자 : ") + DateText::fromDate(day));
}

void DailySettlementScreen::run(int destination)
{
    // The report is named after the dialog and takes a single parameter, the day formatted by
    // DateText; destination is the ReportRequest value chosen by the clicked button.
    ReportRequest request{QStringLiteral("DailySettlementScreen"), QStringLiteral("일일정산표"), ReportJob::connectionString(), destination,
                          {{QStringLiteral("일자"), DateText::fromDate(day_)}}};
    ReportPrinter::run(this, desk_.session(), request);
}
