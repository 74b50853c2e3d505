#pragma once
#include <QDate>
#include <QString>

class Session;

// A member number is the year and month of the day it is given plus a
// three-digit serial within that month: 200903001 is the first trainee of
// March 2009. A number that still has rows in any record table (payments,
// records or event logs left behind by a deleted member) is passed over, so
// those rows never come to belong to a new trainee. A month has 999 numbers;
// once they are used up (or the last ones are passed over) no number is given.
namespace MemberNumber {
QString next(Session& session, const QDate& today);
}
