#pragma once
#include <QString>
#include <QStringList>

#include <memory>

class CachedTable;
class Session;

// The personal card's exam tab: the member's exam rows, highest grade first,
// with their grade's belt and name. Rows are only changed or deleted here,
// each addressed by (회원번호, 승급일자) as read, so a row given another
// promotion date still finds itself and never another row of the same exam
// number. A dojang exam's zero exam date shows empty and stays stored.
namespace CardExams {

std::unique_ptr<CachedTable> table(Session& session);
// Rows whose grade code is no longer in the grade table are not shown.
void read(Session& session, CachedTable& rows, const QString& memberNumber);
// The score columns E1 … E6 and their headings, the first six exam items.
const QStringList& scoreColumns();
QStringList scoreHeadings(Session& session);

// The first promotion date the member would hold twice (among the rows, or
// against a stored row the tab does not show), "" when none.
QString doubledPromotionDate(Session& session, const CachedTable& rows, const QString& memberNumber);

}
