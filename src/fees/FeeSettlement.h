#pragma once
#include "fees/FeeRegister.h"

// Fee settlement: unpaid months of the past closed without money. Each is
// recorded as a payment of amount 0 dated today with the remark "정산처리",
// through the register's rules, so it has no cash line, passes the closed
// month like every payment and is saved on its own.
namespace FeeSettlement {

inline const QString kYearsDiffer = QStringLiteral("정산기간의 연도를 통일하세요.");
inline const QString kRemark = QStringLiteral("정산처리");

// The payments whose fee month lies in the months of the period (the
// filter's dates stand for their months), of active members, ticked.
QList<FeeRegister::Row> lookUp(Session& session, const FeeRegister::Filter& filter);

struct Proposal {
    QList<FeeRegister::Row> rows;
    int members = 0;          // the active members matching the filters
};

// Every unpaid month of the period after each active member's joining
// month, ticked, amount 0, dated `today`. Throws UserError(kYearsDiffer)
// when the period spans two years.
Proposal propose(Session& session, const FeeRegister::Filter& filter, const QDate& today);

// Saves the ticked proposed rows (see FeeRegister::confirmEntry): a row in
// a closed month refuses the whole confirmation, a row failing to save
// fails alone.
FeeRegister::Outcome confirm(Session& session, QList<FeeRegister::Row>& rows);

}
