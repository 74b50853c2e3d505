/*
 * Checks the KukkiwonExams functions against a TestData database. danGrades lists the dan grade
 * choices. loadProposal fills a CachedTable with members who have not left, and loadStored fills
 * it with rows already in T_국기원승품. tickedEntries turns the ticked rows into Entry values, record
 * writes them, and remove deletes one row by member and grade code. The cases check several
 * behaviours of record: a second record for the same member and grade updates the row instead of
 * adding one, a T_심사 history row appears only once a certificate number is given, a dojang exam
 * row on the same day is left alone, and a failing batch leaves nothing behind.
 */
#include "datastore/CachedTable.h"
#include "exams/KukkiwonExams.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

using namespace KukkiwonExams;

// Turns a list into one std::string joined with " / ", so a failing EXPECT_EQ prints every row and
// a difference in order or count shows up.
std::string joined(const QStringList& list)
{
    return list.join(QStringLiteral(" / ")).toStdString();
}

class KukkiwonExamsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first test expects this code as the last of the ten dan grade choices, read as
        // '241단보'.
        data.exec(QStringLiteral("INSERT INTO T_급품코드 (급품코드, 급품명) VALUES ('24', '1단보')"));
        // Two members who are still enrolled, one in division 03 with a birth date and one in
        // division 12 without one; the member added next has a 퇴관일, and loadProposal must leave
        // him out, giving two proposal rows instead of three.
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 생년월일) VALUES "
                                 "('200903001', '홍길동', '03', '2001-03-05'), ('200903002', '김철수', '12', NULL)"));
        data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 퇴관일) VALUES ('200903003', '떠난이', '03', '2009-01-01')"));
    }
    // Builds an Entry with grade 15, division 03, exam 57 and examinee number A-12; only the
    // member number, exam date and certificate vary, so the name and birth date stay 홍길동's unless
    // a case overrides them.
    Entry entry(const QString& number, const QString& date, const QString& certificate) const
    {
        Entry e;
        e.memberNumber = number;
        e.gradeCode = QStringLiteral("15");
        e.divisionCode = QStringLiteral("03");
        e.name = QStringLiteral("홍길동");
        e.birthDate = QStringLiteral("2001-03-05");
        e.examNumber = 57;
        e.examDate = date;
        e.examineeNumber = QStringLiteral("A-12");
        e.certificateNumber = certificate;
        return e;
    }
    // One pipe-joined line per T_국기원승품 row, ordered by member and grade; with no certificate the
    // line ends in a bare '|'.
    QStringList gradeRows()
    {
        return data.column(QStringLiteral("SELECT printf('%s|%s|%s|%s|%s|%s', 회원번호, 급품코드, 심사명, 심사일자, 응심번호, 단증번호) "
                                          "FROM T_국기원승품 ORDER BY 회원번호, 급품코드"));
    }
    // One line per T_심사 row, ordered by member and 승급일자; the last field, 심사명, is where the exam
    // number shows up.
    QStringList history()
    {
        return data.column(QStringLiteral("SELECT printf('%s|%s|%s|%s|%s|%s', 회원번호, 승급일자, 심사구분, 단증번호, 평가, 심사명) "
                                          "FROM T_심사 ORDER BY 회원번호, 승급일자"));
    }
    // Google Test builds a new fixture for each case, so SetUp's rows are inserted afresh every
    // time.
    TestData data;
};

// Ten grade items from code 15 to code 24; a proposal for grade 15 lists both enrolled members
// unticked, and ticking row 1 yields an Entry that carries the grade, exam number and date given
// to loadProposal.
TEST_F(KukkiwonExamsTest, TheGradeChoiceAndTheProposalOfEveryMemberNotLeft)
{
    QStringList grades;
    for (const CodeLists::Item& grade : danGrades(data.session()))
        grades << grade.code + grade.text;
    EXPECT_EQ(grades.first(), QStringLiteral("151단"));
    EXPECT_EQ(grades.last(), QStringLiteral("241단보"));
    EXPECT_EQ(grades.size(), 10);
    CachedTable table(data.session(), {});
    // Arguments in order: no name, an empty filter, the grade item as code and text, exam number
    // 57 and the exam date.
    loadProposal(table, data.session(), QString(), {}, {QStringLiteral("15"), QStringLiteral("1단")}, 57, QStringLiteral("2009-03-05"));
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.value(1, QStringLiteral("부명")).toString(), QStringLiteral("중등부"));
    EXPECT_TRUE(tickedEntries(table).isEmpty());   // rows start unticked
    table.setValue(1, QStringLiteral("선택"), QStringLiteral("1"));
    const QList<Entry> ticked = tickedEntries(table);
    ASSERT_EQ(ticked.size(), 1);
    EXPECT_EQ(ticked[0].memberNumber, QStringLiteral("200903002"));
    EXPECT_EQ(ticked[0].gradeCode, QStringLiteral("15"));
    EXPECT_EQ(ticked[0].examNumber, 57);
    EXPECT_EQ(ticked[0].examDate, QStringLiteral("2009-03-05"));
    // Reloading the same table with a name gives one row, so a load replaces the earlier rows
    // rather than adding to them.
    loadProposal(table, data.session(), QStringLiteral("김철수"), {}, {}, 1, QString());
    EXPECT_EQ(table.rowCount(), 1);
}

TEST_F(KukkiwonExamsTest, ConfirmingInsertsThenUpdatesAndWritesHistoryOnlyWithACertificate)
{
    // Without a certificate the grade row is stored with the examinee number, but T_심사 stays
    // empty.
    record(data.session(), {entry(QStringLiteral("200903001"), QStringLiteral("2009-03-05"), QString())});
    EXPECT_EQ(joined(gradeRows()), joined({QStringLiteral("200903001|15|57|2009-03-05|A-12|")}));
    EXPECT_TRUE(history().isEmpty());   // an examinee number alone is no pass

    // The same member and grade again, now with a certificate: the one grade row is updated, and a
    // history row appears with 국기원, 합격 and exam 57.
    record(data.session(), {entry(QStringLiteral("200903001"), QStringLiteral("2009-03-05"), QStringLiteral("0712345"))});
    EXPECT_EQ(joined(gradeRows()), joined({QStringLiteral("200903001|15|57|2009-03-05|A-12|0712345")}));
    EXPECT_EQ(joined(history()), joined({QStringLiteral("200903001|2009-03-05|국기원|0712345|합격|57")}));

    // Corrected number and a moved date: the one history row follows.
    CachedTable table(data.session(), {});
    // Stored rows load ticked, so first() of tickedEntries is the single stored row, ready to be
    // edited and recorded again.
    loadStored(table, data.session(), {});
    Entry moved = tickedEntries(table).first();
    moved.examDate = QStringLiteral("2009-03-12");
    moved.certificateNumber = QStringLiteral("0799999");
    // After the date moves from 03-05 to 03-12 and the number changes, the expectation is still
    // exactly one history row, now at the new date.
    record(data.session(), {moved});
    EXPECT_EQ(joined(history()), joined({QStringLiteral("200903001|2009-03-12|국기원|0799999|합격|57")}));
}

TEST_F(KukkiwonExamsTest, AnUntickedRowOfTheListWritesNothingWhateverWasTypedInIt)
{
    // Two stored rows without certificates; the list then gives both a certificate and a new date,
    // but row 1 is unticked before recording.
    record(data.session(), {entry(QStringLiteral("200903001"), QStringLiteral("2009-03-05"), QString()),
                            entry(QStringLiteral("200903002"), QStringLiteral("2009-03-05"), QString())});
    CachedTable table(data.session(), {});
    loadStored(table, data.session(), {});
    ASSERT_EQ(table.rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        table.setValue(row, QStringLiteral("단증번호"), QStringLiteral("070000%1").arg(row));
        table.setValue(row, QStringLiteral("심사일자"), QStringLiteral("2009-03-12"));
    }
    // "0" unticks the row, so tickedEntries drops it and 200903002 keeps its old date, an empty
    // certificate and no history.
    table.setValue(1, QStringLiteral("선택"), QStringLiteral("0"));
    record(data.session(), tickedEntries(table));
    EXPECT_EQ(joined(gradeRows()), joined({QStringLiteral("200903001|15|57|2009-03-12|A-12|0700000"),
                                           QStringLiteral("200903002|15|57|2009-03-05|A-12|")}));
    EXPECT_EQ(joined(history()), joined({QStringLiteral("200903001|2009-03-12|국기원|0700000|합격|57")}));
}

TEST_F(KukkiwonExamsTest, ADojangExamOfTheSameDayIsKeptAndAFailureWritesNothing)
{
    // A 체육관 exam row with grade A on the day the 국기원 pass is recorded; after record it must still
    // be the only T_심사 row, unchanged.
    data.exec(QStringLiteral("INSERT INTO T_심사 (회원번호, 승급일자, 심사명, 심사구분, 평가) VALUES ('200903001', '2009-03-05', 12, '체육관', 'A')"));
    record(data.session(), {entry(QStringLiteral("200903001"), QStringLiteral("2009-03-05"), QStringLiteral("0712345"))});
    EXPECT_EQ(joined(history()), joined({QStringLiteral("200903001|2009-03-05|체육관||A|12")}));

    // The trigger aborts any insert for 200903002, which makes the second write of the batch fail.
    data.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON T_국기원승품 WHEN NEW.회원번호 = '200903002' "
                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // first, with the new grade code 16, is written before second fails, so the expected one grade
    // row and one history row show that its insert was undone, and inTransaction shows no
    // transaction left open.
    Entry second = entry(QStringLiteral("200903002"), QStringLiteral("2009-04-01"), QStringLiteral("1"));
    Entry first = entry(QStringLiteral("200903001"), QStringLiteral("2009-04-01"), QStringLiteral("2"));
    first.gradeCode = QStringLiteral("16");
    EXPECT_ANY_THROW(record(data.session(), {first, second}));
    EXPECT_EQ(gradeRows().size(), 1);
    EXPECT_EQ(history().size(), 1);
    EXPECT_FALSE(data.session().inTransaction());
}

TEST_F(KukkiwonExamsTest, StoredRowsFollowTheFilterAndOneIsDeleted)
{
    // The second stored row differs from the first in member, name, date and exam number, so each
    // filter below can single out one of them.
    Entry other = entry(QStringLiteral("200903002"), QStringLiteral("2009-04-01"), QString());
    other.name = QStringLiteral("김철수");
    other.examNumber = 58;
    record(data.session(), {entry(QStringLiteral("200903001"), QStringLiteral("2009-03-05"), QString()), other});
    CachedTable table(data.session(), {});
    // Reloads the shared table with a filter and returns its row count; the table keeps the last
    // filter's rows, which is why the check on row 0 follows the exam number filter.
    const auto storedCount = [&](const Filter& filter) {
        loadStored(table, data.session(), filter);
        return table.rowCount();
    };
    EXPECT_EQ(storedCount({}), 2);
    EXPECT_EQ(tickedEntries(table).size(), 2);   // stored rows start ticked
    // The Filter has five fields: the first holds a name, the third an exam date and the fifth an
    // exam number as text.
    EXPECT_EQ(storedCount({QStringLiteral("김철수"), {}, {}, {}, {}}), 1);
    EXPECT_EQ(storedCount({{}, {}, QStringLiteral("2009-03-05"), {}, {}}), 1);
    EXPECT_EQ(storedCount({{}, {}, {}, {}, QStringLiteral("58")}), 1);
    EXPECT_EQ(table.value(0, QStringLiteral("회원번호")).toString(), QStringLiteral("200903002"));
    // Deletes by member number and grade code; only 200903001's row is left.
    remove(data.session(), QStringLiteral("200903002"), QStringLiteral("15"));
    EXPECT_EQ(joined(gradeRows()), joined({QStringLiteral("200903001|15|57|2009-03-05|A-12|")}));
}

}
