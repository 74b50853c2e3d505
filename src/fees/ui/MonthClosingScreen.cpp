/*
 * Closes a picked month after the user confirms. Today's date is passed to the refusal check, and
 * the month is closed only when no refusal comes back. A database error shows an error box, a
 * refusal goes to refuse(), and success refreshes the desk's last closed month.
 */
#include "fees/ui/MonthClosingScreen.h"

#include "common/Clock.h"
#include "common/MonthKey.h"
#include "datastore/DbError.h"
#include "fees/ClosedMonth.h"
#include "fees/MonthClosing.h"
#include "kit/Messages.h"
#include "kit/Desk.h"

MonthClosingScreen::MonthClosingScreen(Desk& desk, QWidget* parent)
    : MonthPickDialog(desk, QStringLiteral("월 마감작업"), QStringLiteral("월  마  감  작  업"),
                      QStringLiteral("마감 월"), parent)
{
}

void MonthClosingScreen::confirm(const QString& month)
{
    MonthClosing closing(desk_.session());
    if (!ask(MonthKey::dashed(month) + QStringLiteral(" 마감작업 하시겠습니까?")))
        return;
    try {
        // Today's date goes into the check alongside the month.
        const QString refusal = closing.closeRefusal(month, Clock::today());
        if (!refusal.isEmpty()) {
            refuse(refusal);
            return;
        }
        closing.close(month);
    } catch (const DbError&) {
        // A database error shows its own error box here instead of going through refuse().
        Messages::error(this, QStringLiteral("마감작업 오류입니다."), QStringLiteral("확인"));
        return;
    } catch (const ClosedMonth::Refused& refusal) {
        refuse(refusal.message());
        return;
    }
    Messages::information(this, QStringLiteral("마감작업이 완료되었습니다."), QStringLiteral("확인"));
    desk_.refreshLastClosedMonth();
}
