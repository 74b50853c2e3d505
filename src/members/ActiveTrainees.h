#pragma once
#include "common/SqlCondition.h"

#include <QList>
#include <QString>

class Session;

// The trainees a printing screen lists: members neither left nor resting,
// with their grade and division names (a code without its row still lists
// the member), within a division condition on a.부별코드, only those of
// `name` when one is given.
namespace ActiveTrainees {

struct Trainee {
    QString number;
    QString name;
    QString birthDate;
    QString grade;
    QString division;
    QString schoolYear;
    QString schoolClass;
};

enum class Order { ByName, ByDivisionAndGrade };

QList<Trainee> list(Session& session, const SqlCondition& division, const QString& name, Order order);
int total(Session& session);   // "총 원": members not left

}
