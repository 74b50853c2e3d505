#include "datastore/CachedTable.h"
#include "members/CardFitness.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Measures = FitnessItems::Measures;

// 홍 (boy, 2001) tested three times, 박 (boy, 2001) once, 김 (girl, 2002)
// once, 최 never; 이 has no birth date. The norm table holds only boys of
// Korean age 9 (born 2001, seen in 2009).
class CardFitnessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 생년월일, 성별, 입관일) VALUES "
                                 "('200901001', '홍', '2001-02-03', '남', '2009-01-05'), ('200901002', '박', '2001-09-09', '남', '2009-01-05'),"
                                 "('200901003', '김', '2002-03-04', '여', '2009-01-05'), ('200901004', '최', '2001-05-05', '남', '2009-01-05'),"
                                 "('200901005', '이', NULL, '남', '2009-01-05')"));
        data.exec(QStringLiteral("INSERT INTO T_체력측정 (회원번호, 측정일자, A01, A02, A03, 비만도) VALUES "
                                 "('200901001', '2008-03-01', 130.0, 30.0, 20, 111.1),"
                                 "('200901001', '2008-09-01', 133.25, 31.0, NULL, 109.0),"
                                 "('200901001', '2009-03-01', 136.5, 33.5, 26, 102.3),"
                                 "('200901002', '2009-02-01', 140.5, 35.5, 30, 96.5),"
                                 "('200901003', '2009-02-01', 128.0, 27.0, 18, 117.0),"
                                 "('200901005', '2009-02-01', 120.0, 22.0, 15, 110.0)"));
        data.exec(QStringLiteral("INSERT INTO T_문체부 (연령, 구분, A01, A02, A03, A13) VALUES (9, '1', 132.4, 30.1, 25, 100.7)"));
    }
    CardFitness::Lines lines(const char* number, const char* birth, const char* sex)
    {
        return CardFitness::lines(data.session(), QString::fromLatin1(number), QString::fromLatin1(birth), QString::fromUtf8(sex),
                                  QDate(2009, 3, 10));
    }
    TestData data;
};

std::optional<double> rounded(const std::optional<double>& value)
{
    return value ? std::optional<double>(std::round(*value * 10) / 10) : std::nullopt;
}

TEST_F(CardFitnessTest, LinesForNoneOneAndThreeTests)
{
    struct Case {
        const char* name;
        const char* number;
        const char* birth;
        const char* sex;
        QString earliestDate;
        std::optional<double> earliestHeight;
        std::optional<double> heightChange;
        std::optional<double> situpChange;     // A03: missing in the first test of none
        std::optional<double> obesityChange;
        std::optional<double> dojangHeight;    // his birth year's latest tests, his sex
        std::optional<double> referenceHeight;
        std::optional<double> referenceObesity;
    };
    const Case cases[] = {
        {"three tests", "200901001", "2001-02-03", "남", QStringLiteral("2008-03-01"), 130.0, 6.5, 6.0, -8.8, 138.5, 132.4, 100.7},
        {"one test", "200901002", "2001-09-09", "남", QStringLiteral("2009-02-01"), 140.5, 0.0, 0.0, 0.0, 138.5, 132.4, 100.7},
        {"no test", "200901004", "2001-05-05", "남", QString(), {}, {}, {}, {}, 138.5, 132.4, 100.7},
        // No norm row for a girl of 8: the reference line is blank.
        {"no norm row", "200901003", "2002-03-04", "여", QStringLiteral("2009-02-01"), 128.0, 0.0, 0.0, 0.0, 128.0, {}, {}},
        // No birth date: no peers and no norm, whatever his tests.
        {"no birth date", "200901005", "", "남", QStringLiteral("2009-02-01"), 120.0, 0.0, 0.0, 0.0, {}, {}, {}},
        // A sex that is neither: the peers of both sexes, the girls' norm.
        {"no sex", "200901004", "2001-05-05", "", QString(), {}, {}, {}, {}, 138.5, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CardFitness::Lines l = lines(c.number, c.birth, c.sex);
        EXPECT_EQ(l.earliestDate, c.earliestDate);
        EXPECT_EQ(l.earliest.values[0], c.earliestHeight);
        EXPECT_EQ(rounded(l.change.values[0]), c.heightChange);
        EXPECT_EQ(rounded(l.change.values[2]), c.situpChange);
        EXPECT_EQ(rounded(l.change.obesity), c.obesityChange);
        EXPECT_EQ(rounded(l.dojang.values[0]), c.dojangHeight);
        EXPECT_EQ(l.reference.values[0], c.referenceHeight);
        EXPECT_EQ(l.reference.obesity, c.referenceObesity);
        EXPECT_FALSE(l.reference.values[5].has_value());
    }
}

TEST_F(CardFitnessTest, RowsAreReadLatestFirstAndWrittenAsNumbersWithNullKept)
{
    auto rows = CardFitness::table(data.session());
    CardFitness::read(data.session(), *rows, QStringLiteral("200901001"));
    ASSERT_EQ(rows->rowCount(), 3);
    EXPECT_EQ(rows->value(0, QStringLiteral("측정일자")).toString(), QStringLiteral("2009-03-01"));
    EXPECT_EQ(CardFitness::rowOfDay(*rows, QStringLiteral("2008-09-01")), 1);
    EXPECT_EQ(CardFitness::rowOfDay(*rows, QStringLiteral("2009-03-10")), -1);

    // The weight of the middle test changed: its untouched height keeps two
    // decimals, its missing sit-ups stay NULL, the obesity is worked out anew.
    rows->setValue(1, QStringLiteral("A02"), 32.0);
    rows->setValue(1, QStringLiteral("비만도"), CardFitness::obesityOfRow(*rows, 1, QStringLiteral("남")));
    const int added = rows->appendRow();
    rows->setValue(added, QStringLiteral("회원번호"), QStringLiteral("200901001"));
    rows->setValue(added, QStringLiteral("측정일자"), QStringLiteral("2009-03-10"));
    rows->setValue(added, QStringLiteral("A01"), 100.0);   // a standard weight of 0: no index
    rows->setValue(added, QStringLiteral("A02"), 20.0);
    rows->setValue(added, QStringLiteral("비만도"), CardFitness::obesityOfRow(*rows, added, QStringLiteral("남")));
    rows->apply();
    EXPECT_EQ(data.column(QStringLiteral("SELECT typeof(A01) || ' ' || A01 || ' ' || COALESCE(A03, 'NULL') || ' ' || COALESCE(비만도, 'NULL') "
                                         "FROM T_체력측정 WHERE 회원번호 = '200901001' AND 측정일자 IN ('2008-09-01', '2009-03-10') "
                                         "ORDER BY 측정일자")),
              QStringList({QStringLiteral("real 133.25 NULL 106.9"), QStringLiteral("real 100.0 NULL NULL")}));
}

}
