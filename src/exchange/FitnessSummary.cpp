/*
 * Reads and formats the fitness test data behind the fitness letter. Reader::preload uses at most
 * two queries: one fetches the latest twelve tests of each trainee, the other the oldest test of
 * those who may have more. read() turns the cached tests into a Summary and adds the peer averages
 * and a norm row, cached per age and sex. cells() turns one Measures into thirteen padded texts,
 * caching each formatted value by its bit pattern. preload is meant to run before read(), though
 * read() loads a missing trainee on its own.
 */
#include "exchange/FitnessSummary.h"

#include "common/Clock.h"
#include "common/Cp949.h"
#include "common/DateText.h"
#include "common/JsonList.h"
#include "common/NumberFormat.h"
#include "datastore/MemberBatch.h"
#include "datastore/Query.h"
#include "exchange/NoticeText.h"
#include "fitness/FitnessGrading.h"
#include "fitness/FitnessNorms.h"

#include <bit>

namespace FitnessSummary {
namespace {

// Lists the item codes in item order followed by 비만도: kCount+1 columns, whose order measuresOf
// relies on.
QString columns()
{
    QStringList names;
    for (int i = 0; i < FitnessItems::kCount; ++i)
        names << FitnessItems::code(i);
    return names.join(QStringLiteral(", ")) + QStringLiteral(", 비만도");
}

// The item columns and the obesity index, read by position from `first` on:
// tens of thousands of tests are read for one file.
FitnessItems::Measures measuresOf(const Query& query, int first)
{
    // Values are taken by column position, so `first` must point at the first item column. That is
    // 2 after 회원번호 and 측정일자, and 1 after 회원번호 alone.
    FitnessItems::Measures measures;
    for (int i = 0; i < FitnessItems::kCount; ++i)
        measures.values[i] = FitnessItems::storedValue(query.value(first + i));
    measures.obesity = FitnessItems::storedValue(query.value(first + FitnessItems::kCount));
    return measures;
}

constexpr int kCellBytes = 5;

// A value never measured counts 0 in the first, latest and change lines.
double orZero(const std::optional<double>& value)
{
    return value.value_or(0.0);
}

FitnessItems::Measures difference(const FitnessItems::Measures& last, const FitnessItems::Measures& first)
{
    FitnessItems::Measures change;
    for (int i = 0; i < FitnessItems::kCount; ++i)
        change.values[i] = orZero(last.values[i]) - orZero(first.values[i]);
    change.obesity = orZero(last.obesity) - orZero(first.obesity);
    return change;
}

}

QString itemHeadings(Session& session)
{
    QString heading;
    for (const FitnessItems::Item& item : FitnessItems::list(session))
        heading += NoticeText::pad(FitnessItems::heading(item.name, 4), 6);
    return heading + NoticeText::pad(QStringLiteral("비만"), 6);
}

Reader::Reader(Session& session) : session_(session), peers_(session) {}

void Reader::preload(const QList<QString>& asked)
{
    // A trainee listed twice is read once: his rows would come twice.
    QList<QString> memberNumbers = asked;
    memberNumbers.removeDuplicates();
    Query latest(session_, QStringLiteral("SELECT a.회원번호, a.측정일자, ") + columns() + QStringLiteral(" FROM ")
                               + MemberBatch::firstRowsOfEach(QStringLiteral("T_체력측정"), QStringLiteral("a"),
                                                              QStringLiteral("a.측정일자 DESC"), 12)
                               + QStringLiteral(" ORDER BY a.회원번호, a.측정일자 DESC"));
    latest.setText(MemberBatch::kParameter, JsonList::of(memberNumbers));
    latest.setForwardOnly(true);
    latest.open();
    // Every asked trainee gets an entry even without a test, so read() sees him as loaded and does
    // not query again. An entry loaded before is reset here, so its rows are not appended twice.
    for (const QString& number : memberNumbers)
        tests_[number] = Tests{};
    for (bool more = latest.first(); more; more = latest.next())
        tests_[latest.text(QStringLiteral("회원번호"))].latest
            << Test{latest.text(QStringLiteral("측정일자")), measuresOf(latest, 2)};
    // Only a trainee with twelve tests or more may have older ones.
    QList<QString> longer;
    for (const QString& number : memberNumbers) {
        Tests& tests = tests_[number];
        // With fewer than twelve tests, the oldest of the latest list is the oldest test of all,
        // so that trainee needs no second query.
        if (!tests.latest.isEmpty())
            tests.first = tests.latest.last().measures;
        // Exactly twelve rows means the limit may have cut older tests off, so only these trainees
        // go to the second query.
        if (tests.latest.size() == 12)
            longer << number;
    }
    if (longer.isEmpty())
        return;
    Query first(session_, QStringLiteral("SELECT a.회원번호, ") + columns() + QStringLiteral(" FROM ")
                              + MemberBatch::firstRowsOfEach(QStringLiteral("T_체력측정"), QStringLiteral("a"),
                                                             QStringLiteral("a.측정일자"), 1));
    first.setText(MemberBatch::kParameter, JsonList::of(longer));
    first.setForwardOnly(true);
    first.open();
    // This query orders each trainee's tests by 측정일자 ascending and keeps one row, so it replaces
    // the provisional first with the oldest test.
    for (bool more = first.first(); more; more = first.next())
        tests_[first.text(QStringLiteral("회원번호"))].first = measuresOf(first, 1);
}

Summary Reader::read(const QString& memberNumber, const QString& birthDate, const QString& sex)
{
    // A trainee who was not preloaded is read by a one-member preload, which costs two statements
    // at most.
    if (!tests_.contains(memberNumber))
        preload({memberNumber});
    const Tests& tests = tests_[memberNumber];
    Summary summary;
    summary.latest = tests.latest;
    summary.first = tests.first;
    if (!summary.latest.isEmpty()) {
        summary.last = summary.latest.first().measures;
        summary.latestDate = summary.latest.first().date;
    }
    // Without any test, both last and first are empty, so every value in change is 0.
    summary.change = difference(summary.last, summary.first);

    summary.peers = peers_.of(birthDate, sex);

    // The test date sets the grading age. Today is used when there is no test or when the stored
    // date does not parse.
    const QDate tested = summary.latestDate.isEmpty() ? Clock::today() : DateText::toDate(summary.latestDate);
    const int age = FitnessGrading::gradingAge(birthDate, tested.isValid() ? tested : Clock::today());
    const QString normKey = QString::number(age) + QLatin1Char('/') + FitnessGrading::sexCode(sex);
    auto norm = norms_.find(normKey);
    if (norm == norms_.end()) {
        const auto row = FitnessNorms::normRow(session_, age, FitnessGrading::sexCode(sex));
        // A missing norm row is cached as nullopt too, so the lookup for that age and sex is not
        // repeated.
        norm = norms_.insert(normKey, row ? std::optional(row->measures) : std::nullopt);
    }
    summary.norm = *norm;
    return summary;
}

QStringList Reader::cells(const FitnessItems::Measures& measures, const QString& missing)
{
    const QString missingCell = NoticeText::rpad(missing, kCellBytes);
    QStringList out;
    out.reserve(FitnessItems::kCount + 1);
    for (const auto& value : measures.values)
        out << (value ? cell(*value) : missingCell);
    out << (measures.obesity ? cell(*measures.obesity) : missingCell);
    return out;
}

const QString& Reader::cell(double value)
{
    // For example, 12.0 is formatted once as "12.0" right-aligned in 5 bytes, and every later call
    // for the same bits returns that cached text.
    const quint64 bits = std::bit_cast<quint64>(value);
    auto found = cells_.find(bits);
    if (found == cells_.end())
        found = cells_.insert(bits, NoticeText::rpad(NumberFormat::format(value, QStringLiteral("##0.0")), kCellBytes));
    return *found;
}

}
