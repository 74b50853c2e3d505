#pragma once
#include <QList>
#include <QString>

// Reading the rows of many members with one statement instead of one
// statement per member: the asked member numbers travel as one bound JSON
// array (":회원번호들", made by JsonList::of), read with json_each as the table `k` whose `value`
// is the number, however many there are.
namespace MemberBatch {

inline const QString kParameter = QStringLiteral("회원번호들");

// The FROM clause that gives, for each asked member, his first `limit` rows
// of `table` (as `alias`) in `order` (written with `alias.`), e.g. his twelve
// latest absences: "json_each(:회원번호들) k JOIN T_결석 a ON a.rowid IN
// (… WHERE a.회원번호 = k.value ORDER BY a.결석일자 DESC LIMIT 12)". Each
// member costs one index seek; a statement over it orders by
// `alias.회원번호, order` to read every member's rows together and in order.
// `order` must leave no ties among one member's rows, or which rows are
// kept would be the engine's choice.
QString firstRowsOfEach(const QString& table, const QString& alias, const QString& order, int limit);

}
