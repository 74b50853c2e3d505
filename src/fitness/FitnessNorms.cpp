/*
 * Reads and writes the norm values by age and sex code (T_문체부), the grade rows with ten thresholds
 * and twenty texts (T_체력등급표) and the single row of intervals (T_비교기준값). confirm checks intervals
 * and ages, then in one transaction replaces one sex's norm rows, upserts thresholds for every
 * item of each row and replaces the intervals; saveTexts upserts only texts. GradeTable holds
 * every grade row in a hash for grading many trainees, and peerAverage and PeerAverages average
 * each trainee's latest test by birth year and sex.
 */
#include "fitness/FitnessNorms.h"

#include "common/NumberFormat.h"
#include "datastore/CachedTable.h"
#include "datastore/Query.h"
#include "datastore/Session.h"

#include <QSet>

#include <cmath>

namespace FitnessNorms {
namespace {

using FitnessGrading::kGrades;
using FitnessItems::kCount;

// Column names below are the program's own (item codes, grade columns), never
// text from data; the grade columns start with a digit and are quoted.
QString quoted(const QString& column)
{
    return QLatin1Char('"') + column + QLatin1Char('"');
}

// With the prefix ":" the same call gives the named parameters, so "A01, …, A12" and ":A01, …,
// :A12" line up one to one in an INSERT.
QString itemColumns(const QString& prefix = QString())
{
    QStringList columns;
    for (int i = 0; i < kCount; ++i)
        columns << prefix + FitnessItems::code(i);
    return columns.join(QStringLiteral(", "));
}

QStringList thresholdColumns()
{
    QStringList columns;
    for (int k = 1; k <= kGrades; ++k)
        columns << quoted(FitnessGrading::thresholdColumn(k));
    return columns;
}

// All ten first texts come before all ten second texts; saveTexts binds t0 to t19 in this order,
// so both must keep it.
QStringList textColumns()
{
    QStringList columns;
    for (int k = 1; k <= kGrades; ++k)
        columns << quoted(FitnessGrading::firstTextColumn(k));
    for (int k = 1; k <= kGrades; ++k)
        columns << quoted(FitnessGrading::secondTextColumn(k));
    return columns;
}

QString gradeRowSelect()
{
    return QStringLiteral("SELECT 연령, 체력측정항목코드, 구분, %1, %2 FROM T_체력등급표")
        .arg(thresholdColumns().join(QStringLiteral(", ")), textColumns().join(QStringLiteral(", ")));
}

// Thresholds never worked out (a norm value left empty) leave the row ungraded.
std::optional<FitnessGrading::GradeRow> readGradeRow(const Query& query)
{
    FitnessGrading::GradeRow row;
    for (int k = 1; k <= kGrades; ++k) {
        const auto threshold = FitnessItems::storedValue(query.value(FitnessGrading::thresholdColumn(k)));
        // One missing threshold is enough to drop the whole row, its texts included.
        if (!threshold)
            return std::nullopt;
        row.thresholds[k - 1] = *threshold;
        row.firstTexts << query.text(FitnessGrading::firstTextColumn(k));
        row.secondTexts << query.text(FitnessGrading::secondTextColumn(k));
    }
    return row;
}

NormRow readNormRow(const Query& query)
{
    NormRow row;
    row.age = int(query.integer(QStringLiteral("연령")));
    row.sexCode = query.text(QStringLiteral("구분"));
    for (int i = 0; i < kCount; ++i)
        row.measures.values[i] = FitnessItems::storedValue(query.value(FitnessItems::code(i)));
    // A13 is taken as stored, not worked out again from height and weight.
    row.measures.obesity = FitnessItems::storedValue(query.value(QStringLiteral("A13")));
    return row;
}

QString normSelect()
{
    return QStringLiteral("SELECT 연령, 구분, %1, A13 FROM T_문체부").arg(itemColumns());
}

// Each of the twelve texts, trimmed, must be a finite number; the first that is not throws Refused
// naming its box, with row -1. Values are kept to one decimal, so "2.37" becomes 2.4; zero and
// negative values pass, a negative one marking an item where less is better.
std::array<double, kCount> checkedIntervals(const QStringList& texts)
{
    std::array<double, kCount> result{};
    for (int i = 0; i < kCount; ++i) {
        const QString text = texts.value(i).trimmed();
        if (text.isEmpty())
            throw Refused(QStringLiteral("기준값을 입력하세요."), i, -1);
        bool ok = false;
        const double value = text.toDouble(&ok);
        // isfinite turns away any infinity or NaN that gets through the conversion.
        if (!ok || !std::isfinite(value))
            throw Refused(QStringLiteral("기준값은 숫자로 입력하세요."), i, -1);
        result[i] = NumberFormat::round(value, 1);
    }
    return result;
}

// Ages must lie in 1 to 150 and appear once; the first row breaking either throws Refused naming
// that row, with box -1. Both checks run before confirm opens its transaction.
void checkAges(const QList<NormRow>& rows)
{
    QSet<int> seen;
    for (int r = 0; r < rows.size(); ++r) {
        const int age = rows[r].age;
        if (age <= 0 || age > 150)
            throw Refused(QStringLiteral("연령을 입력하세요."), -1, r);
        if (seen.contains(age))
            throw Refused(QStringLiteral("%1세 줄이 두 번 있습니다.").arg(age), -1, r);
        seen.insert(age);
    }
}

void writeNormRows(Session& session, const QString& sexCode, const QList<NormRow>& rows)
{
    // Removing every row of the sex first is what drops ages left out of the grid; grade rows of
    // such ages in T_체력등급표 are not removed here.
    Query remove(session, QStringLiteral("DELETE FROM T_문체부 WHERE 구분 = :구분"));
    remove.setText(QStringLiteral("구분"), sexCode).exec();
    // One prepared insert serves every row; each pass binds every parameter again.
    Query insert(session, QStringLiteral("INSERT INTO T_문체부 (연령, 구분, %1, A13) VALUES (:연령, :구분, %2, :A13)")
                              .arg(itemColumns(), itemColumns(QStringLiteral(":"))));
    const bool male = FitnessGrading::isMaleCode(sexCode);
    for (const NormRow& row : rows) {
        insert.setInt(QStringLiteral("연령"), row.age).setText(QStringLiteral("구분"), sexCode);
        for (int i = 0; i < kCount; ++i)
            insert.setValue(FitnessItems::code(i), FitnessItems::storable(row.measures.values[i]));
        // The index is worked out from A01 as height and A02 as weight, whatever A13 the row
        // holds: a boy's norm of 150 and 45 gives (150 - 100) x 0.9 = 45 and an index of 100.0.
        insert.setValue(QStringLiteral("A13"),
                        FitnessItems::storable(FitnessGrading::obesityIndex(row.measures.values[0], row.measures.values[1], male)));
        insert.exec();
    }
}

// Only the threshold columns are written, and on an existing key only they are updated, so the
// evaluation texts stay; a key not yet there gets thresholds alone.
void writeThresholds(Session& session, const QString& sexCode, const QList<NormRow>& rows,
                     const std::array<double, kCount>& steps)
{
    const QStringList columns = thresholdColumns();
    QStringList params;
    QStringList updates;
    for (int k = 1; k <= kGrades; ++k) {
        params << QStringLiteral(":g%1").arg(k);
        updates << columns[k - 1] + QStringLiteral(" = excluded.") + columns[k - 1];
    }
    Query upsert(session, QStringLiteral("INSERT INTO T_체력등급표 (연령, 체력측정항목코드, 구분, %1) VALUES (:연령, :항목, :구분, %2)")
                              .arg(columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    upsert.add(QStringLiteral("ON CONFLICT (연령, 체력측정항목코드, 구분) DO UPDATE SET ") + updates.join(QStringLiteral(", ")));
    for (const NormRow& row : rows) {
        for (int i = 0; i < kCount; ++i) {
            upsert.setInt(QStringLiteral("연령"), row.age)
                .setText(QStringLiteral("항목"), FitnessItems::code(i))
                .setText(QStringLiteral("구분"), sexCode);
            const std::optional<double> norm = row.measures.values[i];
            // A norm of 30 with step 2 gives grade 1 = 30 + 5 x 2 = 40, grade 6 = 30 and grade 10
            // = 30 - 4 x 2 = 22. With an empty norm all ten are bound NULL, so readGradeRow later
            // yields no row and that item is not graded at that age.
            const FitnessGrading::Thresholds values = FitnessGrading::thresholds(norm.value_or(0.0), steps[i]);
            for (int k = 1; k <= kGrades; ++k)
                upsert.setValue(QStringLiteral("g%1").arg(k), norm ? QVariant(values[k - 1]) : QVariant());
            upsert.exec();
        }
    }
}

void writeIntervals(Session& session, const std::array<double, kCount>& steps)
{
    // The table holds a single row: it is emptied, then the twelve intervals go in as one row.
    Query(session, QStringLiteral("DELETE FROM T_비교기준값")).exec();
    Query insert(session, QStringLiteral("INSERT INTO T_비교기준값 (%1) VALUES (%2)").arg(itemColumns(), itemColumns(QStringLiteral(":"))));
    for (int i = 0; i < kCount; ++i)
        insert.setDouble(FitnessItems::code(i), steps[i]);
    insert.exec();
}

}

std::optional<NormRow> normRow(Session& session, int age, const QString& sexCode)
{
    Query query(session, normSelect() + QStringLiteral(" WHERE 연령 = :연령 AND 구분 = :구분"));
    query.setInt(QStringLiteral("연령"), age).setText(QStringLiteral("구분"), sexCode);
    query.open();
    if (!query.first())
        return std::nullopt;
    return readNormRow(query);
}

void loadNorms(CachedTable& table, Session& session, const QString& sexCode)
{
    Query query(session, normSelect() + QStringLiteral(" WHERE 구분 = :구분 ORDER BY 연령"));
    query.setText(QStringLiteral("구분"), sexCode);
    table.load(query);
}

NormRow normRowAt(const CachedTable& table, int row)
{
    NormRow result;
    result.age = table.value(row, QStringLiteral("연령")).toInt();
    result.sexCode = table.value(row, QStringLiteral("구분")).toString();
    for (int i = 0; i < kCount; ++i)
        result.measures.values[i] = FitnessItems::storedValue(table.value(row, FitnessItems::code(i)));
    result.measures.obesity = FitnessItems::storedValue(table.value(row, QStringLiteral("A13")));
    return result;
}

QList<NormRow> normRows(Session& session, const QString& sexCode)
{
    Query query(session, normSelect() + QStringLiteral(" WHERE 구분 = :구분 ORDER BY 연령"));
    query.setText(QStringLiteral("구분"), sexCode);
    query.open();
    QList<NormRow> rows;
    for (bool more = query.first(); more; more = query.next())
        rows << readNormRow(query);
    return rows;
}

std::optional<std::array<double, kCount>> intervals(Session& session)
{
    Query query(session, QStringLiteral("SELECT %1 FROM T_비교기준값 LIMIT 1").arg(itemColumns()));
    query.open();
    // Only the first row is read; no row at all means no interval was ever confirmed.
    if (!query.first())
        return std::nullopt;
    std::array<double, kCount> result{};
    for (int i = 0; i < kCount; ++i)
        result[i] = query.number(FitnessItems::code(i));
    return result;
}

void confirm(Session& session, const QString& sexCode, const QList<NormRow>& rows, const QStringList& intervalTexts)
{
    // The checks come before the Transaction object, so a Refused throw leaves the database
    // untouched; the three writes then share one commit.
    const std::array<double, kCount> steps = checkedIntervals(intervalTexts);
    checkAges(rows);
    Transaction transaction(session);
    writeNormRows(session, sexCode, rows);
    writeThresholds(session, sexCode, rows, steps);
    writeIntervals(session, steps);
    transaction.commit();
}

std::optional<FitnessGrading::GradeRow> gradeRow(Session& session, int age, const QString& itemCode, const QString& sexCode)
{
    Query query(session, gradeRowSelect() + QStringLiteral(" WHERE 연령 = :연령 AND 체력측정항목코드 = :항목 AND 구분 = :구분"));
    query.setInt(QStringLiteral("연령"), age).setText(QStringLiteral("항목"), itemCode).setText(QStringLiteral("구분"), sexCode);
    query.open();
    if (!query.first())
        return std::nullopt;
    return readGradeRow(query);
}

GradeTexts gradeTexts(Session& session, int age, const QString& itemCode, const QString& sexCode)
{
    Query query(session, gradeRowSelect() + QStringLiteral(" WHERE 연령 = :연령 AND 체력측정항목코드 = :항목 AND 구분 = :구분"));
    query.setInt(QStringLiteral("연령"), age).setText(QStringLiteral("항목"), itemCode).setText(QStringLiteral("구분"), sexCode);
    query.open();
    GradeTexts texts;
    const bool found = query.first();
    // Both lists always get ten entries, empty ones when no row matched, so the screen can fill
    // every grade box.
    for (int k = 1; k <= kGrades; ++k) {
        texts.firstTexts << (found ? query.text(FitnessGrading::firstTextColumn(k)) : QString());
        texts.secondTexts << (found ? query.text(FitnessGrading::secondTextColumn(k)) : QString());
    }
    if (found)
        if (const auto row = readGradeRow(query))
            texts.thresholds = row->thresholds;
    return texts;
}

QList<int> gradedAges(Session& session, const QString& itemCode, const QString& sexCode)
{
    Query query(session, QStringLiteral("SELECT DISTINCT 연령 FROM T_체력등급표 WHERE 체력측정항목코드 = :항목 AND 구분 = :구분 ORDER BY 연령"));
    query.setText(QStringLiteral("항목"), itemCode).setText(QStringLiteral("구분"), sexCode);
    query.open();
    QList<int> ages;
    for (bool more = query.first(); more; more = query.next())
        ages << int(query.integer(QStringLiteral("연령")));
    return ages;
}

void saveTexts(Session& session, int age, const QString& itemCode, const QString& sexCode, const QStringList& firstTexts,
               const QStringList& secondTexts)
{
    const QStringList columns = textColumns();
    QStringList params;
    QStringList updates;
    // Parameters t0 to t9 take the first texts and t10 to t19 the second, in textColumns order.
    for (int c = 0; c < columns.size(); ++c) {
        params << QStringLiteral(":t%1").arg(c);
        updates << columns[c] + QStringLiteral(" = excluded.") + columns[c];
    }
    Query upsert(session, QStringLiteral("INSERT INTO T_체력등급표 (연령, 체력측정항목코드, 구분, %1) VALUES (:연령, :항목, :구분, %2)")
                              .arg(columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    upsert.add(QStringLiteral("ON CONFLICT (연령, 체력측정항목코드, 구분) DO UPDATE SET ") + updates.join(QStringLiteral(", ")));
    upsert.setInt(QStringLiteral("연령"), age).setText(QStringLiteral("항목"), itemCode).setText(QStringLiteral("구분"), sexCode);
    for (int k = 0; k < kGrades; ++k) {
        // Texts are trimmed; a list shorter than ten binds an empty text for the missing grades.
        upsert.setText(QStringLiteral("t%1").arg(k), firstTexts.value(k).trimmed());
        upsert.setText(QStringLiteral("t%1").arg(k + kGrades), secondTexts.value(k).trimmed());
    }
    Transaction transaction(session);
    upsert.exec();
    transaction.commit();
}

int GradeTable::key(int age, int itemIndex, bool male)
{
    // Distinct for every age, item 0 to 11 and sex: age 10, item 2, boy gives (10 x 12 + 2) x 2 +
    // 1 = 245, and the slots of one age never reach those of the next.
    return (age * kCount + itemIndex) * 2 + (male ? 1 : 0);
}

GradeTable GradeTable::load(Session& session)
{
    Query query(session, gradeRowSelect());
    query.setForwardOnly(true);
    query.open();
    GradeTable table;
    for (bool more = query.first(); more; more = query.next()) {
        const int item = FitnessItems::index(query.text(QStringLiteral("체력측정항목코드")));
        auto row = readGradeRow(query);
        // Codes outside A01 to A12 and rows with any missing threshold are left out, so such an
        // item is ungraded at that age.
        if (item < 0 || !row)
            continue;
        // Thresholds are taken to one decimal once here, so grade compares against them with
        // gradeOfRounded without rounding again; a later row with the same key replaces the
        // earlier.
        row->thresholds = FitnessGrading::rounded(row->thresholds);
        table.rows_.insert(key(int(query.integer(QStringLiteral("연령"))), item,
                               FitnessGrading::isMaleCode(query.text(QStringLiteral("구분")))),
                           *row);
    }
    return table;
}

std::optional<FitnessGrading::GradeRow> GradeTable::row(int age, const QString& itemCode, const QString& sexCode) const
{
    const int item = FitnessItems::index(itemCode);
    const auto found = rows_.constFind(key(age, item, FitnessGrading::isMaleCode(sexCode)));
    // The item test matters: an unknown code gives index -1, whose key equals that of item 11 one
    // year younger, as key(10, -1, boy) = 239 = key(9, 11, boy).
    if (item < 0 || found == rows_.constEnd())
        return std::nullopt;
    return *found;
}

FitnessGrading::Grade GradeTable::grade(const QString& birthDate, const QString& sex, const QDate& testDate,
                                        const QString& itemCode, std::optional<double> value) const
{
    const int age = FitnessGrading::gradingAge(birthDate, testDate);
    const int item = FitnessItems::index(itemCode);
    // Without a birth year the age is 0, so a missing year, an unknown code or an empty value
    // gives an ungraded result.
    if (age <= 0 || item < 0 || !value)
        return {};
    // Sex is compared as text with "남" here, so a sex that is neither reads the girl rows.
    const auto found = rows_.constFind(key(age, item, sex.trimmed() == QStringLiteral("남")));
    if (found == rows_.constEnd())
        return {};
    // The value is rounded like the thresholds at load, so this matches gradeNumber: 39.96 becomes
    // 40.0 and, against thresholds 40 down to 22, earns grade 1.
    return FitnessGrading::gradeOf(FitnessGrading::gradeOfRounded(NumberFormat::round(*value, 1), found->thresholds), *found);
}

namespace {

// The averages over every trainee's latest test; `keys` are more columns
// before them, `condition` more conditions and `grouping` the GROUP BY.
QString peerAverageSql(const QString& keys, const QString& condition, const QString& grouping)
{
    QStringList averages;
    for (int i = 0; i < kCount; ++i)
        averages << QStringLiteral("AVG(m.%1) AS %1").arg(FitnessItems::code(i));
    // The subquery keeps each trainee's tests on their latest date, all of them if several share
    // it; AVG skips NULL, so a column averages only the values held and is NULL, read back as
    // empty, where none is.
    return QStringLiteral("SELECT %1%2, AVG(m.비만도) AS 비만도\n").arg(keys, averages.join(QStringLiteral(", ")))
           + QStringLiteral("FROM T_회원 a JOIN T_체력측정 m ON m.회원번호 = a.회원번호\n"
                            "WHERE m.측정일자 = (SELECT MAX(l.측정일자) FROM T_체력측정 l WHERE l.회원번호 = a.회원번호)")
           + condition + QLatin1Char('\n') + grouping;
}

FitnessItems::Measures averagesOf(const Query& query)
{
    FitnessItems::Measures average;
    for (int i = 0; i < kCount; ++i)
        average.values[i] = FitnessItems::storedValue(query.value(FitnessItems::code(i)));
    average.obesity = FitnessItems::storedValue(query.value(QStringLiteral("비만도")));
    return average;
}

bool isBoyOrGirl(const QString& trimmedSex)
{
    return trimmedSex == QStringLiteral("남") || trimmedSex == QStringLiteral("여");
}

QHash<QString, FitnessItems::Measures> groupedAverages(Session& session, bool bySex)
{
    // The birth year is the first four characters of 생년월일 as text, the same key PeerAverages::of
    // builds from birthDate.
    const QString year = QStringLiteral("substr(a.생년월일, 1, 4)");
    Query query(session, bySex ? peerAverageSql(year + QStringLiteral(" AS 년도, a.성별 AS 성별, "),
                                                QStringLiteral(" AND a.성별 IN ('남', '여')"),
                                                QStringLiteral("GROUP BY ") + year + QStringLiteral(", a.성별"))
                               : peerAverageSql(year + QStringLiteral(" AS 년도, "), QString(), QStringLiteral("GROUP BY ") + year));
    query.setForwardOnly(true);
    query.open();
    QHash<QString, FitnessItems::Measures> averages;
    for (bool more = query.first(); more; more = query.next()) {
        QString key = query.text(QStringLiteral("년도"));
        if (bySex)
            key += QLatin1Char('/') + query.text(QStringLiteral("성별"));
        averages.insert(key, averagesOf(query));
    }
    return averages;
}

}

FitnessItems::Measures peerAverage(Session& session, const QString& birthDate, const QString& sex)
{
    const QString year = birthDate.left(4);
    // A birth date shorter than four characters gives empty measures without a query.
    if (year.size() < 4)
        return {};
    const QString trimmedSex = sex.trimmed();
    // For a sex other than 남 or 여 the sex condition is left out, so every trainee of the year is
    // averaged.
    const bool bySex = isBoyOrGirl(trimmedSex);
    Query query(session, peerAverageSql(QString(),
                                        QStringLiteral(" AND substr(a.생년월일, 1, 4) = :년도")
                                            + (bySex ? QStringLiteral(" AND a.성별 = :성별") : QString()),
                                        QString()));
    if (bySex)
        query.setText(QStringLiteral("성별"), trimmedSex);
    query.setText(QStringLiteral("년도"), year);
    query.open();
    // An aggregate without GROUP BY returns one row even when no trainee matches; its NULL columns
    // then read as empty.
    return query.first() ? averagesOf(query) : FitnessItems::Measures{};
}

FitnessItems::Measures PeerAverages::of(const QString& birthDate, const QString& sex)
{
    const QString year = birthDate.left(4);
    if (year.size() < 4)
        return {};
    const QString trimmedSex = sex.trimmed();
    if (isBoyOrGirl(trimmedSex)) {
        // Each grouped query runs at most once per object, at the first request that needs it.
        if (!bySex_)
            bySex_ = groupedAverages(session_, true);
        // A year or sex with no tests is not in the hash, and value returns Measures with every
        // entry empty.
        return bySex_->value(year + QLatin1Char('/') + trimmedSex);
    }
    if (!byYear_)
        byYear_ = groupedAverages(session_, false);
    return byYear_->value(year);
}

}
