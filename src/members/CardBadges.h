#pragma once
#include <QDate>
#include <QString>

#include <memory>

class CachedTable;
class Session;

// The personal card's badge tab: every badge kind in code order, ticked
// ("YN" "1") with its date where the member holds it. Badges are given and
// taken back only in code order; a changed tick is written as the member's
// row of that badge added or removed, inside the card's one save.
namespace CardBadges {

std::unique_ptr<CachedTable> table(Session& session);
void read(Session& session, CachedTable& rows, const QString& memberNumber);
// Ticks the first badge without a tick, dated `day`; its row, or -1 when he holds every badge.
int giveNext(CachedTable& rows, const QString& memberNumber, const QDate& day);
// Removes the tick of the last ticked badge; its row, or -1 when he holds none.
int takeBackLast(CachedTable& rows);
// The date of the highest badge he holds, "" when none.
QString currentBadgeDate(const CachedTable& rows);

}
