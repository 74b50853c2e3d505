#pragma once
#include <QString>
#include <QStringList>

class Session;

// The trainee data file ("수련생자료"): for each ticked trainee his head
// block and every section of his records that has rows (suggestions, life
// notes, exams, training content, awards, absences, fees, badges, points,
// concentration, events and notices), at most the twelve latest rows each.
namespace TraineeDataFile {

// `ticked` are member numbers in list order. Returns the path written.
QString write(Session& session, const QStringList& ticked);

}
