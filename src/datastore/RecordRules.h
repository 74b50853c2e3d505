#pragma once
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

class Session;

// The rules that the record screens share, each kept once: running numbers,
// the dojang's next exam number, the zero exam date of dojang exams, the
// latest certificate number, the next badge and the notice of the month.
namespace RecordRules {

// Tables whose running number is the member's greatest + 1 (1 for the first).
// Counting rows instead would hand out a number still in use once a row
// other than the last has been deleted.
enum class MemberSequence { Points, LifeNotes, Requests, ExamNotices, Events, Awards };
int nextMemberSequence(Session& session, MemberSequence table, const QString& memberNumber);
// The card numbers a new point after the last one of the month it shows,
// taken in date order ("yyyymm").
int nextPointSequenceInMonth(Session& session, const QString& memberNumber, const QString& month);

// Tables whose new code or number is the greatest of the whole table + 1,
// whatever order the rows were written in.
enum class TableCounter { Consultations, LifeNotePhrases, ExamNoticePhrases, ExamRemarks, ResultNotices };
int nextTableNumber(Session& session, TableCounter table);

// The dojang's own exams are counted as integers over the "체육관" rows
// ("10" above "9"); Kukkiwon rows never raise the count. The latest is 0
// before the first exam.
int latestExamNumber(Session& session);
int nextExamNumber(Session& session);

// `상장발부` is the number the next award certificate prints. A certificate
// shows it; once one went to paper, the number after the printed one is
// stored, inside the caller's transaction that records the award.
int awardCertificateNumber(Session& session);
void advanceAwardCertificate(Session& session, int printedNumber);

// Dojang exam rows store the zero date as their exam date and show it empty;
// writing a row back keeps the zero date when the field is still empty.
inline const QString kZeroDate = QStringLiteral("1899-12-30");
QVariant examDateToStore(const QString& shown, const QVariant& loaded);

// The certificate number of the member's latest Kukkiwon exam that has one.
QString latestCertificateNumber(Session& session, const QString& memberNumber);

// The member's next badge code, or "" once he holds the last badge.
QString nextBadge(Session& session, const QString& memberNumber);

// Of the member's exam notices dated in the month of `day`, the text of the
// one with the greatest running number ("" when there is none).
QString noticeOfMonth(Session& session, const QString& memberNumber, const QDate& day);
// The same for many members with one statement: number -> text, "" for a
// member without a notice that month.
QHash<QString, QString> noticesOfMonth(Session& session, const QList<QString>& memberNumbers, const QDate& day);

}
