#pragma once
#include "common/SqlCondition.h"

#include <QDate>
#include <QString>

class Session;

// The examiners' score sheet ("심사채점표"): one Print line per active member
// with his grade, age and the terms of the month before the exam, and blank
// lines that fill the last page, so late entrants can be written in by hand.
namespace ScoreSheet {

inline const QString kTemplate = QStringLiteral("심사채점.rpt");
inline constexpr int kLinesPerPage = 35;

enum class Order { KyuFirst, PoomFirst };   // "유급자순", "유품자순"

struct Search {
    QDate examDate;
    Order order = Order::KyuFirst;
    SqlCondition division;     // on a.부별코드
    SqlCondition schoolYear;   // on a.학년
};

// Fills Print: 회원명, f01 입관일, f02 grade name, f03 absence term and f04
// point term (empty when 0), f05 "휴관" or the Korean age (empty without a
// birth date), A01-A06 the exam items, 발부일자 today, association the dojang
// name; when the last page is not whole, blank lines after them up to one
// line short of it (34 - n mod 35); the end row. Returns the number of members.
int fill(Session& session, const Search& search);

}
