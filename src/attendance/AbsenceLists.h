#pragma once
#include "attendance/AbsenceFilter.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class Session;

// The read-only lists of the attendance screen: the absences of a period,
// the absence status by member, the perfect-attendance candidates, and
// what their printouts put into Print.
namespace AbsenceLists {

// The fee months of the reference date's year, before its month, that each
// member owes, each as two digits and a blank ("03 04 "); empty in January.
// `joined` holds each member's joining date by member number.
QHash<QString, QString> unpaidBefore(Session& session, const QDate& reference, const QHash<QString, QDate>& joined);

struct Absence {
    QString number;
    QString name;
    QString joinDate;
    QString division;
    QString phone;
    QString unpaid;     // as of the period's first day
    QString day;
    QString reason;
    QString remark;
    QString email;
    QString mobile;
};
// One row per absence of the period, by date, division code and name.
QList<Absence> absences(Session& session, const QDate& from, const QDate& to, const AbsenceFilter& filter);

struct Status {
    QString number;
    QString name;
    QString division;
    QString joinDate;
    QString phone;
    QString unpaid;     // as of the reference date
    QString days;       // the days of the month absent, "03 17 "
};
// Every member with exactly `days` absences in the period (none for 0), or,
// without a count, every member with at least one; by division name, name.
struct StatusSearch {
    QDate from;
    QDate to;
    QDate reference;
    std::optional<int> days;   // nullopt: "전체현황"
};
QList<Status> status(Session& session, const StatusSearch& search, const AbsenceFilter& filter);

struct Candidate {
    QString number;
    QString name;
    QString sex;
    QString birthDate;
    QString calendar;   // 양력음력
    QString joinDate;
    QString gradeCode;
    QString grade;
    QString division;
};
// Members joined by the period's first day without an absence in it; by
// division name, highest grade first.
QList<Candidate> candidates(Session& session, const QDate& from, const QDate& to, const AbsenceFilter& filter);

// Print for "일일결석.rpt" and "결석현황.rpt", with the end row.
void printAbsences(Session& session, const QList<Absence>& rows, const QString& dojang);
void printStatus(Session& session, const QList<Status>& rows, const QDate& from, const QDate& to, const QString& dojang);

}
