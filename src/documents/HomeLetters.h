#pragma once
#include <QString>

class Session;

// The stored home letters: the one row of T_가정통신문 keeps the last text
// written for each kind of letter, so the next notice starts from it.
namespace HomeLetters {

enum class Kind { Personal, Everyone, Exam, ExamApplication, FitnessEvaluation };

QString read(Session& session, Kind kind);            // empty when nothing is stored
void store(Session& session, Kind kind, const QString& text);   // creates the row when it is missing

}
