#pragma once
#include "common/SqlCondition.h"
#include "members/ActiveTrainees.h"

#include <QDate>
#include <QList>
#include <QString>

class Session;

// The dojang's own grade certificates: the active trainees listed for them,
// and their issue, each certificate numbered on from `T_도장정보.급증발부`.
namespace GradeCertificates {

// "홍   길   동    ": five character places, three blanks after each of the
// first three and one after the fourth, so a shorter name keeps its blanks.
QString spacedName(const QString& name);
// "2001년  3월  5일 " for 2001-03-05; empty for a member without birth date.
QString birthText(const QString& birthDate);
QString examDateText(const QDate& date);   // "2009년 3월 5일 "

struct Ticked {
    QString name;
    QString grade;
    QString birthDate;
};
// Numbers one certificate per ticked trainee and fills Print for the
// template, together or not at all. Returns the numbers given.
QList<int> issue(Session& session, const QList<Ticked>& ticked, const QString& examNumber, const QDate& examDate);
QString certificateTemplate(bool formatted);   // "report\급증발부1.rpt" / "report\급증발부2.rpt"
}
