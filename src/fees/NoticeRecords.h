#pragma once
#include "fees/NoticeMonths.h"
#include "fitness/FitnessItems.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

class Session;

// What the payment notices print of each ticked member besides his name and
// fee: his payments, grade, last month's absences and notes, points, this
// month's notices, concentration and fitness tests. A run covers hundreds of
// members, so each kind is read once for all the members listed in T_Temp
// and sorted out by member in memory; a member without rows of a kind simply
// has none.
namespace NoticeRecords {

struct Member {
    NoticeMonths::Ledger payments;
    QString promoted;                  // the latest promotion date as stored
    QStringList grade;                 // 급품명, 띠색 and the grade's training content
    QStringList absenceDays;           // last month's, as days of the month, oldest first
    QStringList absences;              // date and reason of last month's newest few
    QStringList notes;                 // date and text of last month's newest few life records
    qint64 pointsThisYear = 0;
    qint64 pointsAll = 0;
    QStringList notices;               // this month's, newest first
    QStringList newestConcentration;   // the twelve averages of the newest test
    QStringList oldestConcentration;   // and of the oldest, when there are two or more
    FitnessItems::Measures firstTest;
    FitnessItems::Measures latestTest;
};

struct Wanted {
    bool notices = false;   // this month's notices, for "개인개별공지"
    bool fitness = false;   // the tests, for "측정표"
};

inline constexpr int kListedEntries = 5;     // absences and life records
inline constexpr int kNoticesPerMonth = 12;
// The grade's columns in the order `Member::grade` holds them.
const QStringList& gradeFields();
const QStringList& concentrationFields();

// The records around the reference date of every member in T_Temp, by
// member number.
QHash<QString, Member> read(Session& session, const QDate& reference, const Wanted& wanted);

}
