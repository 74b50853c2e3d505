#pragma once
#include <QDate>
#include <QString>

class Session;

// Clearing out old rows by period: members who left, fee payments or daily
// logs of a date range, or the whole cash book. Deleted rows cannot be
// brought back, so every date is checked before anything is deleted.
namespace PeriodDeletion {

enum class Option { None, LeftMembers, WholeCashBook, FeePayments, DailyStatus };

inline const QString kEnterDate = QStringLiteral("일자를 입력하세요.");
inline const QString kCheckDateFormat = QStringLiteral("날짜 형식을 확인하세요.");

// The date of a field typed as "YYYYMMDD" (slashes of the mask and blanks are
// ignored); invalid when it is not eight digits of a real day.
QDate dateOf(const QString& typed);
// Why a field cannot be used: kEnterDate when blank, kCheckDateFormat when
// not a day; empty when it can.
QString refusal(const QString& typed);

// Deletes what `option` names, both ends of the range included. The dates
// are required for every option (the whole cash book too), and a refused
// one throws UserError before anything is deleted. Each option is one
// transaction; the cash book takes the vendor transactions that hang on its
// lines with it and tells the closed-month listeners that no month is closed.
void run(Session& session, Option option, const QString& fromTyped, const QString& toTyped);

}
