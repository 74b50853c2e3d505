#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// How one measured value of a child is judged: the obesity index from height
// and weight, the age and sex that pick the norm, the ten grade thresholds
// worked out from a norm value and an interval, and the grade a value earns.
// Plain calculations, no data file: the card, the printouts, the notice and
// transfer files all grade through these.
namespace FitnessGrading {

inline constexpr int kGrades = 10;
using Thresholds = std::array<double, kGrades>;   // grade 1 (best) first

// Standard weight (height - 100) x 0.9 for a boy, (height - 105) x 0.9
// otherwise; the index is weight / standard weight x 100 to one decimal
// (half away from zero). Empty without height or weight, or where the
// standard weight is 0 or less (100 cm or less for a boy, 105 cm otherwise).
std::optional<double> obesityIndex(std::optional<double> height, std::optional<double> weight, bool male);

// "1" for a boy ("남"), "0" for every other value: the key of the norm and
// grade tables.
QString sexCode(const QString& sex);
inline bool isMaleCode(const QString& code) { return code == QLatin1String("1"); }

// The Korean age in the year of `testDate`, from a stored birth date
// ("YYYY-MM-DD", only its year is read). 0 without a birth year: no grade.
int gradingAge(const QString& birthDate, const QDate& testDate);

// Grade k = norm + (6 - k) x interval, each to one decimal except grade 6,
// which is the norm as stored. A negative interval marks an item where less
// is better: grade 1 then has the smallest threshold.
Thresholds thresholds(double norm, double interval);

// The stored names of a grade's columns in T_체력등급표: "3등급",
// "3등급평가내용" and "33등급평가내용" for grade 3.
QString thresholdColumn(int grade);
QString firstTextColumn(int grade);
QString secondTextColumn(int grade);
QString label(int grade);                          // "(3등급)"

struct GradeRow {
    Thresholds thresholds{};
    QStringList firstTexts;    // kGrades entries, grade 1 first
    QStringList secondTexts;
};

struct Grade {
    int number = 0;            // 0: not graded
    QString label;             // "(k등급)", empty when not graded
    QString firstText;
    QString secondText;
    bool isGraded() const { return number > 0; }
};

// A value at a threshold earns that threshold's grade; value and thresholds
// are compared at one decimal. Thresholds rising from grade 1 to grade 10
// (a negative interval) are read the mirrored way. Without a value or a row
// there is no grade.
Grade grade(std::optional<double> value, const std::optional<GradeRow>& row);
int gradeNumber(double value, const Thresholds& thresholds);

}
