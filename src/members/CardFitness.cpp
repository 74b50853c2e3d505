/*
 * Serves the fitness tab with a generic card table over T_체력측정, keyed by member and test date,
 * plus helpers for a row's obesity index and for finding a day's row. lines() compares the
 * member's earliest and latest tests and, when his birth year is readable, adds his peers' average
 * and the national norm row. Test values move as optional numbers throughout, so a missing value
 * stays absent in every difference.
 */
#include "members/CardFitness.h"

#include "datastore/CachedTable.h"
#include "datastore/Query.h"
#include "fitness/FitnessGrading.h"
#include "fitness/FitnessNorms.h"
#include "members/CardRows.h"

namespace CardFitness {
namespace {
// Every fitness item code in FitnessItems order, followed by 비만도; both the tab's columns and the
// test query use this list.
QStringList valueColumns()
{
    QStringList columns;
    for (int i = 0; i < FitnessItems::kCount; ++i)
        columns << FitnessItems::code(i);
    return columns << QStringLiteral("비만도");
}

FitnessItems::Measures measuresOf(const Query& query)
{
    FitnessItems::Measures measures;
    for (int i = 0; i < FitnessItems::kCount; ++i)
        measures.values[i] = FitnessItems::storedValue(query.value(FitnessItems::code(i)));
    measures.obesity = FitnessItems::storedValue(query.value(QStringLiteral("비만도")));
    return measures;
}

// A change exists only when both ends have a value; otherwise the item stays blank.
std::optional<double> difference(const std::optional<double>& latest, const std::optional<double>& earliest)
{
    return latest && earliest ? std::optional<double>(*latest - *earliest) : std::nullopt;
}

const CardRows::Tab& testsTab()
{
    static const CardRows::Tab tab{.table = QStringLiteral("T_체력측정"),
                                   .columns = QStringList{QStringLiteral("회원번호"), QStringLiteral("측정일자")} + valueColumns(),
                                   .keys = {QStringLiteral("회원번호"), QStringLiteral("측정일자")},
                                   .order = {QStringLiteral("측정일자 DESC")}};
    return tab;
}

bool hasBirthYear(const QString& birthDate)
{
    bool ok = false;
    // Example: "2001-05-03" gives 2001 and passes; "" or "abcd" fails, because left(4) must be
    // four characters that parse to a positive number.
    return birthDate.left(4).size() == 4 && birthDate.left(4).toInt(&ok) > 0 && ok;
}
}

std::unique_ptr<CachedTable> table(Session& session)
{
    return CardRows::table(session, testsTab());
}

void read(Session& session, CachedTable& rows, const QString& memberNumber)
{
    CardRows::read(session, rows, testsTab(), memberNumber);
}

QVariant obesityOfRow(const CachedTable& rows, int row, const QString& sex)
{
    const std::optional<double> index =
        FitnessGrading::obesityIndex(FitnessItems::storedValue(rows.value(row, QStringLiteral("A01"))),
                                     FitnessItems::storedValue(rows.value(row, QStringLiteral("A02"))),
                                     FitnessGrading::isMaleCode(FitnessGrading::sexCode(sex)));
    // The NULL is typed as Double rather than an invalid QVariant, so the cell keeps a numeric
    // type.
    return index ? QVariant(*index) : QVariant(QMetaType(QMetaType::Double));
}

int rowOfDay(const CachedTable& rows, const QString& day)
{
    // Dates are matched as exact text.
    for (int row = 0; row < rows.rowCount(); ++row)
        if (rows.value(row, QStringLiteral("측정일자")).toString() == day)
            return row;
    return -1;
}

Lines lines(Session& session, const QString& memberNumber, const QString& birthDate, const QString& sex, const QDate& today)
{
    Lines result;
    // The earliest and the latest test in one read; a single test is both.
    Query tests(session);
    tests.add(QStringLiteral("SELECT 측정일자, %1 FROM T_체력측정 WHERE 회원번호 = :회원번호").arg(valueColumns().join(QStringLiteral(", "))));
    // MIN and MAX joined by UNION collapse to one date when he has a single test, so one row comes
    // back and serves as both.
    tests.add(QStringLiteral(" AND 측정일자 IN (SELECT MIN(측정일자) FROM T_체력측정 WHERE 회원번호 = :회원번호"));
    tests.add(QStringLiteral("  UNION SELECT MAX(측정일자) FROM T_체력측정 WHERE 회원번호 = :회원번호)"));
    tests.add(QStringLiteral("ORDER BY 측정일자"));
    tests.setText(QStringLiteral("회원번호"), memberNumber);
    tests.open();
    if (tests.first()) {
        result.earliestDate = tests.text(QStringLiteral("측정일자"));
        result.earliest = measuresOf(tests);
        FitnessItems::Measures latest = result.earliest;
        // Rows are ordered by date, so the last row read is the latest test.
        while (tests.next())
            latest = measuresOf(tests);
        for (int i = 0; i < FitnessItems::kCount; ++i)
            result.change.values[i] = difference(latest.values[i], result.earliest.values[i]);
        result.change.obesity = difference(latest.obesity, result.earliest.obesity);
    }
    // Without a readable birth year the peer and norm lines keep their defaults, and only his own
    // lines are filled.
    if (!hasBirthYear(birthDate))
        return result;
    result.dojang = FitnessNorms::peerAverage(session, birthDate, sex);
    const int age = FitnessGrading::gradingAge(birthDate, today);
    // The norm is looked up by grading age at today and by sex code; reference keeps its default
    // when no row matches.
    if (const auto norm = FitnessNorms::normRow(session, age, FitnessGrading::sexCode(sex)))
        result.reference = norm->measures;
    return result;
}

}
