#pragma once
#include <QDate>
#include <QHash>
#include <QString>

class Session;

// The two terms an exam average takes from the calendar month before the
// exam (January's exam looks at December of the year before): minus the
// member's absences, and the points of his merit and penalty records, each
// worth what its item in T_벌점항목 is worth (an unknown item counts 0).
namespace ExamTerms {

struct Terms {
    int attendance = 0;
    int merit = 0;
};

struct Range {
    QString first;   // "YYYY-MM-DD"
    QString last;
};
Range monthBefore(const QDate& day);

// Every member with an absence or a point in the month before `day`;
// anyone else has zero terms.
QHash<QString, Terms> monthBeforeOf(Session& session, const QDate& day);
Terms ofMember(Session& session, const QString& memberNumber, const QDate& day);

}
