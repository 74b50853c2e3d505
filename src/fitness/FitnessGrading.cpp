#include "fitness/FitnessGrading.h"

#include "common/KoreanAge.h"
#include "common/NumberFormat.h"

namespace FitnessGrading {

std::optional<double> obesityIndex(std::optional<double> height, std::optional<double> weight, bool male)
{
    if (!height || !weight)
        return std::nullopt;
    const double standard = (*height - (male ? 100.0 : 105.0)) * 0.9;
    // At or below the offset height there is no standard weight to compare
    // with; an empty index is honest where 0 or a negative figure would be
    // read as a (very) thin child.
    if (!(standard > 0.0))
        return std::nullopt;
    return NumberFormat::round(*weight / standard * 100.0, 1);
}

QString sexCode(const QString& sex)
{
    return sex.trimmed() == QStringLiteral("남") ? QStringLiteral("1") : QStringLiteral("0");
}

int gradingAge(const QString& birthDate, const QDate& testDate)
{
    bool ok = false;
    const int year = birthDate.left(4).toInt(&ok);
    if (!ok || year <= 0)
        return 0;
    return koreanAge(QDate(year, 1, 1), testDate);
}

Thresholds thresholds(double norm, double interval)
{
    const double step = NumberFormat::round(interval, 1);
    Thresholds result{};
    for (int k = 1; k <= kGrades; ++k)
        result[k - 1] = k == 6 ? norm : NumberFormat::round(norm + (6 - k) * step, 1);
    return result;
}

QString thresholdColumn(int grade)
{
    return QStringLiteral("%1등급").arg(grade);
}

QString firstTextColumn(int grade)
{
    return QStringLiteral("%1등급평가내용").arg(grade);
}

QString secondTextColumn(int grade)
{
    return QStringLiteral("%1%1등급평가내용").arg(grade);
}

QString label(int grade)
{
    return QStringLiteral("(%1등급)").arg(grade);
}

Thresholds rounded(const Thresholds& thresholds)
{
    Thresholds result{};
    for (int i = 0; i < kGrades; ++i)
        result[i] = NumberFormat::round(thresholds[i], 1);
    return result;
}

int gradeOfRounded(double v, const Thresholds& t)
{
    // The grade table has no direction column: a negative interval is how
    // an item where less is better (a run's time) is set up, so its
    // thresholds rise from grade 1 to grade 10. Comparing the negated values
    // turns them back into the usual order, and the fastest child gets
    // grade 1 rather than grade 10.
    const double sign = t[0] < t[kGrades - 1] ? -1.0 : 1.0;
    const auto atLeast = [&](int k) { return sign * v >= sign * t[k - 1]; };
    if (atLeast(1))
        return 1;
    if (sign * v <= sign * t[kGrades - 1])
        return kGrades;
    for (int k = 2; k < kGrades; ++k)
        if (atLeast(k))
            return k;
    return kGrades;
}

int gradeNumber(double value, const Thresholds& thresholds)
{
    return gradeOfRounded(NumberFormat::round(value, 1), rounded(thresholds));
}

Grade gradeOf(int number, const GradeRow& row)
{
    Grade result;
    result.number = number;
    result.label = label(number);
    result.firstText = row.firstTexts.value(number - 1);
    result.secondText = row.secondTexts.value(number - 1);
    return result;
}

Grade grade(std::optional<double> value, const std::optional<GradeRow>& row)
{
    if (!value || !row)
        return {};
    return gradeOf(gradeNumber(*value, row->thresholds), *row);
}

}
