#pragma once
#include <QString>

#include <functional>

class QWidget;
class Session;

// The menu's "자료보관" (a copy of the data file where the user chooses) and
// "자료복구" (the program ends and the restore program takes over).
namespace DataActions {
void backup(QWidget* window, Session& session);
void restore(QWidget* window, Session& session);

inline const QString kRestoreProgram = QStringLiteral("quenmar-restore");

// Tests answer the save dialog and start no program; empty hooks restore the
// dialog and the real start.
using SavePathChooser = std::function<QString(QWidget* parent, const QString& proposed)>;
using ProgramStarter = std::function<bool(const QString& program)>;
void setSavePathChooser(SavePathChooser chooser);
void setProgramStarter(ProgramStarter starter);
}
