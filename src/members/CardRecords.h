#pragma once
#include "datastore/RecordRules.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include <memory>

class CachedTable;
class Session;

// The personal card's record tabs whose rows are one dated text each per
// member: requests, behaviour notes and exam-evaluation notices. They are
// read by date and written by the keys they were read with, so a changed
// date still finds its row.
namespace CardRecords {

enum class Notes { Requests, LifeRecords, Notices };

struct NoteTable {
    QString table;
    QString dateColumn;
    QString textColumn;
    RecordRules::MemberSequence sequence;
};
const NoteTable& noteTable(Notes kind);

std::unique_ptr<CachedTable> notesTable(Session& session, Notes kind);
void readNotes(Session& session, CachedTable& rows, Notes kind, const QString& memberNumber);
// The ready-made phrases of behaviour notes and notices (none for requests).
QStringList phrases(Session& session, Notes kind);

// Awards: "내 역" is an entry of the award list, code + ")  " + name; the
// code before its ")" is stored with it ("" when there is none).
std::unique_ptr<CachedTable> awardsTable(Session& session);
void readAwards(Session& session, CachedTable& rows, const QString& memberNumber);
QStringList awardEntries(Session& session);

// Merit and penalty points of one month ("yyyymm"), by date, with the
// points of their item (not written); an entry of the item list gives the code.
std::unique_ptr<CachedTable> pointsTable(Session& session);
void readPoints(Session& session, CachedTable& rows, const QString& memberNumber, const QString& month);
QStringList pointEntries(Session& session);
int pointsOfEntry(Session& session, const QString& entry);   // 0 for no such item

// The point tab's summary for a year: each month's sum (none when the month
// has no points), and the heading "년 : " + all points of all years +
// "  누적 : " + the year's sum.
struct PointSummary {
    std::array<std::optional<qint64>, 12> months;
    QString heading;
};
PointSummary pointSummary(Session& session, const QString& memberNumber, int year);

// Concentration tests, latest first; the card only shows them.
void readConcentration(Session& session, CachedTable& rows, const QString& memberNumber);
// Their score columns: visual, auditory and combined, each own, same age, same period, all.
const QStringList& concentrationColumns();

// A new row's running number: the member's greatest + 1, over his stored
// rows and the rows of this edit, so a removed or unshown row never lends
// its number twice.
int nextSequence(Session& session, RecordRules::MemberSequence table, const QString& memberNumber, const CachedTable& rows);

// The first row (new or changed) whose date is blank, -1 when none: a row
// is never stored without its date.
int rowWithoutDate(const CachedTable& rows, const QString& dateColumn);

}
