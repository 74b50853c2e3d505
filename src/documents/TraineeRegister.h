#pragma once
#include "common/SqlCondition.h"

#include <QList>
#include <QString>
#include <QStringList>

class Session;

// The trainee register: members not left, chosen by division, school year
// and a grade or range of grades, printed as a list for an event.
namespace TraineeRegister {

// Both grade pick lists: an empty item, "전체", "1품" … "3품" after six
// blanks, then every grade as "code)  name".
QStringList gradeItems(Session& session);
// A grade item first (and a second one: the range between them); "1품" …
// "3품": grades of that name except the 단보 ones; empty or "전체": any.
SqlCondition gradeCondition(const QString& fromItem, const QString& toItem);

struct Trainee {
    QString number;
    QString division;
    QString name;
    QString grade;
    QString telephone;
    QString schoolYear;
};
// A member whose division or grade code has no row is listed all the same.
QList<Trainee> trainees(Session& session, const SqlCondition& division, const SqlCondition& schoolYear,
                        const SqlCondition& grade);

// What the register prints for the division choice: the text after ")",
// or the group word.
QString divisionCaption(const QString& divisionItem);
// Print: one row per trainee in list order, and the end row.
void fill(Session& session, const QList<Trainee>& trainees, const QString& divisionItem, const QString& eventTitle);
inline const QString kTemplate = QStringLiteral("report\\수련명부.rpt");
}
