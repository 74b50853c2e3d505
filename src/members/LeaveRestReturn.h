#pragma once
#include "common/SqlCondition.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Session;

// Members leaving, resting and coming back, in batches. Each confirmation
// writes the member rows, the event log and the monthly headcount together
// in one transaction: a refusal or an engine error leaves all of them as they
// were, so trying again neither logs nor counts anything twice.
namespace LeaveRestReturn {

enum class List {
    LeaveCandidates,   // not left (resting included), joined by the processing month
    Leavers,           // left, within the period when one is given
    RestCandidates,    // neither resting nor left, joined by the processing month
    Resting,           // resting now
    RestingToLeave,    // whose rest began within the period; the day column is the leave day, empty at first
    ReturnFromRest,    // resting now
    ReturnFromLeave,   // left
};

struct Search {
    QDate processing;          // the page's "현재 일자"
    QString name;              // typed prefix of the name
    SqlCondition division;     // on the column a.부별코드
    bool byPeriod = false;     // Leavers and RestingToLeave
    QDate from;
    QDate to;
};

struct Row {
    QString number;
    QString name;
    QString joinDate;
    QString day;        // leave or rest date, as the list shows it
    QString birthDate;
    QString sex;
    QString phone;
    QString reason;     // "코드) 사유" (") " without one); the reason's name on the return lists
    QString reasonCode;
    QString division;   // 부명, empty when the division is blank or gone
};

QList<Row> list(Session& session, List which, const Search& search);

// The reason lists: "코드) 사유" per reason, in the table's order.
QStringList reasonEntries(Session& session);
// The code of an entry is the text before ")", one or two characters.
QString reasonCode(const QString& entry);

struct Choice {
    QString number;
    QString reasonEntry;   // rows without a reason are left alone
};

// Each throws UserError naming the member whose date cannot be right (a leave
// or rest before his join date, a return before his leave or rest), or
// DbError; nothing is written in either case.
void confirmLeave(Session& session, const QDate& date, const QList<Choice>& choices);
void confirmRest(Session& session, const QDate& date, const QList<Choice>& choices);
// Resting members set as left; their last-leave columns are written too.
void confirmRestToLeave(Session& session, const QDate& date, const QList<Choice>& choices);
enum class ReturnFrom { Rest, Leave };
void confirmReturn(Session& session, const QDate& date, ReturnFrom from, const QStringList& numbers);

enum class Count { NotLeft, Left, Resting };
int count(Session& session, Count which);

// Removes the member row of a leaver for good; his records, logs and the
// tally stay, and his number is never given again while they do.
void deleteLeaver(Session& session, const QString& number);

}
