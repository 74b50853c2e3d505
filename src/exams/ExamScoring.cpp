/*
 * Turns a trainee's six item scores and monthly terms into an exam average, rounds it to the
 * stored whole number the pass test reads, and from a row derives the previous grade and the
 * printed result word. previousGrade and resultWord decide a pass through passes on that stored
 * value.
 */
#include "exams/ExamScoring.h"

#include "common/Cp949.h"
#include "common/NumberFormat.h"

namespace ExamScoring {

double average(Mode mode, const Scores& scores, bool withMerit)
{
    int counted = 0;
    double sum = 0;
    for (const int score : scores.items)
        if (score > 0) {
            ++counted;
            sum += score;
        }
    if (counted == 0)
        return 0;
    if (mode == Mode::Batch)
        return sum / counted;
    sum += scores.attendance;
    if (withMerit)
        sum += scores.merit;
    // Example in Scoring with merit: items 80 and 90, attendance -2 and merit 3 give sum 171, then
    // 85.5 - 2 + 3 = 86.5. Candidate gives 83.5 and Batch gives 85.
    double mean = sum / counted + scores.attendance;
    if (mode == Mode::Scoring && withMerit)
        mean += scores.merit;
    return mean;
}

int storedAverage(Mode mode, const Scores& scores, bool withMerit)
{
    // With the Scoring example, 86.5 is stored as 87.
    return int(NumberFormat::round(average(mode, scores, withMerit), 0));
}

QString previousGrade(const QString& grade, const QVariant& recordedPrevious, int average)
{
    const QString recorded = recordedPrevious.toString().trimmed();
    if (!recordedPrevious.isNull() && !recorded.isEmpty())
        return recorded;
    if (!passes(average))
        return grade;
    bool ok = false;
    const int code = grade.trimmed().toInt(&ok);
    // Only a whole number above 1 steps down, and it stays two digits wide: "05" becomes "04".
    // "01", "1" and non-numeric grades come back unchanged.
    return ok && code > 1 ? QStringLiteral("%1").arg(code - 1, 2, 10, QLatin1Char('0')) : grade;
}

QString resultWord(const QVariant& average, const QString& previousGradeName)
{
    const QString name = previousGradeName.trimmed();
    const QString candidate = QStringLiteral("단보");
    // The second test accepts one single-byte character after "단보", as in "단보A". A two-byte
    // character there does not count.
    if (name.endsWith(candidate)
        || (name.size() > candidate.size() && name.chopped(1).endsWith(candidate) && Cp949::byteLength(name.right(1)) == 1))
        return QStringLiteral("국기원");
    // A blank, null or non-numeric average reads as 0, which means the trainee did not sit the
    // exam.
    const int value = average.isNull() || average.toString().trimmed().isEmpty() ? 0 : average.toInt();
    if (value == 0)
        return QStringLiteral("심사불참");
    return passes(value) ? QStringLiteral("합") : QStringLiteral("불");
}

}
