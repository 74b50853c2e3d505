/*
 * Reopens a picked closed month after the user confirms. The refusal check runs first, and only an
 * empty refusal lets the cancel go ahead. Database errors and closed-month refusals end with a
 * message, and success refreshes the desk's last closed month.
 */
#include "fees/ui/MonthClosingCancelScreen.h"

#include "common/MonthKey.h"
#include "datastore/DbError.h"
#include "fees/ClosedMonth.h"
#include "fees/MonthClosing.h"
#include "kit/Messages.h"
#include "kit/Desk.h"

MonthClosingCancelScreen::MonthClosingCancelScreen(Desk& desk, QWidget* parent)
    : MonthPickDialog(desk, QStringLiteral("월 마감취소"), QStringLiteral("월  마  감  취 소"),
                      QStringLiteral("마감취소 월"), parent)
{
}

void MonthClosingCancelScreen::confirm(const QString& month)
{
    MonthClosing closing(desk_.session());
    if (!ask(MonthKey::dashed(month) + QStringLiteral(" 마감취소 하시겠습니까?")))
        return;
    // Either exception ends the work without the success message or the refresh.
    try {
        const QString refusal = closing.cancelRefusal(month);
        if (!refusal.isEmpty()) {
            refuse(refusal);
            return;
        }
        closing.cancel(month);
    } catch (const DbError&) {
        refuse(QStringLiteral("마감취소 작업 오류입니다."));
        return;
    } catch (const ClosedMonth::Refused& refusal) {
        refuse(refusal.message());
        return;
    }
    Messages::show(this, QMessageBox::Information, windowTitle(), QStringLiteral("마감취소 작업이 완료되었습니다."));
    desk_.refreshLastClosedMonth(true);
}
