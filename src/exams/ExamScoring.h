#pragma once
#include <QString>
#include <QVariant>

#include <array>

// How a dojang exam is scored. The pass is decided on the average as it is
// stored (a whole number, rounded half away from zero), so the grade written
// and the printed result always agree: 59.5 is stored as 60 and passes.
namespace ExamScoring {

// "일괄": everyone listed passes; "채점": scored; "단보": the candidate grades, scored.
enum class Mode { Batch, Scoring, Candidate };

inline constexpr int kItemCount = 6;
inline constexpr int kPassMark = 60;

struct Scores {
    std::array<int, kItemCount> items{};
    int attendance = 0;   // minus the absences of the month before the exam
    int merit = 0;        // the points of that month
};

// "일괄" averages the item scores above 0. "채점" and "단보" add the
// attendance term to the sum and once more to the mean; "상벌포함" adds the
// merit term to the sum, and in "채점" once more to the mean. A trainee with
// no score did not sit the exam: his average is 0 whatever his terms.
double average(Mode mode, const Scores& scores, bool withMerit);
int storedAverage(Mode mode, const Scores& scores, bool withMerit);
inline bool passes(int storedAverage) { return storedAverage >= kPassMark; }

// The grade held before an exam whose row reached `grade`: the row's own
// record of it, or, on rows written before it was kept, the grade below when
// the average passed and the same grade when it did not.
QString previousGrade(const QString& grade, const QVariant& recordedPrevious, int average);

// The printed result: "합", "불", "심사불참" for no average, and "국기원"
// whenever the previous grade is a candidate grade (its name ends in "단보",
// perhaps followed by one single-byte character).
QString resultWord(const QVariant& average, const QString& previousGradeName);

}
