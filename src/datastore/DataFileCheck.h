#pragma once
#include <QString>

// What start-up finds out about the data file before the engine may write to
// it. A file that is not this program's data file, or not in a state to be
// used, is refused with a Korean message naming it, and is left exactly as it
// was: an empty dojang must never stand in for a lost or damaged file, and
// another program's file must not get our tables.
namespace DataFileCheck {
// Throws FileFailure when the folder of a file still to be made cannot be written.
void refuseUnwritableFolder(const QString& filePath);
// Throws FileFailure when the existing file is empty, damaged, another program's,
// of a newer version of this program, or read-only (the file or its folder).
// A file with the journal of an interrupted save beside it is judged as it
// will be once rolled back, and neither the file nor the journal changes.
void refuseUnusable(const QString& filePath);
// The part of that which reads the file only: empty, cut off, damaged,
// another program's or newer. Returns the file's version (user_version).
int refuseForeign(const QString& filePath);
}
