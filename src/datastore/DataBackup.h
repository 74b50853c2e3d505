#pragma once
#include <QString>

class Session;
struct sqlite3;

// A copy of the data file taken while the program keeps it open: the
// engine's online backup copies the committed state page by page (waiting
// out another copy of the program that is saving), the copy is checked
// whole with the engine's integrity check, and only then replaces `target`.
// A failure leaves `target` as it was and throws DbError. A save still open
// in this session is refused: its rows are not yet the data.
namespace DataBackup {
void copyTo(Session& session, const QString& target);
// The steps of a copy, for copies between files no session holds: every
// page of `source` written into `copy` (in one write transaction of `copy`,
// so a journal of `copy` is dealt with first), and the engine's integrity
// check of `copy`. Failures throw DbError naming `target`.
void copyPages(sqlite3* source, sqlite3* copy, const QString& target);
void verify(sqlite3* copy, const QString& target);
}
