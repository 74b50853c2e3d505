#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

class Session;

// The complete deletion of a member from the personal card: he leaves no
// leaving record behind, only the count of one leaver in this month's tally
// and a leaving-log row with reason "99". His fee payments and cash lines
// stay, as money already booked.
namespace MemberDeletion {

inline const QString kQuestion = QStringLiteral("본 자료는 퇴관자료에 남지를 않고 완전 삭제가 됩니다.");
inline const QString kReason = QStringLiteral("99");

// The tables holding a member's records, all emptied of his rows. A table
// a later schema step adds is listed here; one the file does not hold yet
// is passed over.
const QStringList& recordTables();

struct Outcome {
    bool photoKept = false;   // the photograph file could not be removed
};
// Member row, records, tally and log in one transaction; the photograph is
// removed only after the commit. Throws DbError with nothing written.
Outcome run(Session& session, const QString& number, const QDate& today);

}
