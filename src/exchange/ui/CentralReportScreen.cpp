/*
 * Builds the fixed 270 by 219 "중앙보고 자료" screen, with a title panel and one row of two buttons
 * between equal stretches, so the buttons sit in the middle of the window. Clicking create writes
 * the central report through the desk's session. Closing goes through ScreenKit::closeScreen.
 */
#include "exchange/ui/CentralReportScreen.h"

#include "exchange/CentralReport.h"
#include "kit/ActionGuard.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CentralReportScreen::CentralReportScreen(Desk& desk, QWidget* parent) : SmallWorkScreen(QSize(270, 219), parent), desk_(desk)
{
    setWindowTitle(QStringLiteral("중앙보고 자료"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(ScreenKit::titlePanel(QStringLiteral("분    석    자    료"), this));
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    QPushButton* create = ScreenKit::button(QStringLiteral("분석자료  생성"), QStringLiteral("btnCreate"), this);
    QPushButton* close = ScreenKit::button(QStringLiteral("종   료"), QStringLiteral("btnClose"), this);
    buttons->addWidget(create);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    layout->addStretch(1);
    connect(create, &QPushButton::clicked, this, &CentralReportScreen::createClicked);
    connect(close, &QPushButton::clicked, this, [this] { ScreenKit::closeScreen(this); });
}

void CentralReportScreen::createClicked()
{
    // guardedAction's result decides whether the completion box appears; when the write fails,
    // nothing more is done here.
    if (guardedAction(this, [&] { CentralReport::write(desk_.session()); }))
        Messages::show(this, QMessageBox::Information, QStringLiteral("중앙보고자료"),
                       QStringLiteral("작업이 완료되었습니다."));
}
