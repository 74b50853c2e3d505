#pragma once
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class CachedTable;
class Session;

// The personal card's absence tab: one month's absences of the member
// ("yyyymm", the month its lists show), each with a reason entry (code +
// ")  " + reason, the code stored with it) and a remark, at most one a day.
namespace CardAbsences {

inline const QStringList kRemarks{QStringLiteral("본인"), QStringLiteral("부모"), QStringLiteral("친척"), QStringLiteral("기타")};

std::unique_ptr<CachedTable> table(Session& session);
void read(Session& session, CachedTable& rows, const QString& memberNumber, const QString& month);
QStringList reasonEntries(Session& session);

// The first day the rows would hold twice (within the rows, or a new or
// moved row on a day stored outside their month), "" when none.
QString doubledDay(Session& session, const CachedTable& rows, const QString& memberNumber, const QString& month);

// Absences counted month by month for the year before `year` and `year`.
struct Summary {
    QString headings[2];                    // "2008 년", "2009 년"
    std::array<int, 12> counts[2] = {};
};
Summary summary(Session& session, const QString& memberNumber, int year);

}
