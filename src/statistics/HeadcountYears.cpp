/*
 * Turns the yearly movement table into the rows of two sheets. Tally loads each year's twelve
 * monthly counts of joinings, returns, rests and leavings. changeSheet lays one year out as
 * 14-cell rows and rebuilds its headcount month by month from today's live count. comparison sets
 * three consecutive years side by side, with per-month and three-year averages, and the column
 * functions give the headers whose widths those rows follow.
 */
#include "statistics/HeadcountYears.h"

#include "common/NumberFormat.h"
#include "datastore/Query.h"

#include <numeric>

namespace HeadcountYears {
namespace {

const QString kAverageMask = QStringLiteral("##0.#");

int sum(const Months& months)
{
    return std::accumulate(months.begin(), months.end(), 0);
}

QString number(int value)
{
    return QString::number(value);
}

// A whole average reads "1", not the mask's "1.".
QString average(double total, int parts)
{
    // Only 12 and 3 are passed as parts. With one decimal kept, 17 over 12 gives "1.4".
    QString text = NumberFormat::format(total / parts, kAverageMask);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QStringList row(const QString& caption, const Months& months, bool withAverage = true)
{
    QStringList cells{caption};
    for (int value : months)
        cells << number(value);
    // A caption, twelve month cells and one last cell make every row 14 cells, the width of
    // changeSheet's blank rows.
    cells << (withAverage ? average(sum(months), 12) : QString());
    return cells;
}

Months monthly(int (Year::*of)(int) const, const Year& year)
{
    Months result{};
    for (int m = 1; m <= 12; ++m)
        result[m - 1] = (year.*of)(m);
    return result;
}

}

int Year::change(int month) const
{
    const int i = month - 1;
    // change subtracts rests and growth does not: joined 5, returned 1, rested 2 and left 1 give a
    // change of 3 and a growth of 5.
    return joined[i] + returned[i] - rested[i] - left[i];
}

int Year::growth(int month) const
{
    const int i = month - 1;
    return joined[i] + returned[i] - left[i];
}

Tally::Tally(Session& session)
{
    Query query(session, QStringLiteral("SELECT * FROM T_인원현황"));
    query.open();
    for (bool more = query.first(); more; more = query.next()) {
        Year year;
        year.recorded = true;
        for (int m = 1; m <= 12; ++m) {
            const QString mm = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
            year.joined[m - 1] = int(query.integer(QStringLiteral("입관") + mm));
            year.returned[m - 1] = int(query.integer(QStringLiteral("복관") + mm));
            year.rested[m - 1] = int(query.integer(QStringLiteral("휴관") + mm));
            year.left[m - 1] = int(query.integer(QStringLiteral("퇴관") + mm));
        }
        // A year with no row later reads as a default Year, whose recorded flag is not set.
        years_.insert(int(query.integer(QStringLiteral("년도"))), year);
    }
}

Year Tally::year(int year) const
{
    return years_.value(year);
}

int Tally::grownUpTo(int year) const
{
    int total = 0;
    // Relies on years_ iterating in ascending year order and stops at the first later year; the
    // result is the net growth of every recorded year up to and including year.
    for (auto it = years_.begin(); it != years_.end() && it.key() <= year; ++it)
        total += sum(monthly(&Year::growth, it.value()));
    return total;
}

Months headcount(const Tally& tally, int year, const QDate& today, int trainingToday)
{
    // Months are flattened to y*12+(m-1) so that a walk can cross year ends, and changeAt turns k
    // back into a year and a month. Take today in March 2024: January reads trainingToday minus
    // the changes of February and March, March reads trainingToday, and May adds April's and
    // May's.
    const auto index = [](int y, int m) { return y * 12 + (m - 1); };
    const auto changeAt = [&tally](int k) { return tally.year(k / 12).change(k % 12 + 1); };
    const int anchor = index(today.year(), today.month());
    Months result{};
    for (int m = 1; m <= 12; ++m) {
        const int k = index(year, m);
        int value = trainingToday;
        for (int j = k + 1; j <= anchor; ++j)
            value -= changeAt(j);
        for (int j = anchor + 1; j <= k; ++j)
            value += changeAt(j);
        result[m - 1] = value;
    }
    return result;
}

QList<QStringList> changeSheet(const Tally& tally, int year, const QDate& today, int trainingToday)
{
    const Year counts = tally.year(year);
    const QStringList empty(14);
    return {row(QStringLiteral("   입   관"), counts.joined),
            row(QStringLiteral("   복   관"), counts.returned),
            row(QStringLiteral("   휴   관"), counts.rested),
            row(QStringLiteral("   퇴   관"), counts.left),
            empty,
            row(QStringLiteral("   증   감"), monthly(&Year::change, counts)),
            empty,
            empty,
            row(QStringLiteral("   현재원"), headcount(tally, year, today, trainingToday), false)};
}

Comparison comparison(const Tally& tally, int year)
{
    const std::array<int, 3> shown{year - 2, year - 1, year};
    std::array<Year, 3> years;
    for (int i = 0; i < 3; ++i)
        years[i] = tally.year(shown[i]);
    Comparison result;
    for (int y : shown)
        result.yearCaptions << QString::number(y) + QStringLiteral("       총원:  ") + number(tally.grownUpTo(y));

    using Field = Months Year::*;
    const std::array<Field, 4> fields{&Year::joined, &Year::returned, &Year::rested, &Year::left};
    for (int m = 1; m <= 12; ++m) {
        // Each year gives six cells (four counts, its growth and an empty spacer), as
        // comparisonColumns has six headers per year. The last five cells average each column over
        // three years, dividing by 3 even for a year with no row.
        QStringList cells{QStringLiteral("%1 월").arg(m, 3)};   // "  3 월", " 10 월"
        std::array<double, 5> threeYears{};
        for (const Year& y : years) {
            for (int f = 0; f < 4; ++f) {
                cells << number((y.*fields[f])[m - 1]);
                threeYears[f] += (y.*fields[f])[m - 1];
            }
            cells << number(y.growth(m)) << QString();
            threeYears[4] += y.growth(m);
        }
        for (double total : threeYears)
            cells << average(total, 3);
        result.rows << cells;
    }
    result.rows << QStringList(comparisonColumns().size());

    QStringList averages{QStringLiteral(" 평 균")};
    std::array<double, 4> threeYears{};
    for (const Year& y : years) {
        for (int f = 0; f < 4; ++f) {
            const double perMonth = sum(y.*fields[f]) / 12.0;
            // A year with no row shows 0 here, but its zeros still enter the three-year average.
            averages << (y.recorded ? NumberFormat::format(perMonth, QStringLiteral("##0.0")) : QStringLiteral("0"));
            threeYears[f] += perMonth;
        }
        averages << QString() << QString();
    }
    for (double total : threeYears)
        averages << average(total, 3);
    averages << QString();
    result.rows << averages;

    // The year totals come only from the shown year, which is the last of the three.
    const Year& current = years[2];
    for (Field f : fields)
        result.yearTotals << NumberFormat::format(double(sum(current.*f)), QStringLiteral("#,##0"));
    return result;
}

QStringList changeColumns()
{
    QStringList columns;
    for (int m = 1; m <= 12; ++m)
        columns << QStringLiteral("%1월").arg(m);
    return columns << QStringLiteral("평균");
}

QStringList comparisonColumns()
{
    QStringList columns{QStringLiteral("항목")};
    for (int i = 0; i < 3; ++i)
        columns << QStringLiteral("입 ") << QStringLiteral("복 ") << QStringLiteral("휴 ") << QStringLiteral("퇴 ")
                << QStringLiteral("증 ") << QString();
    return columns << QStringLiteral("입관") << QStringLiteral("복관") << QStringLiteral("휴관") << QStringLiteral("퇴관")
                   << QStringLiteral("증감");
}

}
