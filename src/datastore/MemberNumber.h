#pragma once
#include <QDate>
#include <QString>

class Session;

// A member number is the year and month of the day it is given plus a
// three-digit serial within that month: 200903001 is the first trainee of
// March 2009. A number that still has fee payments (left behind by a deleted
// member) is passed over once. A month has 999 numbers; once they are used
// up (or the last one is passed over) no number is given.
namespace MemberNumber {
QString next(Session& session, const QDate& today);
}
