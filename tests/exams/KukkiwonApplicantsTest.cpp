/*
 * Tests loading Kukkiwon applicants through a Filter into a CachedTable, reading them back with
 * listed, and the checks printRefusal makes before printing. The fixture holds four members and
 * five T_국기원승품 rows, one of which has no exam number. found() formats each listed applicant as
 * name, grade name, exam number and division code, so one string compares a whole row.
 */
#include "common/Selectors.h"
#include "common/SqlCondition.h"
#include "datastore/CachedTable.h"
#include "exams/KukkiwonApplicants.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

using namespace KukkiwonApplicants;

class KukkiwonApplicantsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 박% puts a literal % into a stored name for the wildcard checks below.
        data.exec("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 생년월일) VALUES "
                  "('200901001', '홍길동', '03', '2013-03-05'), ('200901002', '김철수', '12', '2012-07-07'), "
                  "('200901003', '홍길', '01', '2019-01-01'), ('200901004', '박%', '03', '2011-01-01')");
        // A row without an exam number is no applicant; the division is the member's, not the row's.
        data.exec("INSERT INTO T_국기원승품 (회원번호, 급품코드, 부별코드, 회원명, 심사명, 심사일자, 생년월일) VALUES "
                  "('200901001', '15', '01', '홍길동', 12, '2026-12-20', '2013-03-05'), "
                  "('200901002', '16', '12', '김철수', 12, '2026-12-20', '2012-07-07'), "
                  "('200901002', '15', '12', '김철수', 11, '2026-06-20', '2012-07-07'), "
                  "('200901003', '15', '01', '홍길', 12, '2026-12-21', '2019-01-01'), "
                  "('200901004', '15', '03', '박%', NULL, NULL, '2011-01-01')");
    }
    QStringList found(const Filter& filter)
    {
        // A fresh CachedTable per call keeps rows from an earlier load from showing through.
        CachedTable table(data.session(), {});
        load(table, data.session(), filter);
        QStringList rows;
        for (const Applicant& a : listed(table))
            rows << QStringLiteral("%1 %2 %3 %4").arg(a.name, a.gradeName).arg(a.examNumber).arg(a.divisionCode);
        return rows;
    }
    TestData data;
};

TEST_F(KukkiwonApplicantsTest, FiltersAreBoundAndRowsComeByExamGradeAndBirth)
{
    // Exam 11 comes before exam 12. Within exam 12, grade 15 (1단) precedes 16 (2단), and among
    // equal grades the earlier birth (2013, then 2019) comes first. 홍길동 shows '03', his member
    // division, though his row holds '01'. The row without an exam number is absent.
    EXPECT_EQ(found({}), QStringList({"김철수 1단 11 12", "홍길동 1단 12 03", "홍길 1단 12 01", "김철수 2단 12 12"}));
    // The typed name is trimmed and matched whole, so " 홍길 " does not find 홍길동.
    EXPECT_EQ(found({QStringLiteral(" 홍길 "), {}, {}, {}, {}}), QStringList({"홍길 1단 12 01"}));   // the whole name
    // 박% matches a member, but that member's only row has no exam number, so nothing is listed.
    EXPECT_TRUE(found({QStringLiteral("박%"), {}, {}, {}, {}}).isEmpty());
    EXPECT_TRUE(found({QStringLiteral("%"), {}, {}, {}, {}}).isEmpty());   // typed "%" is no wildcard
    // The condition is on b.부별코드, the member's division; 초등부 keeps only 홍길동, whose member division
    // is '03'.
    const SqlCondition elementary = DivisionSelector::condition(QStringLiteral("     초등부"), QStringLiteral("b.부별코드"),
                                                                 QStringLiteral("division"));
    EXPECT_EQ(found({{}, elementary, {}, {}, {}}), QStringList({"홍길동 1단 12 03"}));
    // The third, fourth and fifth filter fields are grade code, exam number and exam date; the
    // last case adds 2026-12-21 to exam 12 and keeps 홍길 alone.
    EXPECT_EQ(found({{}, {}, QStringLiteral("16"), {}, {}}), QStringList({"김철수 2단 12 12"}));
    EXPECT_EQ(found({{}, {}, {}, QStringLiteral("11"), {}}), QStringList({"김철수 1단 11 12"}));
    EXPECT_EQ(found({{}, {}, {}, QStringLiteral("12"), QStringLiteral("2026-12-21")}), QStringList({"홍길 1단 12 01"}));
}

TEST_F(KukkiwonApplicantsTest, PrintingChecksInOrder)
{
    CachedTable table(data.session(), {});
    load(table, data.session(), {});
    const QList<Applicant> mixed = listed(table);
    // Loading into the same table replaces its rows, which is why one holds exam 12 only and
    // passes the final check.
    load(table, data.session(), {{}, {}, {}, QStringLiteral("12"), {}});
    const QList<Applicant> one = listed(table);
    struct Case {
        QString examNumber;
        QList<Applicant> rows;
        const char* caption;
        const char* message;
        bool focus;
    };
    // Checks run in order. A blank or null exam number is refused first, even when rows are
    // present. Next come no rows, with caption 확인 and no focus on the exam number. Last come rows
    // from more than one exam.
    const Case cases[] = {
        {QStringLiteral("  "), one, "확인요망", "심사명을 입력하세요.", true},
        {QString(), {}, "확인요망", "심사명을 입력하세요.", true},
        {QStringLiteral("12"), {}, "확인", "조회된 자료가 없습니다.", false},
        {QStringLiteral("12"), mixed, "확인요망", "심사명을 통일 시키셔야 합니다.", false},
    };
    for (const Case& c : cases) {
        const auto refusal = printRefusal(c.examNumber, c.rows);
        // ASSERT ends the test here rather than dereferencing an empty refusal below.
        ASSERT_TRUE(refusal.has_value()) << c.message;
        EXPECT_EQ(refusal->caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(refusal->message, QString::fromUtf8(c.message));
        EXPECT_EQ(refusal->focusExamNumber, c.focus);
    }
    EXPECT_FALSE(printRefusal(QStringLiteral("12"), one).has_value());
}

}
