/*
 * Checks the scoring rules that need no database: the mean each mode takes of six item scores with
 * attendance and merit terms, the integer stored from it, the pass mark, the grade kept as
 * previous, and the result word. Each table row goes through both average and storedAverage, so
 * the exact mean and its stored form are checked together.
 */
#include "exams/ExamScoring.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

using ExamScoring::Mode;

// One row: an item of 0 counts as no score, withMerit stands for the 상벌포함 tick, and average is the
// exact mean before storedAverage rounds it.
struct AverageCase {
    const char* what;
    Mode mode;
    std::array<int, 6> items;
    int attendance;
    int merit;
    bool withMerit;
    double average;
    int stored;
};

TEST(ExamScoring, AveragesByModeAndTerms)
{
    // Worked rows: 채점 takes (60+60+60-2)/3 and then subtracts the -2 again, giving 57.33 and 57.
    // 채점 with merit gives (70+70+4)/2+4 = 76, while 단보 stops at 72. (4×60+57)/5 = 59.4 is stored
    // as 59, while 59.5 becomes 60.
    const AverageCase cases[] = {
        {"일괄: the mean of the scores above 0", Mode::Batch, {80, 90, 0, 70, 0, 0}, 0, 0, false, 80, 80},
        {"일괄 ignores both terms", Mode::Batch, {80, 90, 0, 70, 0, 0}, -5, 4, true, 80, 80},
        {"채점: attendance in the sum and on the mean", Mode::Scoring, {60, 60, 60, 0, 0, 0}, -2, 0, false, 178.0 / 3 - 2, 57},
        {"no score: did not sit, whatever the terms", Mode::Scoring, {0, 0, 0, 0, 0, 0}, -2, 3, true, 0, 0},
        {"채점 with 상벌포함: merit in the sum and on the mean", Mode::Scoring, {70, 70, 0, 0, 0, 0}, 0, 4, true, 76, 76},
        {"단보 with 상벌포함: merit in the sum only", Mode::Candidate, {70, 70, 0, 0, 0, 0}, 0, 4, true, 72, 72},
        {"상벌포함 unticked: merit ignored", Mode::Scoring, {70, 70, 0, 0, 0, 0}, 0, 4, false, 70, 70},
        {"59.5 is stored as 60", Mode::Scoring, {60, 59, 0, 0, 0, 0}, 0, 0, false, 59.5, 60},
        {"59.4 is stored as 59", Mode::Scoring, {60, 60, 60, 60, 57, 0}, 0, 0, false, 59.4, 59},
    };
    for (const AverageCase& c : cases) {
        const ExamScoring::Scores scores{c.items, c.attendance, c.merit};
        // DOUBLE_EQ allows a few units in the last place, which 178.0 / 3 - 2 needs.
        EXPECT_DOUBLE_EQ(ExamScoring::average(c.mode, scores, c.withMerit), c.average) << c.what;
        EXPECT_EQ(ExamScoring::storedAverage(c.mode, scores, c.withMerit), c.stored) << c.what;
    }
    // The pass mark of 60 applies to the stored integer.
    EXPECT_TRUE(ExamScoring::passes(60));
    EXPECT_FALSE(ExamScoring::passes(59));
}

// A non-empty recorded grade wins whatever the average. Otherwise an average of 60 or more gives
// the code one lower ("06" to "05", "10" to "09"), and below 60 the code is kept. An empty
// recorded string counts as none.
TEST(ExamScoring, PreviousGradeComesFromTheRowOrFromItsAverage)
{
    struct Case {
        const char* grade;
        QVariant recorded;
        int average;
        const char* previous;
    } const cases[] = {
        {"06", QStringLiteral("04"), 40, "04"},   // recorded: a grade picked by hand
        {"06", QVariant(), 70, "05"},
        {"06", QVariant(), 60, "05"},
        {"06", QVariant(), 59, "06"},             // failed but ticked: the grade stayed
        {"10", QStringLiteral(""), 80, "09"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExamScoring::previousGrade(QString::fromUtf8(c.grade), c.recorded, c.average), QString::fromUtf8(c.previous))
            << c.grade << " " << c.average;
}

// A trimmed name ending in 단보, with at most one single-byte character after it, gives 국기원 whatever
// the score. Otherwise 60 and up is 합, below 60 is 불, and 0 or null is 심사불참.
TEST(ExamScoring, ResultWords)
{
    struct Case {
        QVariant average;
        const char* previousName;
        const char* word;
    } const cases[] = {
        {75, "3급", "합"},
        {60, "3급", "합"},
        {59, "3급", "불"},
        {0, "3급", "심사불참"},
        {QVariant(), "3급", "심사불참"},
        {80, "1품단보", "국기원"},
        {80, " 1품단보  ", "국기원"},
        {0, "2단보", "국기원"},
        {80, "1품단보A", "국기원"},    // one single-byte character after the suffix
        {80, "1품단보가", "합"},       // a two-byte one is another name
        {80, "1품단보AB", "합"},
        {80, "단보반 1품", "합"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExamScoring::resultWord(c.average, QString::fromUtf8(c.previousName)), QString::fromUtf8(c.word))
            << c.previousName << " " << c.average.toString().toStdString();
}

}
