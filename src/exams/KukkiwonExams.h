#pragma once
#include "common/SqlCondition.h"
#include "members/CodeLists.h"

#include <QList>
#include <QString>

class Session;

// A Kukkiwon poom/dan exam of a member: his row in `T_국기원승품` (one per
// member and Kukkiwon grade) and, once he holds a certificate number, the
// "국기원" promotion row of his exam history in `T_심사`. The batch entry
// screen and the inquiry's Kukkiwon page write them through here.
namespace KukkiwonExams {

// The Kukkiwon grades: grade names ending in "단보" or "단", by code.
QList<CodeLists::Item> danGrades(Session& session);

struct Entry {
    QString memberNumber;
    QString gradeCode;
    QString divisionCode;
    QString name;
    QString birthDate;
    int examNumber = 0;
    QString examDate;              // "YYYY-MM-DD"
    QString examineeNumber;
    QString certificateNumber;
    QString loadedExamDate;        // the exam date the stored row had; "" for a new exam
    QString divisionName;          // shown only
    QString gradeName;             // shown only
};

// "입     력": every member not left (by the name prefix and division), by
// division and name, each carrying the exam being entered.
QList<Entry> proposal(Session& session, const QString& name, const SqlCondition& division, const CodeLists::Item& grade,
                      int examNumber, const QString& examDate);

struct Filter {
    QString name;
    SqlCondition division;     // on d.부별코드
    QString examDate;          // "" for any
    QString gradeCode;         // "" for any
    QString examNumber;        // "" for any
};
// "조     회": the stored rows.
QList<Entry> stored(Session& session, const Filter& filter);

// Writes the entries in one transaction, or none of them: the grade row
// (updated when the member has one for that grade), and for an entry with
// a certificate number its "국기원" history row, moved along when the exam
// date changed. A dojang exam of the same member and day is left alone.
void record(Session& session, const QList<Entry>& entries);
void remove(Session& session, const QString& memberNumber, const QString& gradeCode);
}
