#pragma once
#include "common/SqlCondition.h"

#include <QDate>
#include <QString>

class Query;

// What every list of the attendance screen is narrowed by: active members
// (neither resting nor left) of the chosen division whose name starts with
// the typed text. Statements name the member table `m`.
struct AbsenceFilter {
    SqlCondition division;   // on m.부별코드
    QString name;            // typed prefix; empty matches every name

    // " AND …" for the WHERE clause, with :namePrefix bound by bind().
    QString andClause() const;
    void bind(Query& query) const;
};

// A period is asked for only with both dates and in order; a reversed one
// would list every member as never absent.
void requirePeriod(const QDate& from, const QDate& to);
