#pragma once
#include "common/UserError.h"

#include <QDate>
#include <QString>

#include <functional>

class Session;

// The latest closed month of the cash book, "yyyymm": empty while no month
// has ever been closed, "000000"
// when a cancellation left none. A month is closed when it is <= this value.
namespace ClosedMonth {

// Held in place of the month when it could not be read: every month then
// counts as closed, so nothing is written into a month that may be closed.
inline const QString kUnreadable = QStringLiteral("??????");
inline const QString kUnreadableMessage =
    QStringLiteral("마감월을 확인할 수 없어 저장할 수 없습니다.\r\r금전출납 마감 자료를 확인하세요.");

// A write refused because its month is closed or the closed month cannot be
// read; shown with kRefusalCaption.
class Refused : public UserError {
public:
    using UserError::UserError;
};

// Reads the value stored in the file now; throws Refused with
// kUnreadableMessage when it cannot be read or is not a month.
QString latest(Session& session);
// After a cancellation: the same, but "000000" when no closed month remains.
QString latestAfterCancellation(Session& session);
bool isClosed(const QString& month, const QString& lastClosed);

// Another copy of the program may close a month at any time, so every read
// is told to whoever holds the value for the screens (the main window).
using Listener = std::function<void(Session& session, const QString& lastClosed)>;
void setListener(Listener listener);

// The refusals of screens that write payments or joinings: an empty text
// lets the action go on; otherwise the text is shown with kRefusalCaption.
inline const QString kRefusalCaption = QStringLiteral("오류");
QString paymentRefusal(const QDate& paidOn, const QString& lastClosed);
QString deletionRefusal(const QDate& paidOn, const QString& lastClosed);
QString enrolmentRefusal(const QDate& joined, const QString& lastClosed);

// The same rules against the value stored in the file, read inside the
// caller's transaction; a refusal throws Refused.
enum class Write { Payment, Deletion, Enrolment };
void requireOpen(Session& session, Write write, const QDate& day);

}
