/*
 * Drives AbsenceEntry against the fixture's database through its whole cycle. buildDay or lookUp
 * fills entry.table(), and the helpers read and edit that table by the 회원번호 column. reasonChosen
 * reacts to each edit, and confirm writes T_결석 and, for unexcused absences, T_벌점. Results are
 * checked through the table and through SQL that flattens each stored row into one space-separated
 * string. SetUp enrols six members: one joins after kDay and two carry 휴관일 or 퇴관일, so no day list
 * shows them. Table-driven tests clear the tables they touch before each case, so no case sees
 * another's rows.
 */
#include "attendance/AbsenceEntry.h"
#include "attendance/AttendanceFixture.h"
#include "common/UserError.h"
#include "datastore/DbError.h"

#include <functional>

namespace {

const QDate kDay(2009, 3, 10);
// Written exactly as the pick list shows it: the code, a closing parenthesis, two spaces, then the
// name. The penalty's 비고2 uses one space instead, as the expected strings below show.
const QString kUnexcused = QStringLiteral("07)  무단결석");

class AbsenceEntryTest : public AttendanceFixture {
protected:
    void SetUp() override
    {
        enrol(QStringLiteral("200901001"), QStringLiteral("가나다"), QStringLiteral("2009-01-05"));
        // 2009-03-10 is kDay itself, so a member joining on the day is listed in the day's list.
        enrol(QStringLiteral("200903001"), QStringLiteral("나비"), QStringLiteral("2009-03-10"));
        // Joins one day after kDay, so it is missing from every expected day list.
        enrol(QStringLiteral("200903002"), QStringLiteral("다음날"), QStringLiteral("2009-03-11"));
        enrol(QStringLiteral("200812001"), QStringLiteral("라휴관"), QStringLiteral("2008-12-01"));
        enrol(QStringLiteral("200812002"), QStringLiteral("마퇴관"), QStringLiteral("2008-12-01"));
        // The only member in division 01, which is what the division case filters on.
        enrol(QStringLiteral("200811001"), QStringLiteral("바유치"), QStringLiteral("2008-11-01"), QStringLiteral("01"));
        // setStatus dates both columns 2009-02-01, before kDay, so these two members drop out of
        // every day list.
        setStatus(QStringLiteral("200812001"), "휴관일");
        setStatus(QStringLiteral("200812002"), "퇴관일");
    }
    QStringList listed()
    {
        QStringList numbers;
        for (int row = 0; row < entry.table().rowCount(); ++row)
            numbers << entry.table().value(row, QStringLiteral("회원번호")).toString();
        return numbers;
    }
    int rowOf(const QString& number)
    {
        // indexOf gives -1 for a number that is not listed; the cast narrows Qt's qsizetype to
        // int.
        return int(listed().indexOf(number));
    }
    void choose(const QString& number, const QString& reason, const QString& remark = QString())
    {
        const int row = rowOf(number);
        // An ASSERT inside a void helper only returns from the helper, so the calling test carries
        // on after the failure is recorded.
        ASSERT_GE(row, 0) << number.toStdString();
        entry.table().setValue(row, QStringLiteral("사유"), reason);
        if (!remark.isEmpty())
            entry.table().setValue(row, QStringLiteral("비고"), remark);
        // Called after the values are set so that it sees the new reason; this call is what dates
        // or undates the row.
        entry.reasonChosen(row);
    }
    QStringList stored()
    {
        // In SQLite, || yields NULL if any operand is NULL, so COALESCE keeps rows that have no
        // code or remark. Such rows show two spaces in a row, as in the expected strings.
        return data.column(QStringLiteral("SELECT 회원번호 || ' ' || 결석일자 || ' ' || COALESCE(결석사유코드, '') || ' ' || "
                                          "COALESCE(비고, '') || ' ' || COALESCE(비고2, '') FROM T_결석 ORDER BY 회원번호, 결석일자"));
    }
    QStringList penalties()
    {
        // There is no COALESCE here because every penalty row the tests expect has all five
        // columns filled.
        return data.column(QStringLiteral("SELECT 회원번호 || ' ' || 순번 || ' ' || 벌점일자 || ' ' || 벌점코드 || ' ' || 비고2 "
                                          "FROM T_벌점 ORDER BY 회원번호, 순번"));
    }

    // data belongs to the base class and is built before this member, so its session exists when
    // the entry is constructed.
    AbsenceEntry entry{data.session()};
};

TEST_F(AbsenceEntryTest, TheDayListHoldsEveryActiveMemberJoinedByTheDayOnce)
{
    struct Case {
        const char* name;
        std::function<void()> before;
        AbsenceFilter filter;
        QStringList expected;
    };
    // The filter is written as {condition with named bindings, name prefix}; the condition refers
    // to the member table as m.
    const Case cases[] = {
        {"first entry of the day", [] {}, {}, {"200811001", "200901001", "200903001"}},
        {"second entry: a member already absent is still listed once",
         [this] { absent(QStringLiteral("200901001"), QStringLiteral("2009-03-10")); absent(QStringLiteral("200901001"), QStringLiteral("2009-03-09")); },
         {}, {"200811001", "200901001", "200903001"}},
        {"name prefix", [] {}, {{}, QStringLiteral("나")}, {"200903001"}},
        {"division", [] {}, {{QStringLiteral("m.부별코드 = :b"), {{QStringLiteral("b"), QStringLiteral("01")}}}, {}}, {"200811001"}},
    };
    for (const Case& c : cases) {
        // Clears the absences left by the previous case's before step.
        data.exec(QStringLiteral("DELETE FROM T_결석"));
        // In the second case, absences already stored on the day or on another day must not
        // duplicate a member's row.
        c.before();
        entry.buildDay(kDay, c.filter);
        EXPECT_EQ(listed(), c.expected) << c.name;
    }
}

TEST_F(AbsenceEntryTest, AStoredAbsenceShowsItsReasonAndOthersNone)
{
    absent(QStringLiteral("200901001"), QStringLiteral("2009-03-10"), QStringLiteral("02"), QStringLiteral("부모"));
    entry.buildDay(kDay, {});
    const CachedTable& t = entry.table();
    const int stored = rowOf(QStringLiteral("200901001"));
    // Code 02 is shown as its pick-list item, and 결석일자1 carries the stored day. The other member's
    // 결석일자 stays null until a reason is chosen.
    EXPECT_EQ(t.value(stored, QStringLiteral("사유")).toString(), QStringLiteral("02)  부상"));
    EXPECT_EQ(t.value(stored, QStringLiteral("비고")).toString(), QStringLiteral("부모"));
    EXPECT_EQ(t.value(stored, QStringLiteral("결석일자1")).toString(), QStringLiteral("2009-03-10"));
    const int other = rowOf(QStringLiteral("200903001"));
    EXPECT_TRUE(t.value(other, QStringLiteral("사유")).isNull());
    EXPECT_TRUE(t.value(other, QStringLiteral("결석일자")).isNull());
}

TEST_F(AbsenceEntryTest, ChoosingAReasonDatesTheRowWithTheDayOfTheList)
{
    entry.buildDay(kDay, {});
    const int row = rowOf(QStringLiteral("200901001"));
    choose(QStringLiteral("200901001"), QStringLiteral("01)  질병"));
    EXPECT_EQ(entry.table().value(row, QStringLiteral("결석일자")).toString(), QStringLiteral("2009-03-10"));
    // A reason of just ")" has an empty code, and choosing it clears the date again.
    choose(QStringLiteral("200901001"), QStringLiteral(")"));
    EXPECT_TRUE(entry.table().value(row, QStringLiteral("결석일자")).toString().isEmpty());
}

TEST_F(AbsenceEntryTest, ConfirmStoresOneAbsencePerChosenReason)
{
    // Adds a one-character code, so the third case checks that a code of any width is stored as
    // chosen.
    data.exec(QStringLiteral("INSERT INTO T_결석사유 (결석사유코드, 결석사유) VALUES ('1', '감기')"));
    // An earlier penalty with 순번 4 makes the unexcused case expect 순번 5 for the same member.
    data.exec(QStringLiteral("INSERT INTO T_벌점 (회원번호, 순번, 벌점일자, 벌점코드, 비고2) VALUES ('200903001', 4, '2009-01-02', '06', '06) 지각')"));
    struct Case {
        const char* name;
        QList<QPair<const char*, const char*>> choices;   // member, reason
        QStringList absences;
        QStringList penalties;
    };
    const Case cases[] = {
        {"two reasons, two rows", {{"200901001", "01)  질병"}, {"200811001", "05)  여행"}},
         {"200811001 2009-03-10 05  05)  여행", "200901001 2009-03-10 01  01)  질병"}, {}},
        {"empty and \")\" store nothing", {{"200901001", ")"}, {"200811001", "  "}}, {}, {}},
        {"a one-character code", {{"200901001", "1)  감기"}}, {"200901001 2009-03-10 1  1)  감기"}, {}},
        {"unexcused: the absence and one penalty with the next 순번", {{"200903001", "07)  무단결석"}},
         {"200903001 2009-03-10 07  07)  무단결석"}, {"200903001 5 2009-03-10 07 07) 무단결석"}},
    };
    for (const Case& c : cases) {
        data.exec(QStringLiteral("DELETE FROM T_결석"));
        // Only the penalties that confirm adds are removed; the 06 one inserted above stays for
        // every case.
        data.exec(QStringLiteral("DELETE FROM T_벌점 WHERE 벌점코드 = '07'"));
        entry.buildDay(kDay, {});
        for (const auto& [member, reason] : c.choices)
            choose(QString::fromUtf8(member), QString::fromUtf8(reason));
        entry.confirm();
        EXPECT_EQ(stored(), c.absences) << c.name;
        QStringList unexcused = penalties();
        // The standing 06 penalty is dropped from the comparison, so only the penalties from this
        // confirm remain.
        unexcused.removeAll(QStringLiteral("200903001 4 2009-01-02 06 06) 지각"));
        EXPECT_EQ(unexcused, c.penalties) << c.name;
    }
}

TEST_F(AbsenceEntryTest, TheUnexcusedPenaltyIsGivenOncePerMemberAndDay)
{
    entry.buildDay(kDay, {});
    choose(QStringLiteral("200901001"), kUnexcused);
    entry.confirm();
    // The absence is deleted and entered again: the day's penalty stands.
    entry.lookUp(kDay, kDay, {});
    // The look-up for the single day holds just this one absence, so row 0 is that absence, and
    // the next confirm deletes it.
    entry.table().removeRow(0);
    entry.confirm();
    EXPECT_TRUE(stored().isEmpty());
    entry.buildDay(kDay, {});
    choose(QStringLiteral("200901001"), kUnexcused);
    entry.confirm();
    EXPECT_EQ(stored().size(), 1);
    // There is still one penalty, with 순번 1: deleting the absence left it in place, and
    // re-entering did not add another.
    EXPECT_EQ(penalties(), QStringList{QStringLiteral("200901001 1 2009-03-10 07 07) 무단결석")});
}

TEST_F(AbsenceEntryTest, WithoutThePenaltyItemUnexcusedAbsencesCarryNoPenalty)
{
    // Without this item, unexcused absences are still stored but no penalty row is written.
    data.exec(QStringLiteral("DELETE FROM T_벌점항목 WHERE 벌점명 = '무단결석'"));
    entry.buildDay(kDay, {});
    choose(QStringLiteral("200901001"), kUnexcused);
    entry.confirm();
    EXPECT_EQ(stored().size(), 1);
    EXPECT_TRUE(penalties().isEmpty());
}

TEST_F(AbsenceEntryTest, AFailedConfirmWritesNothingAndTheRetrySucceeds)
{
    // The trigger makes every penalty insert fail, which happens while confirm writes the
    // unexcused absence.
    data.exec(QStringLiteral("CREATE TRIGGER refuse_penalty BEFORE INSERT ON T_벌점 BEGIN SELECT RAISE(ABORT, 'disk trouble'); END"));
    entry.buildDay(kDay, {});
    choose(QStringLiteral("200811001"), QStringLiteral("01)  질병"), QStringLiteral("본인"));
    choose(QStringLiteral("200901001"), kUnexcused);
    EXPECT_THROW(entry.confirm(), DbError);
    // The other member's 질병 absence is not kept either, so confirm writes all or nothing.
    EXPECT_TRUE(stored().isEmpty());
    // The table keeps the chosen reasons after the failure, so the retry needs no re-entry.
    EXPECT_EQ(entry.table().value(rowOf(QStringLiteral("200901001")), QStringLiteral("사유")).toString(), kUnexcused);

    data.exec(QStringLiteral("DROP TRIGGER refuse_penalty"));
    entry.confirm();
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("200811001 2009-03-10 01 본인 01)  질병"),
                                     QStringLiteral("200901001 2009-03-10 07  07)  무단결석")}));
    EXPECT_EQ(penalties().size(), 1);
}

TEST_F(AbsenceEntryTest, EditsAndDeletionsAreWrittenInAPassThatAlsoInserts)
{
    absent(QStringLiteral("200901001"), QStringLiteral("2009-03-10"), QStringLiteral("01"));
    absent(QStringLiteral("200811001"), QStringLiteral("2009-03-10"), QStringLiteral("02"));
    entry.buildDay(kDay, {});
    choose(QStringLiteral("200901001"), kUnexcused, QStringLiteral("부모"));   // edited
    // The stored absence behind the removed row is gone from T_결석 after confirm.
    entry.table().removeRow(rowOf(QStringLiteral("200811001")));             // deleted
    choose(QStringLiteral("200903001"), QStringLiteral("03)  가족행사"));     // inserted
    entry.confirm();
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("200901001 2009-03-10 07 부모 07)  무단결석"),
                                     QStringLiteral("200903001 2009-03-10 03  03)  가족행사")}));
    // A stored absence changed to unexcused gets the day's penalty as a new one does.
    EXPECT_EQ(penalties(), QStringList{QStringLiteral("200901001 1 2009-03-10 07 07) 무단결석")});
    // After confirming the list holds what is stored for the day.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("200901001"), QStringLiteral("200903001")}));
}

// A stored reason reads exactly as the pick-list item it was chosen from,
// whichever list shows it.
TEST_F(AbsenceEntryTest, AStoredReasonReadsAsItsPickListItemInEveryList)
{
    absent(QStringLiteral("200901001"), QStringLiteral("2009-03-10"), QStringLiteral("03"));
    const QString item = QStringLiteral("03)  가족행사");
    // reasonEntries is static and takes the session; the stored code must render as one of its
    // items.
    EXPECT_TRUE(AbsenceEntry::reasonEntries(data.session()).contains(item));
    const struct {
        const char* name;
        std::function<void()> load;
    } lists[] = {
        {"the day's entry list", [this] { entry.buildDay(kDay, {}); }},
        {"the look-up list", [this] { entry.lookUp(kDay, kDay, {}); }},
    };
    for (const auto& list : lists) {
        list.load();
        const int row = rowOf(QStringLiteral("200901001"));
        ASSERT_GE(row, 0) << list.name;
        EXPECT_EQ(entry.table().value(row, QStringLiteral("사유")).toString(), item) << list.name;
    }
}

TEST_F(AbsenceEntryTest, TheLookUpListsStoredAbsencesOfThePeriodForEditing)
{
    absent(QStringLiteral("200901001"), QStringLiteral("2009-03-02"), QStringLiteral("01"));
    absent(QStringLiteral("200901001"), QStringLiteral("2009-03-20"), QStringLiteral("01"));
    absent(QStringLiteral("200812001"), QStringLiteral("2009-03-03"));   // resting: not listed
    absent(QStringLiteral("200811001"), QStringLiteral("2009-04-01"));   // after the period
    entry.lookUp(QDate(2009, 3, 1), QDate(2009, 3, 31), {});
    // Only 200901001's two March absences remain, and row 1 is the one of 2009-03-20, as the
    // stored remark after confirm shows.
    ASSERT_EQ(listed(), (QStringList{QStringLiteral("200901001"), QStringLiteral("200901001")}));
    EXPECT_EQ(entry.table().value(0, QStringLiteral("사유")).toString(), QStringLiteral("01)  질병"));
    entry.table().setValue(1, QStringLiteral("비고"), QStringLiteral("친척"));
    entry.confirm();
    // The trailing space comes from the empty 비고2 of a row the fixture inserted directly.
    EXPECT_TRUE(stored().contains(QStringLiteral("200901001 2009-03-20 01 친척 ")));
    // A period whose end comes before its start is refused with UserError.
    EXPECT_THROW(entry.lookUp(QDate(2009, 3, 31), QDate(2009, 3, 1), {}), UserError);
}

}
