#pragma once
#include <QDate>
#include <QString>
#include <QVariantHash>

class Session;

// The scoring result list of one dojang exam ("심사 결과"), printed from
// the stored rows of its date and number, so it prints the same whether the
// entry screen is still open or not.
namespace ExamResultPrint {

inline const QString kLayout = QStringLiteral("ScoringResultScreen");

// Fills Print with one line per result, in grade, division and name order:
// f01 running count, f02 name, f03 division, f04 previous grade, f05 new
// grade, f06-f11 the six scores, f12 attendance, f13 merit, f14 average,
// f15 the result word. Returns the values the page header prints: 승급일자,
// 심사명 and the item labels 항목1 … 항목6 (six CP949 bytes at most).
QVariantHash write(Session& session, const QDate& date, int examNumber);

}
