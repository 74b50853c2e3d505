#pragma once
#include <QDateTime>
#include <QString>

// Putting a kept copy (written by the backup) back in place of the data
// file, done by the restore program while the main program is closed. The
// copy is checked whole before anything is touched; the file it replaces is
// kept beside it; the copy's pages are written into the data file through
// the engine, in one transaction of the data file, so a journal left beside
// the data file can never replay old pages over the restored ones.
// Every refusal throws FileFailure saying why in Korean, the engine's words
// apart, and changes nothing.
namespace DataRestore {

// What the user sees of a copy before confirming.
struct CopyFacts {
    QDateTime keptAt;   // when the copy was written
    int members = 0;
    int version = 0;
};

// Throws FileFailure unless `copy` is a whole, undamaged data file of this
// program (version 1 to the latest) holding its money and member tables.
CopyFacts check(const QString& copy);

// Replaces `dataFile` with `copy`; returns the path under which the replaced
// file was kept (Data/Quenmar2000-복구전-<yyyyMMdd-HHmmss>.db), or an empty
// text when there was no data file. Refused while a running program has the
// data file open (its InUseMark) or anything else holds it.
QString restore(const QString& copy, const QString& dataFile, const QDateTime& now);

}
