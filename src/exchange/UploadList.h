#pragma once
#include "common/SqlCondition.h"

#include <QList>
#include <QString>
#include <QStringList>

class Session;

// The list of the three upload screens (trainee data, newsletter, text
// messages): the trainees with neither a leaving nor a rest date, by
// division and name.
namespace UploadList {

struct Row {
    QString memberNumber;
    QString name;
    QString division;        // 부명
    QString grade;           // 급품명
    QString joined;          // "" when none
    QString residentNumber;  // without "-"
    QString sex;
    QString birth;
    QString schoolYear;      // 학년, + "/" + 반 when a class is stored
    QString area;            // 지역명
    QString phone;
    QString email;
    QString mobile;
};

// `name` is contained anywhere in the name (wildcards taken literally); with
// a name given, trainees without a name are listed too. Ordered by division
// code, joining date and grade code.
QList<Row> look(Session& session, const SqlCondition& division, const QString& name);
int total(Session& session);               // "총 원 :": trainees without a leaving date
QStringList names(Session& session);       // the name drop-down, by name

}
