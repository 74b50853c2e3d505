/*
 * Reads and writes the children's fitness tests in T_체력측정, joined to the member table and the
 * division table. `lookUp` and `proposal` build their SQL through `lookUpQuery` and
 * `proposalQuery` and turn each result row into a `Row` with `readRow`. `loadLookUp` and
 * `loadProposal` send the same queries into a `CachedTable`, and `rowAt` rebuilds a `Row` from
 * that table by the same column names, so both select lists must keep those names. `save` upserts
 * each row inside one transaction after working out the obesity index again. `history` and
 * `trainees` are separate queries: one item's values over time, and a list of names.
 */
#include "fitness/FitnessTests.h"

#include "common/DateText.h"
#include "datastore/CachedTable.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "datastore/TableColumns.h"
#include "fitness/FitnessGrading.h"

namespace FitnessTests {
namespace {

using FitnessItems::kCount;

// Lists each item code and then 비만도, each with the prefix. "m." gives "m.<code>, …, m.비만도" for the
// selects, and an empty prefix gives bare names for the INSERT, whose VALUES list follows the same
// order.
QString valueColumns(const QString& alias)
{
    QStringList columns;
    for (int i = 0; i < kCount; ++i)
        columns << alias + FitnessItems::code(i);
    columns << alias + QStringLiteral("비만도");
    return columns.join(QStringLiteral(", "));
}

// The division table is left-joined, so a member whose code has no division row still comes back,
// with an empty 부명 instead of NULL.
const QString kMemberColumns = QStringLiteral("a.회원번호, a.회원명, a.부별코드, COALESCE(b.부명, '') AS 부명, a.성별");
const QString kActive = QStringLiteral("a.퇴관일 IS NULL AND a.휴관일 IS NULL");

// The column names read here must match the aliases in both query builders; the proposal supplies
// 측정일자 as a bound parameter.
Row readRow(const Query& query)
{
    Row row;
    row.number = query.text(QStringLiteral("회원번호"));
    row.name = query.text(QStringLiteral("회원명"));
    row.divisionCode = query.text(QStringLiteral("부별코드"));
    row.divisionName = query.text(QStringLiteral("부명"));
    row.date = DateText::display(query.value(QStringLiteral("측정일자")));
    row.sex = query.text(QStringLiteral("성별"));
    for (int i = 0; i < kCount; ++i)
        row.measures.values[i] = FitnessItems::storedValue(query.value(FitnessItems::code(i)));
    row.measures.obesity = FitnessItems::storedValue(query.value(QStringLiteral("비만도")));
    return row;
}

// Opens the query and walks it with first/next; an empty result gives an empty list.
QList<Row> readRows(Query& query)
{
    query.open();
    QList<Row> rows;
    for (bool more = query.first(); more; more = query.next())
        rows << readRow(query);
    return rows;
}

void lookUpQuery(Query& query, const SqlCondition& division, const QDate& from, const QDate& to)
{
    query.setSql(QStringLiteral("SELECT %1, m.측정일자, %2").arg(kMemberColumns, valueColumns(QStringLiteral("m."))));
    query.add(QStringLiteral("FROM T_체력측정 m JOIN T_회원 a ON a.회원번호 = m.회원번호"));
    query.add(QStringLiteral(" LEFT JOIN T_부별코드 b ON b.부별코드 = a.부별코드"));
    // BETWEEN includes both ends, so tests on `from` and on `to` are listed; the division's clause
    // follows the active-member filter.
    query.add(QStringLiteral("WHERE m.측정일자 BETWEEN :시작일 AND :종료일 AND ") + kActive + division.andClause());
    // The member number comes last in the sort, to break ties between trainees with the same name.
    query.add(QStringLiteral("ORDER BY m.측정일자, a.부별코드, a.회원명, a.회원번호"));
    query.setDate(QStringLiteral("시작일"), from).setDate(QStringLiteral("종료일"), to).bind(division);
}

// A trainee never tested comes with empty cells rather than a made-up
// 100 cm / 100 kg row: such a placeholder, once stored, would pass for a real
// test on the card, the graph, the grading and the notice files.
void proposalQuery(Query& query, const SqlCondition& division, const QDate& date)
{
    // The entry date is selected as a parameter, so every row carries `date` rather than the day
    // of the test its values come from.
    query.setSql(QStringLiteral("SELECT %1, :측정일자 AS 측정일자, %2").arg(kMemberColumns, valueColumns(QStringLiteral("m."))));
    query.add(QStringLiteral("FROM T_회원 a LEFT JOIN T_부별코드 b ON b.부별코드 = a.부별코드"));
    // The subquery picks the trainee's latest test on or before the date. With no such test, the
    // join matches nothing and every m. column is NULL.
    query.add(QStringLiteral(" LEFT JOIN T_체력측정 m ON m.회원번호 = a.회원번호 AND m.측정일자 ="));
    query.add(QStringLiteral("  (SELECT MAX(l.측정일자) FROM T_체력측정 l WHERE l.회원번호 = a.회원번호 AND l.측정일자 <= :측정일자)"));
    // Only trainees who had joined by the entry date are proposed.
    query.add(QStringLiteral("WHERE ") + kActive + QStringLiteral(" AND a.입관일 <= :측정일자") + division.andClause());
    query.add(QStringLiteral("ORDER BY a.부별코드, a.회원명, a.회원번호"));
    query.setDate(QStringLiteral("측정일자"), date).bind(division);
}

}

QList<Row> lookUp(Session& session, const SqlCondition& division, const QDate& from, const QDate& to)
{
    Query query(session);
    lookUpQuery(query, division, from, to);
    return readRows(query);
}

QList<Row> proposal(Session& session, const SqlCondition& division, const QDate& date)
{
    Query query(session);
    proposalQuery(query, division, date);
    return readRows(query);
}

void loadLookUp(CachedTable& table, Session& session, const SqlCondition& division, const QDate& from, const QDate& to)
{
    Query query(session);
    lookUpQuery(query, division, from, to);
    table.load(query);
}

void loadProposal(CachedTable& table, Session& session, const SqlCondition& division, const QDate& date)
{
    Query query(session);
    proposalQuery(query, division, date);
    table.load(query);
}

// Reads the same columns as `readRow`, but from one row of a loaded table instead of from an open
// query.
Row rowAt(const CachedTable& table, int row)
{
    Row result;
    result.number = table.value(row, QStringLiteral("회원번호")).toString();
    result.name = table.value(row, QStringLiteral("회원명")).toString();
    result.divisionCode = table.value(row, QStringLiteral("부별코드")).toString();
    result.divisionName = table.value(row, QStringLiteral("부명")).toString();
    result.date = DateText::display(table.value(row, QStringLiteral("측정일자")));
    result.sex = table.value(row, QStringLiteral("성별")).toString();
    for (int i = 0; i < kCount; ++i)
        result.measures.values[i] = FitnessItems::storedValue(table.value(row, FitnessItems::code(i)));
    result.measures.obesity = FitnessItems::storedValue(table.value(row, QStringLiteral("비만도")));
    return result;
}

std::optional<double> obesityOf(const Row& row)
{
    // Items 0 and 1 are passed as height and weight. Only a sex that reads exactly "남" after
    // trimming counts as male; any other text counts as female.
    return FitnessGrading::obesityIndex(row.measures.values[0], row.measures.values[1], row.sex.trimmed() == QStringLiteral("남"));
}

void save(Session& session, const QList<Row>& rows)
{
    // The parameter and update lists are built once, so the one statement is rebound for each row.
    QStringList params;
    QStringList updates;
    for (int i = 0; i < kCount; ++i) {
        params << QLatin1Char(':') + FitnessItems::code(i);
        updates << FitnessItems::code(i) + QStringLiteral(" = excluded.") + FitnessItems::code(i);
    }
    Query upsert(session, QStringLiteral("INSERT INTO T_체력측정 (회원번호, 측정일자, %1)").arg(valueColumns(QString())));
    upsert.add(QStringLiteral("VALUES (:회원번호, :측정일자, %1, :비만도)").arg(params.join(QStringLiteral(", "))));
    // ON CONFLICT on (회원번호, 측정일자) needs a unique key on that pair; on a match the test's values
    // are replaced by the new ones.
    upsert.add(QStringLiteral("ON CONFLICT (회원번호, 측정일자) DO UPDATE SET %1, 비만도 = excluded.비만도").arg(updates.join(QStringLiteral(", "))));
    Transaction transaction(session);
    for (const Row& row : rows) {
        // The obesity index is always worked out again from the typed height, weight and sex; any
        // obesity value the row already carried is ignored.
        const std::optional<double> obesity = obesityOf(row);
        FitnessItems::Measures measures = row.measures;
        measures.obesity = obesity;
        // Nothing typed for a trainee is no test taken: no row is stored.
        if (!measures.hasValue())
            continue;
        // The date is bound as the row's text, "YYYY-MM-DD", the same form the queries compare
        // against.
        upsert.setText(QStringLiteral("회원번호"), row.number).setText(QStringLiteral("측정일자"), row.date);
        for (int i = 0; i < kCount; ++i)
            upsert.setValue(FitnessItems::code(i), FitnessItems::storable(measures.values[i]));
        upsert.setValue(QStringLiteral("비만도"), FitnessItems::storable(obesity));
        upsert.exec();
    }
    transaction.commit();
}

QList<Point> history(Session& session, const QString& number, const QString& itemCode, const SqlCondition& division)
{
    // An unknown item code returns nothing before any SQL runs. The column name is checked against
    // the table because it is pasted into the SQL text, not bound.
    if (FitnessItems::index(itemCode) < 0)
        return {};
    const QString column = TableColumns::checkedColumn(session, QStringLiteral("T_체력측정"), itemCode);
    Query query(session, QStringLiteral("SELECT m.측정일자, m.%1 AS 값").arg(column));
    query.add(QStringLiteral("FROM T_체력측정 m JOIN T_회원 a ON a.회원번호 = m.회원번호"));
    query.add(QStringLiteral("WHERE m.회원번호 = :회원번호 AND m.%1 IS NOT NULL").arg(column) + division.andClause());
    query.add(QStringLiteral("ORDER BY m.측정일자"));
    query.setText(QStringLiteral("회원번호"), number).bind(division);
    query.open();
    QList<Point> points;
    for (bool more = query.first(); more; more = query.next()) {
        const QDate day = DateText::toDate(query.text(QStringLiteral("측정일자")));
        // Rows whose stored date text does not parse are skipped, not plotted.
        if (day.isValid())
            points.append({day, query.number(QStringLiteral("값"))});
    }
    return points;
}

QList<Trainee> trainees(Session& session, const SqlCondition& division)
{
    Query query(session, QStringLiteral("SELECT a.회원번호, a.회원명 FROM T_회원 a"));
    // No active-member filter applies here; with an empty condition, every member is listed.
    if (!division.isEmpty())
        query.add(QStringLiteral("WHERE ") + division.sql);
    query.add(QStringLiteral("ORDER BY a.회원명, a.회원번호"));
    query.bind(division);
    query.open();
    QList<Trainee> list;
    for (bool more = query.first(); more; more = query.next())
        list.append({query.text(QStringLiteral("회원번호")), query.text(QStringLiteral("회원명"))});
    return list;
}

}
