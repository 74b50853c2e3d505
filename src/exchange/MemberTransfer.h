#pragma once
#include "exchange/TransferFormat.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Session;

// Moving a trainee between dojangs: the leaving side writes his member
// transfer file into 퇴관자료/, the joining side enrols him from a file in
// 입관자료/. Carrying the file between the two is the users' affair.
namespace MemberTransfer {

struct Leaver {
    QString memberNumber;
    QString name;
    QString joinDate;       // empty when unknown
    QString division;       // the division's name
    QString residentNumber;
};

// Trainees who left, whose name begins with `namePrefix`, on `leaveDate`
// when it is valid; by division and name.
QList<Leaver> lookUp(Session& session, const QString& namePrefix, const QDate& leaveDate);

// 퇴관자료/<resident number without "-"><name>.txt
QString exportPath(const Leaver& leaver);
// Everything the dojang holds on the trainee, as the file's contents.
TransferFormat::Contents read(Session& session, const QString& memberNumber);
// Writes the trainee's file (replacing one of the same name); returns its path.
QString write(Session& session, const Leaver& leaver);

// The files waiting in 입관자료/ ("*.txt", any case), by name.
QStringList incomingFiles();
QString incomingPath(const QString& fileName);
// Reads and checks a waiting file whole: nothing when it holds nothing but
// blanks; a faulty file throws TransferFormat::Refused, an unreadable one
// UserError.
std::optional<TransferFormat::Contents> readIncoming(const QString& fileName);
// After the enrolment is saved: the file goes, so it is not enrolled twice.
// False when it could not be deleted.
bool removeIncoming(const QString& fileName);

struct Enrolled {
    QString memberNumber;
    QString name;
};
// The refusal of a file whose trainee this dojang holds already (the same
// file read twice): it names the member he is.
QString alreadyEnrolledMessage(const Enrolled& member);
// Enrols the trainee of a checked file as a new member joining today, with
// his records, the joining-motive log and the month's joining count, all in
// one transaction. The number is the month's next free one; a blank text is
// stored as '', a blank code as NULL. A trainee who
// is here already and has not left (same resident number; without one, the
// same name, birth date and first joining date) is refused with
// alreadyEnrolledMessage as UserError, and nothing is written.
Enrolled enrol(Session& session, const TransferFormat::Contents& contents, const QDate& today);

}
