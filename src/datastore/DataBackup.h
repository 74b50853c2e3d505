#pragma once
#include <QString>

class Session;

// A copy of the data file taken while the program keeps it open: the
// engine's online backup copies the committed state page by page (waiting
// out another copy of the program that is saving), the copy is checked
// whole with the engine's integrity check, and only then replaces `target`.
// A failure leaves `target` as it was and throws DbError. A save still open
// in this session is refused: its rows are not yet the data.
namespace DataBackup {
void copyTo(Session& session, const QString& target);
}
