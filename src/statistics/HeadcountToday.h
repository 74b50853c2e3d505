#pragma once
#include <QList>
#include <QString>

class Session;

// Today's headcount: trainees who have not left, by division, grade and
// school year (every code row, 0 when nobody is in it), by sex, and the
// seven dojang totals that the headcount page and the central report share.
namespace HeadcountToday {
struct Group {
    QString name;
    int count = 0;
    bool operator==(const Group&) const = default;
};

struct Totals {
    int everJoined = 0;   // rows of the joining log
    int male = 0;
    int female = 0;
    int resting = 0;      // 휴관일 set
    int left = 0;         // 퇴관일 set
    int returned = 0;     // ever came back from rest or from leaving
    int active = 0;       // 퇴관일 NULL
};

struct Blocks {
    QList<Group> divisions;
    QList<Group> grades;
    QList<Group> schoolYears;
    Totals totals;
};

Blocks read(Session& session);
Totals totals(Session& session);
int active(Session& session);   // the header's "총 원"
int everJoined(Session& session);   // rows of the joining log: the enrolment form's "총 입관원"
// Trainees neither resting nor left: where the monthly headcount stands today.
int training(Session& session);
}
