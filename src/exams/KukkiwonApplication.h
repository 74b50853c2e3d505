#pragma once
#include "exams/KukkiwonApplicants.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Session;

// The application for a Kukkiwon poom/dan exam ("심사신청서"): the printed
// form, one Print row per applicant, and the association's online
// application file, one 306-byte CP949 record per applicant. Both work on
// the applicant rows the inquiry page handed over, in their order.
namespace KukkiwonApplication {

inline const QString kTemplate = QStringLiteral("심사신청서.rpt");
inline constexpr int kRecordBytes = 306;

// What the form says of a grade name: the poom/dan held (F12) and the one
// applied for (F14, "" for a grade outside the table).
QString heldTitle(const QString& gradeName);
QString appliedTitle(const QString& gradeName);
// The two-byte grade codes of the online record, from the applicant row's
// grade name; "  " for an empty name or one outside the table.
QString heldCode(const QString& gradeName);
QString appliedCode(const QString& gradeName);
// "2009 년 03 월 05 일" of a "YYYY-MM-DD" text; "" without a date.
QString spelledDate(const QString& date);
// The online record's age class: "1" for a poom applicant of Korean age 14
// or less (no birth date counts as age 0), else "2".
QString ageClass(const QString& gradeName, const QString& birthDate, const QDate& today);
// The master's dan as two digits ("6단" -> "06"), "  " when the dojang's
// `단` does not end in "단"; nullopt when the part before "단" is not a
// number of at most two digits.
std::optional<QString> masterDan(const QString& dan);

// "미리 보기" / "  프 린 트": Print rows F01-F22 per applicant and the end row.
void fillPrint(Session& session, const QList<KukkiwonApplicants::Applicant>& applicants, const QDate& applicationDate,
               const QString& round);

// Why "온라인 접수" refuses before anything is written.
struct Refusal {
    enum class Field { Year, Round, None };
    Field field;
    QString message;
};
std::optional<Refusal> onlineRefusal(Session& session, const QString& year, const QString& round);
// "도장-관장-구-년도-회차.txt": each name part without blanks and without
// characters a file name cannot hold, cut to its bytes whole characters only.
QString onlineFileName(Session& session, const QString& year, const QString& round);
// The file's bytes: "심사접수", CR LF, the records joined by CR LF. Throws
// UserError on what onlineRefusal refuses.
QByteArray onlineFile(Session& session, const QList<KukkiwonApplicants::Applicant>& applicants, const QString& year,
                      const QString& round);
// Writes `심사접수/<name>` under the program folder whole (a temporary file
// put in place), replacing an older one; returns its path.
QString writeOnlineFile(Session& session, const QList<KukkiwonApplicants::Applicant>& applicants, const QString& year,
                        const QString& round);

}
