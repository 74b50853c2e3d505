/*
 * Checks the trainee register against a test database that SetUp seeds with six active members,
 * spread over divisions, grades and school years, and one member who has left. The names helper
 * builds the three conditions a caller would build: a division condition, a school-year condition
 * and a grade range from gradeCondition. It passes them to trainees and keeps only the names, in
 * listed order. The item helper finds a grade list entry by its code prefix, so cases can name
 * grades without the list's padding. The second test reads the grade list, fills Print for one
 * trainee and compares the printed row and the row with seqno 100000.
 */
#include "common/Selectors.h"
#include "documents/TraineeRegister.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

// Lists compare as one text, so a failure shows them readably.
std::string joined(const QStringList& list)
{
    // An empty list joins to an empty string, so a case that expects nobody still compares as
    // text.
    return list.join(QStringLiteral(" / ")).toStdString();
}

using namespace TraineeRegister;

// gtest builds a new fixture for each test, so SetUp runs again and every test starts from the
// same seeded rows.
class TraineeRegisterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Grade code 24 is added because 단보생 below is enrolled with it.
        data.exec(QStringLiteral("INSERT INTO T_급품코드 (급품코드, 급품명) VALUES ('24', '1품단보')"));
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 급품코드, 학년, 전화번호) VALUES "
                                 "('200903001', '유치생', '01', '02', '유치 5', '4431234'), "
                                 "('200903002', '초등일', '03', '05', '초등 1', ''), "
                                 "('200903003', '초등품', '05', '11', '초등 6', ''), "
                                 "('200903004', '단보생', '12', '24', '중등 1', ''), "
                                 "('200903005', '이품생', '13', '12', '고등 1', ''), "
                                 "('200903006', '코드없음', '99', '98', '일반', '')"));
        // This member is inserted on his own because he is the only one with a leaving date. He
        // appears in no expected list, so trainees leaves out members who have left.
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 급품코드, 퇴관일) VALUES ('200903007', '떠난이', '03', '05', '2009-01-01')"));
    }

    // The year defaults to an empty string, which the first case shows adds no school-year
    // condition. The selectors receive the columns a.부별코드 and a.학년 and the parameter names d and
    // y.
    QStringList names(const QString& division, const QString& from, const QString& to, const QString& year = QString())
    {
        QStringList list;
        for (const Trainee& t : trainees(data.session(), DivisionSelector::condition(division, QStringLiteral("a.부별코드"), QStringLiteral("d")),
                                         SchoolYearSelector::condition(year, QStringLiteral("a.학년"), QStringLiteral("y")),
                                         gradeCondition(from, to)))
            list << t.name;
        return list;
    }

    // Returns the first gradeItems entry that starts with the code and ')', such as "01)  10급" for
    // "01". It returns an empty string if there is none, and an empty bound narrows nothing.
    QString item(const QString& code)
    {
        for (const QString& entry : gradeItems(data.session()))
            if (entry.startsWith(code + QLatin1Char(')')))
                return entry;
        return {};
    }

    TestData data;
};

TEST_F(TraineeRegisterTest, ConditionsOfDivisionSchoolYearAndGrade)
{
    // An empty string means nothing was chosen, while the entry with six leading blanks and 전체 is
    // the list's own "all" item.
    const QString none;
    const QString all = QStringLiteral("      전체");
    struct Case {
        QString division, from, to, year;
        QStringList expected;
    };
    // The fourth case spans codes 05 to 12 and keeps the members with 05, 11 and 12, dropping 02
    // and 24. A single "from" grade such as 11, or the 1품 heading, picks only the member at code
    // 11. The 2품 heading picks the member at 12. An upper bound with no lower bound narrows
    // nothing.
    const QList<Case> cases{
        {none, none, none, none, {QStringLiteral("유치생"), QStringLiteral("초등일"), QStringLiteral("초등품"), QStringLiteral("단보생"),
                                  QStringLiteral("이품생"), QStringLiteral("코드없음")}},
        {QStringLiteral("      초등부"), all, none, none, {QStringLiteral("초등일"), QStringLiteral("초등품")}},
        {QStringLiteral("      유치부"), none, none, none, {QStringLiteral("유치생")}},
        {none, item(QStringLiteral("05")), item(QStringLiteral("12")), none, {QStringLiteral("초등일"), QStringLiteral("초등품"), QStringLiteral("이품생")}},
        {none, item(QStringLiteral("11")), none, none, {QStringLiteral("초등품")}},
        {none, QStringLiteral("      1품"), none, none, {QStringLiteral("초등품")}},
        {none, QStringLiteral("      2품"), item(QStringLiteral("20")), none, {QStringLiteral("이품생")}},
        {none, none, item(QStringLiteral("05")), none, {QStringLiteral("유치생"), QStringLiteral("초등일"), QStringLiteral("초등품"),
                                                       QStringLiteral("단보생"), QStringLiteral("이품생"), QStringLiteral("코드없음")}},
        {none, none, none, QStringLiteral("      초등부"), {QStringLiteral("초등일"), QStringLiteral("초등품")}},
    };
    // The failure message names the division, from and to of the case, but not the year.
    for (const Case& c : cases)
        EXPECT_EQ(joined(names(c.division, c.from, c.to, c.year)), joined(c.expected)) << (c.division + '|' + c.from + '|' + c.to).toStdString();
}

TEST_F(TraineeRegisterTest, TheGradeListsAndThePrintedRows)
{
    const QStringList items = gradeItems(data.session());
    // The list begins with an empty entry, then 전체 and the 1품/2품/3품 headings, and after them the
    // coded entries from "01)  10급".
    EXPECT_EQ(joined(items.mid(0, 6)), joined((QStringList{QString(), QStringLiteral("      전체"), QStringLiteral("      1품"), QStringLiteral("      2품"),
                                            QStringLiteral("      3품"), QStringLiteral("01)  10급")})));

    // Only 유치생 holds grade 02. ASSERT stops the test here, so fill never runs on an unexpected
    // list.
    const QList<Trainee> listed = trainees(data.session(), {}, {}, gradeCondition(item(QStringLiteral("02")), QString()));
    ASSERT_EQ(listed.size(), 1);
    fill(data.session(), listed, QStringLiteral("01)  유치1부 (오후 1시)"), QStringLiteral("봄 승급심사"));
    // In SQLite, printf with %s prints NULL as an empty text, so empty columns show as nothing
    // between the bars. The trainee row shows the division caption without its "01)  " prefix in
    // f01 and f07, grade 02 printed as 9급, and the title followed by a blank.
    EXPECT_EQ(joined(data.column(QStringLiteral("SELECT printf('%s|%s|%s|%s|%s|%s|%s|%s|%s|%s', seqno, f01, f02, f03, f04, f05, f06, f07, "
                                         "f08, association) FROM Print ORDER BY seqno"))), joined((QStringList{QStringLiteral("1|유치1부 (오후 1시)|유치생|9급|4431234|유치 5||유치1부 (오후 1시)|봄 승급심사 |한울태권도장"),
                           QStringLiteral("100000|||||||||")})));
    // The caption is the entry text with its leading blanks removed.
    EXPECT_EQ(divisionCaption(QStringLiteral("      초등부")), QStringLiteral("초등부"));
}

}
