#pragma once
#include "common/SqlCondition.h"
#include "datastore/CodeLists.h"

class CachedTable;

#include <QList>
#include <QString>

class Session;

// A Kukkiwon poom/dan exam of a member: his row in `T_국기원승품` (one per
// member and Kukkiwon grade) and, once he holds a certificate number, the
// "국기원" promotion row of his exam history in `T_심사`. The batch entry
// screen and the inquiry's Kukkiwon page write them through here.
namespace KukkiwonExams {

QStringList memberNames(Session& session);      // of members not left, each once, by name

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
};

// The screen's working copy (a CachedTable) holds one row per listed
// member with the columns 회원번호, 회원명, 생년월일, 부별코드, 부명, 급품코드,
// 급품명, 선택 ("1" ticked, "0" not), 심사명, 심사일자, 원심사일자 (the exam
// date as loaded), 응심번호 and 단증번호.
// "입     력": every member not left (by name and division), by division and
// name, unticked, each carrying the exam being entered.
void loadProposal(CachedTable& table, Session& session, const QString& name, const SqlCondition& division,
                  const CodeLists::Item& grade, int examNumber, const QString& examDate);

struct Filter {
    QString name;
    SqlCondition division;     // on d.부별코드
    QString examDate;          // "" for any
    QString gradeCode;         // "" for any
    QString examNumber;        // "" for any
};
// "조     회": the stored rows, every one ticked.
void loadStored(CachedTable& table, Session& session, const Filter& filter);
// The ticked rows of the working copy, in list order.
QList<Entry> tickedEntries(const CachedTable& table);

// Writes the entries in one transaction, or none of them: the grade row
// (updated when the member has one for that grade), and for an entry with
// a certificate number its "국기원" history row, moved along when the exam
// date changed. A dojang exam of the same member and day is left alone.
void record(Session& session, const QList<Entry>& entries);
void remove(Session& session, const QString& memberNumber, const QString& gradeCode);
}
