#pragma once
#include <QString>

class Session;
struct sqlite3;

// A copy of the data file taken while the program keeps it open: the
// engine's online backup copies the committed state page by page (waiting
// out another copy of the program that is saving), the copy is checked
// whole with the engine's integrity check, and only then replaces `target`.
// A failure leaves `target` as it was and throws FileFailure. A save still open
// in this session is refused: its rows are not yet the data.
// The copy is written beside `target` as `target` + ".part" until it is
// whole; a copy cut off there (the program killed, the power gone) is removed
// by the next copy into that folder and at the next start.
namespace DataBackup {
void copyTo(Session& session, const QString& target);
// Removes the half-written copies left in `folder` by copies that were cut
// off; one another copy of the program is still writing stays. Never throws.
void removeLeftovers(const QString& folder);
// The steps of a copy, for copies between files no session holds: every
// page of `source` written into `copy` (in one write transaction of `copy`,
// so a journal of `copy` is dealt with first), and the engine's integrity
// check of `copy`. Failures throw FileFailure naming `target`.
void copyPages(sqlite3* source, sqlite3* copy, const QString& target);
void verify(sqlite3* copy, const QString& target);
}
