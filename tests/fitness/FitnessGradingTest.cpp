/*
 * Tests the pure grading functions used by the fitness screens. They cover the obesity index from
 * height, weight and sex, the sex code and the age a test is graded at, and the ten thresholds
 * built from a norm and an interval. They also cover picking a grade number, label and texts from
 * a GradeRow. rowOf builds a GradeRow whose texts carry their grade number, so a test can see
 * which grade's texts were chosen.
 */
#include "fitness/FitnessGrading.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

using namespace FitnessGrading;

// expected is nullopt where no index should be produced.
struct ObesityCase {
    const char* name;
    std::optional<double> height;
    std::optional<double> weight;
    bool male;
    std::optional<double> expected;
};

TEST(FitnessObesity, StandardWeightByHeightAndSex)
{
    // At 150 cm and 45 kg a boy scores 100.0 and a girl 111.1. Boys get no standard weight at 100
    // cm or less and girls at 105 cm or less. Results are taken to one decimal, rounding half away
    // from zero.
    const ObesityCase cases[] = {
        {"boy 150/45", 150.0, 45.0, true, 100.0},
        {"girl 150/45", 150.0, 45.0, false, 111.1},
        {"boy at 100 cm has no standard weight", 100.0, 20.0, true, std::nullopt},
        {"boy below 100 cm", 95.0, 15.0, true, std::nullopt},
        {"girl at 105 cm", 105.0, 18.0, false, std::nullopt},
        {"girl just above 105 cm", 106.0, 18.0, false, 2000.0},
        {"boy 180/72.036 rounds half away from zero", 180.0, 72.036, true, 100.1},
        {"no weight", 150.0, std::nullopt, true, std::nullopt},
        {"no height", std::nullopt, 45.0, false, std::nullopt},
    };
    for (const ObesityCase& c : cases) {
        const std::optional<double> index = obesityIndex(c.height, c.weight, c.male);
        // ASSERT stops the loop on a presence mismatch, so *c.expected is only read when both
        // sides hold a value.
        ASSERT_EQ(index.has_value(), c.expected.has_value()) << c.name;
        if (index)
            EXPECT_DOUBLE_EQ(*index, *c.expected) << c.name;
    }
}

TEST(FitnessGrading, SexCodeAndAgeOfTheTestYear)
{
    EXPECT_EQ(sexCode(QStringLiteral("남")), QStringLiteral("1"));
    EXPECT_EQ(sexCode(QStringLiteral("여")), QStringLiteral("0"));
    // Any text other than "남", even an empty one, gives "0".
    EXPECT_EQ(sexCode(QString()), QStringLiteral("0"));

    // The age is the test year minus the birth year plus one: 2009 − 2000 + 1 = 10, and 2008 −
    // 2000 + 1 = 9.
    EXPECT_EQ(gradingAge(QStringLiteral("2000-12-31"), QDate(2009, 1, 1)), 10);
    // A December test printed in January keeps the age of its own year.
    EXPECT_EQ(gradingAge(QStringLiteral("2000-05-05"), QDate(2008, 12, 20)), 9);
    EXPECT_EQ(gradingAge(QString(), QDate(2009, 1, 1)), 0);
    // An empty or masked-but-blank birth date yields 0, and no norm row has that age.
    EXPECT_EQ(gradingAge(QStringLiteral("    -  -  "), QDate(2009, 1, 1)), 0);
}

TEST(FitnessGrading, ThresholdsFromNormAndInterval)
{
    // Grade k is norm + (6 − k) × interval: grade 1 is 30 + 5 × 2 = 40, grade 10 is 30 − 4 × 2 =
    // 22.
    const Thresholds up = thresholds(30.0, 2.0);
    const Thresholds expectedUp{40.0, 38.0, 36.0, 34.0, 32.0, 30.0, 28.0, 26.0, 24.0, 22.0};
    for (int k = 0; k < kGrades; ++k)
        EXPECT_DOUBLE_EQ(up[k], expectedUp[k]) << k + 1;

    // A zero interval puts all ten grades on the norm.
    for (double t : thresholds(30.0, 0.0))
        EXPECT_DOUBLE_EQ(t, 30.0);

    // A 50 m run: less is better, grade 1 has the smallest time.
    const Thresholds down = thresholds(9.5, -0.25);   // the interval is taken to one decimal: -0.3
    // Grade 1 is 9.5 + 5 × (−0.3) = 8.0. A negative interval makes the thresholds rise with the
    // grade number.
    const Thresholds expectedDown{8.0, 8.3, 8.6, 8.9, 9.2, 9.5, 9.8, 10.1, 10.4, 10.7};
    for (int k = 0; k < kGrades; ++k)
        EXPECT_NEAR(down[k], expectedDown[k], 1e-9) << k + 1;

    // Grade 6 is the norm as stored; the others are taken to one decimal.
    const Thresholds odd = thresholds(30.04, 1.0);
    EXPECT_DOUBLE_EQ(odd[5], 30.04);
    EXPECT_DOUBLE_EQ(odd[0], 35.0);
}

GradeRow rowOf(const Thresholds& t)
{
    GradeRow row;
    row.thresholds = t;
    // Texts are appended in grade order, so index k − 1 holds grade k's texts.
    for (int k = 1; k <= kGrades; ++k) {
        row.firstTexts << QStringLiteral("첫줄%1").arg(k);
        row.secondTexts << QStringLiteral("둘째줄%1").arg(k);
    }
    return row;
}

TEST(FitnessGrading, EveryBoundary)
{
    const GradeRow up = rowOf(thresholds(30.0, 2.0));
    const GradeRow flat = rowOf(thresholds(30.0, 0.0));
    const GradeRow down = rowOf(thresholds(9.5, -0.3));
    const struct {
        const char* name;
        const GradeRow& row;
        double value;
        int expected;
    } cases[] = {
        {"above grade 1", up, 41.0, 1},      {"at grade 1", up, 40.0, 1},        {"at grade 3", up, 36.0, 3},
        {"just under grade 3", up, 35.9, 4}, {"rounds up to the norm", up, 29.96, 6}, {"below the norm", up, 29.94, 7},
        {"between 9 and 10", up, 23.0, 10},  {"at grade 10", up, 22.0, 10},      {"far below", up, 5.0, 10},
        {"flat at the norm", flat, 30.0, 1}, {"flat below", flat, 29.9, 10},
        {"less is better: fastest", down, 7.5, 1}, {"less is better: at grade 1", down, 8.0, 1},
        {"less is better: at grade 3", down, 8.6, 3}, {"less is better: just over grade 3", down, 8.66, 4},
        {"less is better: at the norm", down, 9.5, 6}, {"less is better: slowest", down, 11.0, 10},
        {"less is better: between 9 and 10", down, 10.5, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gradeNumber(c.value, c.row.thresholds), c.expected) << c.name;
}

TEST(FitnessGrading, LabelAndTextsOfTheGrade)
{
    const GradeRow row = rowOf(thresholds(30.0, 2.0));
    // A value on the grade 3 threshold gives grade 3, its label and the texts at index 2.
    const Grade third = grade(36.0, row);
    EXPECT_EQ(third.number, 3);
    EXPECT_EQ(third.label, QStringLiteral("(3등급)"));
    EXPECT_EQ(third.firstText, QStringLiteral("첫줄3"));
    EXPECT_EQ(third.secondText, QStringLiteral("둘째줄3"));
    EXPECT_EQ(grade(5.0, row).label, QStringLiteral("(10등급)"));
    EXPECT_EQ(grade(5.0, row).secondText, QStringLiteral("둘째줄10"));

    // A missing row or a missing value both give an ungraded result with empty label and texts.
    for (const Grade& none : {grade(36.0, std::nullopt), grade(std::nullopt, row)}) {
        EXPECT_FALSE(none.isGraded());
        EXPECT_TRUE(none.label.isEmpty());
        EXPECT_TRUE(none.firstText.isEmpty());
        EXPECT_TRUE(none.secondText.isEmpty());
    }
    // The text column names are built from the grade number, and the second-text column repeats
    // it.
    EXPECT_EQ(secondTextColumn(10), QStringLiteral("1010등급평가내용"));
    EXPECT_EQ(firstTextColumn(3), QStringLiteral("3등급평가내용"));
}

}
