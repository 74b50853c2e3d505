#include "fitness/FitnessGrading.h"

#include "common/KoreanAge.h"
#include "common/NumberFormat.h"

namespace FitnessGrading {

std::optional<double> obesityIndex(std::optional<double> height, std::optional<double> weight, bool male)
{
    if (!height || !weight)
        return std::nullopt;
    const double standard = (*height - (male ? 100.0 : 105.0)) * 0.9;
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

int gradeNumber(double value, const Thresholds& thresholds)
{
    Thresholds t{};
    for (int i = 0; i < kGrades; ++i)
        t[i] = NumberFormat::round(thresholds[i], 1);
    const double v = NumberFormat::round(value, 1);
    // Where less is better the thresholds rise from grade 1 to grade 10;
    // comparing the negated values turns them back into the usual order.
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

Grade grade(std::optional<double> value, const std::optional<GradeRow>& row)
{
    if (!value || !row)
        return {};
    Grade result;
    result.number = gradeNumber(*value, row->thresholds);
    result.label = label(result.number);
    result.firstText = row->firstTexts.value(result.number - 1);
    result.secondText = row->secondTexts.value(result.number - 1);
    return result;
}

}
