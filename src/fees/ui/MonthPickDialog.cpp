/*
 * Builds the frame shared by the month-end windows: a fixed 340 x 190 column with a title panel, a
 * calendar-popup date picker centred by stretches, and a right-aligned row of two buttons. The
 * first button reads the picker as a month key and passes it to the subclass's confirm inside
 * guardedAction; the second closes the window. ask and refuse give subclasses message boxes
 * captioned with the window title.
 */
#include "fees/ui/MonthPickDialog.h"

#include "common/Clock.h"
#include "common/DateText.h"
#include "common/MonthKey.h"
#include "kit/ActionGuard.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

MonthPickDialog::MonthPickDialog(Desk& desk, const QString& caption, const QString& title,
                                 const QString& fieldLabel, QWidget* parent)
    : QWidget(parent), desk_(desk)
{
    setWindowTitle(caption);
    setFixedSize(340, 190);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ScreenKit::titlePanel(title, this));

    dtpMonth_ = new QDateEdit(this);
    dtpMonth_->setObjectName(QStringLiteral("dtpMonth"));
    dtpMonth_->setDisplayFormat(QLatin1String(DateText::kFormat));
    dtpMonth_->setCalendarPopup(true);
    dtpMonth_->setMinimumWidth(130);
    const QDate today = Clock::today();
    // Moving to day 1 before stepping back keeps the date valid, and a January date steps back to
    // month 12 of the year before.
    setMonth(QDate(today.year(), today.month(), 1).addMonths(-1));

    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ScreenKit::label(fieldLabel, dtpMonth_, this));
    row->addWidget(dtpMonth_);
    row->addStretch();
    layout->addStretch();
    layout->addLayout(row);
    layout->addStretch();

    auto* buttons = new QHBoxLayout;
    QPushButton* ok = ScreenKit::button(QStringLiteral("확     인"), QStringLiteral("btnOk"), this);
    QPushButton* close = ScreenKit::button(QStringLiteral("종     료"), QStringLiteral("btnClose"), this);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &MonthPickDialog::btnOkClick);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void MonthPickDialog::setMonth(const QDate& firstDay)
{
    dtpMonth_->setDate(firstDay);
}

QString MonthPickDialog::month() const
{
    return MonthKey::fromDate(dtpMonth_->date());
}

void MonthPickDialog::btnOkClick()
{
    // The month is read when the button is pressed, so whatever setMonth or the user left in the
    // picker is what confirm receives.
    guardedAction(this, [this] { confirm(month()); });
}

bool MonthPickDialog::ask(const QString& question)
{
    // Only an Ok answer gives true; Cancel or any other result of the box gives false.
    return Messages::show(this, QMessageBox::Question, windowTitle(), question, QMessageBox::Ok | QMessageBox::Cancel)
           == QMessageBox::Ok;
}

void MonthPickDialog::refuse(const QString& message)
{
    Messages::show(this, QMessageBox::Critical, windowTitle(), message);
}
