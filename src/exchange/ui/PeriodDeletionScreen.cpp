/*
 * A small fixed window deletes the records of a date range for the chosen option, or the whole
 * cash book. Controls are placed by absolute geometry. The four options come from kOptions, and
 * each radio button's group id is its Option value. Choosing the whole cash book hides the date
 * fields. Each date field is checked when editing finishes. On delete the user confirms first,
 * then both dates must pass PeriodDeletion::refusal, and PeriodDeletion::run receives the session,
 * the option and both raw field texts.
 */
#include "exchange/ui/PeriodDeletionScreen.h"

#include "common/Clock.h"
#include "kit/ActionGuard.h"
#include "kit/Fields.h"
#include "kit/Messages.h"
#include "kit/ScreenKit.h"
#include "kit/Desk.h"

#include <QButtonGroup>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

using PeriodDeletion::Option;

namespace {
const QRect kFrame(240, 150, 244, 143);
// A Qt input mask of eight required digits shaped as yyyy/MM/dd, with a space as the blank
// character.
const QString kDateMask = QStringLiteral("9999/99/99; ");

struct OptionText {
    Option option;
    const char* name;
    const char* caption;
};
// The group ids are these Option values, so chosen() can cast checkedId straight back. The table
// order also sets the layout, two per row.
const OptionText kOptions[] = {
    {Option::LeftMembers, "rdoLeftMembers", "퇴관자료"},
    {Option::WholeCashBook, "rdoWholeCashBook", "금전출납 전체삭제"},
    {Option::FeePayments, "rdoFeePayments", "수련비납부내역"},
    {Option::DailyStatus, "rdoDailyStatus", "일일현황"},
};
}

PeriodDeletionScreen::PeriodDeletionScreen(Desk& desk, QWidget* parent) : WorkScreen(parent), desk_(desk)
{
    setWindowTitle(QStringLiteral(" 기간별 삭제"));
    buildControls();
}

void PeriodDeletionScreen::buildControls()
{
    edtFromDate = new Kit::MaskedField(QStringLiteral("edtFromDate"), kDateMask, this);
    edtToDate = new Kit::MaskedField(QStringLiteral("edtToDate"), kDateMask, this);
    lblDates = ScreenKit::label(QStringLiteral("삭제일자"), edtFromDate, this);
    edtToDate->setAccessibleName(QStringLiteral("삭제일자 끝"));
    lblTilde = new QLabel(QStringLiteral("~"), this);
    // Digits only, since the mask supplies the slashes; both fields start at today.
    const QString today = Clock::today().toString(QStringLiteral("yyyyMMdd"));
    lblDates->setGeometry(2, 10, 48, 20);
    edtFromDate->setGeometry(50, 8, 87, 22);
    lblTilde->setGeometry(139, 10, 8, 20);
    edtToDate->setGeometry(148, 8, 87, 22);
    for (Kit::MaskedField* field : {edtFromDate, edtToDate}) {
        field->setText(today);
        // field is captured by value, so each lambda checks its own field.
        connect(field, &QLineEdit::editingFinished, this, [this, field] { checkLeftField(field); });
    }

    options_ = new QButtonGroup(this);
    int row = 0;
    for (const OptionText& item : kOptions) {
        auto* option = new QRadioButton(QString::fromUtf8(item.caption), this);
        option->setObjectName(QString::fromLatin1(item.name));
        // Even rows go left, odd rows go right: row 0 at (4, 36) 100 wide, row 1 at (104, 36) 132
        // wide, row 2 at (4, 58), row 3 at (104, 58).
        option->setGeometry(row % 2 == 0 ? 4 : 104, 36 + (row / 2) * 22, row % 2 == 0 ? 100 : 132, 20);
        options_->addButton(option, int(item.option));
        ++row;
    }
    // No option is checked at the start, so the dates show until one is chosen. Only the button
    // turned on acts, so the paired toggled-off signal does nothing.
    connect(options_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            showDates(Option(id) != Option::WholeCashBook);
    });

    QPushButton* remove = ScreenKit::button(QStringLiteral("삭     제"), QStringLiteral("btnDelete"), this);
    QPushButton* close = ScreenKit::button(QStringLiteral("종     료"), QStringLiteral("btnClose"), this);
    remove->setGeometry(4, 84, 112, 26);
    close->setGeometry(121, 84, 112, 26);
    connect(remove, &QPushButton::clicked, this, &PeriodDeletionScreen::deleteClicked);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

// The shell opens work screens in the corner at their common size; this one
// is a small fixed window of its own.
void PeriodDeletionScreen::showEvent(QShowEvent* event)
{
    WorkScreen::showEvent(event);
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // placed_ makes this run only on the first show inside a sub-window. The frame is shown again
    // after setWindowFlags because changing the flags hides it.
    if (placed_ || !frame)
        return;
    placed_ = true;
    frame->setWindowFlags(frame->windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    frame->setFixedSize(kFrame.size());
    frame->move(kFrame.topLeft());
    frame->show();
}

void PeriodDeletionScreen::checkLeftField(Kit::MaskedField* field)
{
    // A blank field passes here and is judged by datesUsable when deleting.
    if (field->isBlank() || PeriodDeletion::dateOf(field->text()).isValid())
        return;
    Messages::show(this, QMessageBox::Information, QStringLiteral("확인"), PeriodDeletion::kCheckDateFormat,
                   QMessageBox::Yes);
    field->setFocus();
}

void PeriodDeletionScreen::showDates(bool shown)
{
    for (QWidget* widget : {static_cast<QWidget*>(lblDates), static_cast<QWidget*>(lblTilde),
                            static_cast<QWidget*>(edtFromDate), static_cast<QWidget*>(edtToDate)})
        widget->setVisible(shown);
}

PeriodDeletion::Option PeriodDeletionScreen::chosen() const
{
    const int id = options_->checkedId();
    // checkedId gives -1 when nothing is checked, which maps to Option::None.
    return id < 0 ? Option::None : Option(id);
}

// Both dates are asked for whatever is chosen, even while they are hidden.
bool PeriodDeletionScreen::datesUsable()
{
    for (Kit::MaskedField* field : {edtFromDate, edtToDate}) {
        const QString why = PeriodDeletion::refusal(field->text());
        if (why.isEmpty())
            continue;
        // A missing date gets a warning box with the default buttons; any other refusal gets an
        // information box with Yes.
        if (why == PeriodDeletion::kEnterDate)
            Messages::show(this, QMessageBox::Warning, QStringLiteral("확인"), why);
        else
            Messages::show(this, QMessageBox::Information, QStringLiteral("확인"), why, QMessageBox::Yes);
        // Fields hidden for the whole cash book are not given focus, but they still refuse.
        if (field->isVisible())
            field->setFocus();
        // The check stops at the first refused field, and the from-date is checked first.
        return false;
    }
    return true;
}

void PeriodDeletionScreen::deleteClicked()
{
    if (Messages::show(this, QMessageBox::Warning, QStringLiteral("확인"),
                       QStringLiteral("삭제된 자료는 복구할수 없습니다. 삭제하시겠습니까?."), QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::No)
        return;
    if (!datesUsable())
        return;
    // The cash book's deletion reads the closed month afresh, which reaches
    // the main window's LastClosedMonth through the closed-month listener.
    guardedAction(this, QStringLiteral("삭제 에러 입니다."), [&] {
        // With no option ticked, Option::None is passed on as it is.
        PeriodDeletion::run(desk_.session(), chosen(), edtFromDate->text(), edtToDate->text());
    });
}
