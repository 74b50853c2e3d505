#pragma once
#include "common/SqlCondition.h"
#include "members/ActiveTrainees.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Session;

// Completion certificates: the trainees listed for them, their issue with
// running numbers in `T_수료증지급`, and the inquiry over what was issued.
namespace CompletionCertificates {

QStringList storedLines(Session& session);               // 수료증내용1 … 5

struct Issue {
    QString memberNumber;
    QString name;
    QString remark;
    // The row's place in the whole listing, counting from 0, ticked or not:
    // its page keeps that place, so unticked rows leave gaps between pages.
    int listPosition = 0;
};
// Issues one certificate per entry, in order, numbered on from `수료증발부`:
// the rows, the last number, the five lines and the page rows of Print are
// written together or not at all. Returns the numbers given.
QList<int> issue(Session& session, const QList<Issue>& issues, const QStringList& lines, const QDate& today);
QString printedDate(const QDate& date);                  // "2009년3월5일"
QString certificateTemplate(bool formatted);             // "report\수료증1.rpt" / "report\수료증2.rpt"

// The inquiry screen: what was issued, by name prefix and optional dates.
struct Issued {
    int number = 0;
    QString name;
    QString date;
};
int issuedTotal(Session& session);
QList<Issued> issued(Session& session, const QString& namePrefix, const SqlCondition& dates);
void removeIssued(Session& session, int number);
}
