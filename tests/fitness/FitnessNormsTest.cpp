/*
 * Tests the stored fitness norms. confirm writes one sex's norm rows to T_문체부 and the intervals
 * and derived grade thresholds to T_체력등급표, or writes nothing when it refuses its input. saveTexts
 * stores grade texts. normRow, intervals, gradeRow, gradedAges and GradeTable read them back.
 * peerAverage averages members' latest T_체력측정 results by birth year and sex. Each test starts from
 * a fresh TestData. The helpers build norm rows with a given height and weight and one shared
 * value for the other items, and one interval text per item.
 */
#include "datastore/Query.h"
#include "fitness/FitnessNorms.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

using namespace FitnessNorms;
using FitnessGrading::GradeRow;

// One text per item, as confirm expects one interval box for each.
QStringList intervalTexts(const QString& each = QStringLiteral("2"))
{
    QStringList texts;
    for (int i = 0; i < FitnessItems::kCount; ++i)
        texts << each;
    return texts;
}

NormRow norm(int age, const QString& sexCode, double height, double weight, double others = 30.0)
{
    NormRow row;
    row.age = age;
    row.sexCode = sexCode;
    // Every item is filled first, then the first two slots are overwritten with height and weight.
    row.measures.values.fill(others);
    row.measures.values[0] = height;
    row.measures.values[1] = weight;
    return row;
}

class FitnessNormsTest : public ::testing::Test {
protected:
    // Each grade-table row becomes age, item code and sex, then the grade 1, 6 and 10 thresholds
    // and the grade 3 first text. The sorted rows are joined so a whole table compares as one
    // string.
    QString gradeTable()
    {
        return data.column(QStringLiteral("SELECT 연령 || 체력측정항목코드 || 구분 || ':' || \"1등급\" || '/' || \"6등급\" || '/' || \"10등급\" "
                                          "|| ':' || COALESCE(\"3등급평가내용\", '') FROM T_체력등급표 ORDER BY 1"))
            .join(QLatin1Char(';'));
    }
    TestData data;
};

TEST_F(FitnessNormsTest, ConfirmWritesNormsThresholdsAndIntervals)
{
    // The interval text " 2.04 " is trimmed and taken to one decimal, so 2.0 is stored. The 150/45
    // boy norm gets obesity 100.0, while the 100 cm norm has no standard weight.
    confirm(data.session(), QStringLiteral("1"), {norm(9, QStringLiteral("1"), 150.0, 45.0), norm(10, QStringLiteral("1"), 100.0, 20.0)},
            intervalTexts(QStringLiteral(" 2.04 ")));

    const auto boy9 = normRow(data.session(), 9, QStringLiteral("1"));
    ASSERT_TRUE(boy9);
    EXPECT_DOUBLE_EQ(*boy9->measures.obesity, 100.0);
    // A norm whose height gives no standard weight stores no index, not 0.
    EXPECT_FALSE(normRow(data.session(), 10, QStringLiteral("1"))->measures.obesity);
    // Only boys were confirmed, so there is no girl row for age 9.
    EXPECT_FALSE(normRow(data.session(), 9, QStringLiteral("0")));

    const auto steps = intervals(data.session());
    ASSERT_TRUE(steps);
    EXPECT_DOUBLE_EQ((*steps)[11], 2.0);

    // Item A05 takes the shared value 30 and interval 2, giving 40 down to 22 as in thresholds(30,
    // 2).
    const auto row = gradeRow(data.session(), 9, QStringLiteral("A05"), QStringLiteral("1"));
    ASSERT_TRUE(row);
    EXPECT_DOUBLE_EQ(row->thresholds[0], 40.0);
    EXPECT_DOUBLE_EQ(row->thresholds[9], 22.0);
    // 24 rows: twelve for each of the two confirmed ages.
    EXPECT_EQ(data.count(QStringLiteral("T_체력등급표")), 24);
    // The ages with a threshold row for the item and sex, in ascending order.
    EXPECT_EQ(gradedAges(data.session(), QStringLiteral("A05"), QStringLiteral("1")), (QList<int>{9, 10}));
}

TEST_F(FitnessNormsTest, ConfirmingTwiceKeepsTheTextsAndSavingTextsKeepsTheThresholds)
{
    const QList<NormRow> rows{norm(9, QStringLiteral("0"), 150.0, 45.0)};
    // Texts are saved after a first confirm, then confirm runs again with the same rows to show it
    // does not overwrite them.
    confirm(data.session(), QStringLiteral("0"), rows, intervalTexts());
    QStringList first;
    QStringList second;
    for (int k = 1; k <= FitnessGrading::kGrades; ++k) {
        first << QStringLiteral("잘함%1").arg(k);
        second << QStringLiteral("노력%1").arg(k);
    }
    saveTexts(data.session(), 9, QStringLiteral("A03"), QStringLiteral("0"), first, second);
    const QString before = gradeTable();
    // The key reads age 9, item A03, sex 0, with thresholds 40.0, 30.0 and 22.0 and grade 3's
    // saved text.
    EXPECT_TRUE(before.contains(QStringLiteral("9A030:40.0/30.0/22.0:잘함3"))) << before.toStdString();

    confirm(data.session(), QStringLiteral("0"), rows, intervalTexts());
    EXPECT_EQ(gradeTable(), before);

    // Texts for an age without norms add a row that grades nothing.
    saveTexts(data.session(), 12, QStringLiteral("A03"), QStringLiteral("0"), first, second);
    // A row needs norm thresholds to grade, so the text-only age 12 row gives no GradeRow.
    EXPECT_FALSE(gradeRow(data.session(), 12, QStringLiteral("A03"), QStringLiteral("0")));
    const auto graded = gradeRow(data.session(), 9, QStringLiteral("A03"), QStringLiteral("0"));
    ASSERT_TRUE(graded);
    // Index 9 is grade 10's text.
    EXPECT_EQ(graded->secondTexts.value(9), QStringLiteral("노력10"));
}

TEST_F(FitnessNormsTest, ARefusedConfirmWritesNothing)
{
    confirm(data.session(), QStringLiteral("1"), {norm(9, QStringLiteral("1"), 150.0, 45.0)}, intervalTexts());
    const QString before = gradeTable();
    const QStringList norms = data.column(QStringLiteral("SELECT 연령 || ':' || A03 FROM T_문체부"));
    // The shared value 50 instead of 30 would change the thresholds, so any partial write would
    // show in the comparisons.
    const QList<NormRow> changed{norm(9, QStringLiteral("1"), 150.0, 45.0, 50.0)};

    // box is the index of the rejected interval text and row the index of the rejected grid row,
    // with −1 where that side is not at fault. An age of 0 counts as no age, and a repeated age is
    // charged to its second occurrence.
    const struct {
        const char* name;
        QList<NormRow> rows;
        QStringList intervals;
        int box;
        int row;
    } cases[] = {
        {"an empty interval", changed, [] { QStringList t = intervalTexts(); t[4] = QStringLiteral("  "); return t; }(), 4, -1},
        {"an interval that is no number", changed, [] { QStringList t = intervalTexts(); t[7] = QStringLiteral("1.5초"); return t; }(), 7, -1},
        {"a row without an age", {changed[0], norm(0, QStringLiteral("1"), 140.0, 35.0)}, intervalTexts(), -1, 1},
        {"the same age twice", {changed[0], changed[0]}, intervalTexts(), -1, 1},
    };
    for (const auto& c : cases) {
        try {
            confirm(data.session(), QStringLiteral("1"), c.rows, c.intervals);
            // Reaching this line means confirm accepted input it should have refused.
            ADD_FAILURE() << c.name;
        } catch (const Refused& refused) {
            EXPECT_EQ(refused.intervalBox(), c.box) << c.name;
            EXPECT_EQ(refused.row(), c.row) << c.name;
        }
        // After each refusal both tables must equal the snapshots taken before.
        EXPECT_EQ(gradeTable(), before) << c.name;
        EXPECT_EQ(data.column(QStringLiteral("SELECT 연령 || ':' || A03 FROM T_문체부")), norms) << c.name;
    }
}

TEST_F(FitnessNormsTest, RowsLeftOutOfTheGridAreRemovedForTheirSexOnly)
{
    confirm(data.session(), QStringLiteral("1"), {norm(9, QStringLiteral("1"), 150.0, 45.0), norm(10, QStringLiteral("1"), 155.0, 50.0)}, intervalTexts());
    confirm(data.session(), QStringLiteral("0"), {norm(9, QStringLiteral("0"), 150.0, 45.0)}, intervalTexts());
    // The boys' grid now holds only age 10, so the boys' age 9 row goes while the girls' age 9 row
    // stays. The sorted keys are "101" (age 10, boys) and "90" (age 9, girls).
    confirm(data.session(), QStringLiteral("1"), {norm(10, QStringLiteral("1"), 155.0, 50.0)}, intervalTexts());
    EXPECT_EQ(data.column(QStringLiteral("SELECT 연령 || 구분 FROM T_문체부 ORDER BY 1")), (QStringList{"101", "90"}));
    EXPECT_EQ(normRows(data.session(), QStringLiteral("1")).size(), 1);
}

TEST_F(FitnessNormsTest, GradeTableGradesByTheAgeOfTheTestYear)
{
    confirm(data.session(), QStringLiteral("1"), {norm(9, QStringLiteral("1"), 150.0, 45.0)}, intervalTexts());
    const GradeTable table = GradeTable::load(data.session());
    const QString birth = QStringLiteral("2000-05-05");
    // The lambda captures the loaded table, so every call grades against the one confirmed boys'
    // age 9 row.
    const auto gradeOn = [&](const QDate& day, const QString& sex, std::optional<double> value, const QString& b) {
        return table.grade(b, sex, day, QStringLiteral("A05"), value);
    };
    // Born 2000, tested in 2008, the age is 9, and 36 reaches the grade 3 threshold of 36.
    EXPECT_EQ(gradeOn(QDate(2008, 12, 20), QStringLiteral("남"), 36.0, birth).label, QStringLiteral("(3등급)"));
    // The same test graded a year on would find no row for age 10.
    EXPECT_FALSE(gradeOn(QDate(2009, 1, 5), QStringLiteral("남"), 36.0, birth).isGraded());
    // There are no girl norms, and an empty birth date gives age 0, so these cannot be graded.
    EXPECT_FALSE(gradeOn(QDate(2008, 12, 20), QStringLiteral("여"), 36.0, birth).isGraded());
    EXPECT_FALSE(gradeOn(QDate(2008, 12, 20), QStringLiteral("남"), 36.0, QString()).isGraded());
    EXPECT_FALSE(gradeOn(QDate(2008, 12, 20), QStringLiteral("남"), std::nullopt, birth).isGraded());
}

TEST_F(FitnessNormsTest, PeerAverageOverTheLatestTestsOfTheSameYearAndSex)
{
    // Three members are born in 2000; the fourth, born 2001, must be left out.
    data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 성별, 생년월일) VALUES "
                             "('200901001', '가', '남', '2000-01-01'), ('200901002', '나', '남', '2000-12-31'), "
                             "('200901003', '다', '여', '2000-03-03'), ('200901004', '라', '남', '2001-01-01')"));
    data.exec(QStringLiteral("INSERT INTO T_체력측정 (회원번호, 측정일자, A01, A03, 비만도) VALUES "
                             "('200901001', '2008-03-01', 100, 1, 90), ('200901001', '2008-09-01', 140, 10, 100), "
                             "('200901002', '2008-09-01', 150, NULL, 110), ('200901003', '2008-09-01', 130, 40, 120), "
                             "('200901004', '2008-09-01', 160, 50, 130)"));
    // Only the birth year counts: the boys born 2000-01-01 and 2000-12-31 both match. Member 1's
    // earlier March test is ignored, so A01 averages (140 + 150) / 2 = 145 and obesity (100 + 110)
    // / 2 = 105.
    const FitnessItems::Measures boys = peerAverage(data.session(), QStringLiteral("2000-07-07"), QStringLiteral("남"));
    EXPECT_DOUBLE_EQ(*boys.values[0], 145.0);
    // Member 2's A03 is NULL, so the average is over member 1's 10 alone.
    EXPECT_DOUBLE_EQ(*boys.values[2], 10.0);   // averaged over the values present
    // No test stored a value for this item, so it stays empty rather than 0.
    EXPECT_FALSE(boys.values[1]);
    EXPECT_DOUBLE_EQ(*boys.obesity, 105.0);
    const FitnessItems::Measures everyone = peerAverage(data.session(), QStringLiteral("2000-07-07"), QString());
    // An empty sex takes both sexes: (140 + 150 + 130) / 3 = 140.
    EXPECT_DOUBLE_EQ(*everyone.values[0], 140.0);
    EXPECT_FALSE(peerAverage(data.session(), QStringLiteral("1999-01-01"), QStringLiteral("남")).hasValue());
    EXPECT_FALSE(peerAverage(data.session(), QString(), QStringLiteral("남")).hasValue());
}

}
