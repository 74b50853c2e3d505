/*
 * Checks the member card: the browse list, loading a member, edit refusals, field checks, saving
 * with CardSets, cancelling flagged sets, and MemberDeletion. The fixture inserts members with
 * fixed valid resident-number and date fields, and reads columns and row counts back. Saving works
 * in a set order: fill a CachedTable from familyTable and readFamily, plug it into a CardSets,
 * flag it, then call MemberCard::save. The flag and the table's pending changes are cleared only
 * when the save succeeds. MemberDeletionTest builds on the same fixture, fills every record table
 * and a photo file, then checks what run removes and what it keeps when a database step fails.
 */
#include "common/ProgramFolder.h"
#include "datastore/CachedTable.h"
#include "datastore/DbError.h"
#include "datastore/Query.h"
#include "datastore/TableColumns.h"
#include "fees/HeadcountTally.h"
#include "members/CardSets.h"
#include "members/MemberCard.h"
#include "members/MemberDeletion.h"
#include "members/MemberPhoto.h"
#include "support/TestData.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using MemberCard::MemberList;

// Each test gets its own TestData, so the members and triggers of one test are not seen by
// another.
class MemberCardTest : public ::testing::Test {
protected:
    void enrol(const QString& number, const QString& name, const QString& rested = {}, const QString& left = {})
    {
        // The fixed resident number, birth date and join date pass MemberCard::check, so only the
        // field a test changes can be refused.
        Query insert(data.session(), QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 주민등록번호, 생년월일, 입관일, 휴관일, 퇴관일) "
                                                    "VALUES (:n, :m, '010203-3123456', '2001-02-03', '2009-01-05', :r, :l)"));
        insert.setText(QStringLiteral("n"), number).setText(QStringLiteral("m"), name);
        // An empty argument is written as NULL, so a member is resting or has left only when a
        // date is given.
        insert.setValue(QStringLiteral("r"), rested.isEmpty() ? QVariant() : QVariant(rested));
        insert.setValue(QStringLiteral("l"), left.isEmpty() ? QVariant() : QVariant(left));
        insert.exec();
    }
    QString member(const QString& number, const QString& column)
    {
        Query query(data.session(), QStringLiteral("SELECT %1 FROM T_회원 WHERE 회원번호 = :n").arg(column));
        query.setText(QStringLiteral("n"), number);
        query.open();
        // Tells a missing member row apart from an empty column value.
        return query.isEmpty() ? QStringLiteral("<no row>") : query.text(column);
    }
    // Builds the details map that save expects, holding exactly the detailColumns values of the
    // loaded row. It assumes the member exists, because the result of load is dereferenced.
    QVariantMap detailsOf(const QString& number)
    {
        QVariantMap details;
        const auto loaded = MemberCard::load(data.session(), number);
        for (const QString& column : MemberCard::detailColumns())
            details.insert(column, loaded->row.value(column));
        return details;
    }
    int rowsOf(const QString& table, const QString& number)
    {
        Query query(data.session(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE 회원번호 = :n").arg(table));
        query.setText(QStringLiteral("n"), number);
        return query.scalar().toInt();
    }

    TestData data;
};

TEST_F(MemberCardTest, TheListHoldsActiveAndRestingMembersByNameAndStopsAtBothEnds)
{
    enrol(QStringLiteral("200901001"), QStringLiteral("나"));
    enrol(QStringLiteral("200901002"), QStringLiteral("가"), QStringLiteral("2009-02-01"));
    enrol(QStringLiteral("200901003"), QStringLiteral("다"), {}, QStringLiteral("2009-02-01"));
    enrol(QStringLiteral("200901004"), QStringLiteral("라"));
    MemberList list;
    list.load(data.session());
    QStringList names;
    for (const MemberList::Member& m : list.members())
        names << m.name;
    // The member who has left is not listed, and the others are sorted by name: 가 (200901002), 나
    // (200901001), 라 (200901004).
    EXPECT_EQ(names, (QStringList{QStringLiteral("가"), QStringLiteral("나"), QStringLiteral("라")}));

    // The failed locate leaves the position where it was, and the next line moves to the last
    // entry, index 2.
    EXPECT_FALSE(list.locate(QStringLiteral("200901003")));   // left: not listed, the position stays
    ASSERT_TRUE(list.locate(QStringLiteral("200901004")));
    // From index 2, next is refused at the end. Then previous gives 200901001 (index 1) and
    // 200901002 (index 0), previous is refused at the start, and next returns to 200901001. A
    // refused step gives an empty number.
    const struct {
        bool forward;
        const char* number;
        const char* refusal;
    } steps[] = {
        {true, "", "자료의 끝입니다."},
        {false, "200901001", ""},
        {false, "200901002", ""},
        {false, "", "자료의 처음입니다."},
        {true, "200901001", ""},
    };
    for (const auto& s : steps) {
        const MemberList::Step step = s.forward ? list.next() : list.previous();
        EXPECT_EQ(step.number, QString::fromUtf8(s.number));
        EXPECT_EQ(step.refusal, QString::fromUtf8(s.refusal));
    }
    // The position left by the final step, the zero-based index of 200901001.
    EXPECT_EQ(list.position(), 1);
}

TEST_F(MemberCardTest, LoadingReadsTheMemberOnceWithHisPostalCodesFirstNeighbourhood)
{
    enrol(QStringLiteral("200901001"), QStringLiteral("홍길동"));
    enrol(QStringLiteral("200901002"), QStringLiteral("이몽룡"));
    enrol(QStringLiteral("200901003"), QStringLiteral("성춘향"));
    // Three neighbourhoods share one postal code. The loaded text uses 역삼1동, which sorts first,
    // not 역삼2동, which was inserted first.
    data.exec(QStringLiteral("INSERT INTO T_우편번호 (우편번호, 동) VALUES ('990-001', '역삼2동'), ('990-001', '역삼1동'), ('990-001', '역삼3동')"));
    data.exec(QStringLiteral("UPDATE T_회원 SET 우편번호 = '990-001' WHERE 회원번호 = '200901001'"));
    data.exec(QStringLiteral("UPDATE T_회원 SET 우편번호 = '999-999' WHERE 회원번호 = '200901002'"));
    // A postal code with no T_우편번호 row shows the code alone, and a member without a code shows an
    // empty text.
    const struct {
        const char* number;
        const char* postal;
    } cases[] = {{"200901001", "990-001)역삼1동"}, {"200901002", "999-999"}, {"200901003", ""}};
    for (const auto& c : cases) {
        const auto loaded = MemberCard::load(data.session(), QString::fromUtf8(c.number));
        ASSERT_TRUE(loaded) << c.number;
        EXPECT_EQ(loaded->number(), QString::fromUtf8(c.number));
        EXPECT_EQ(loaded->postalText, QString::fromUtf8(c.postal));
    }
    // A number with no member row loads as an empty result.
    EXPECT_FALSE(MemberCard::load(data.session(), QStringLiteral("200901009")));
}

TEST_F(MemberCardTest, EditingIsRefusedForARestingMemberAndWhenNoMemberIsShown)
{
    enrol(QStringLiteral("200901001"), QStringLiteral("홍길동"));
    enrol(QStringLiteral("200901002"), QStringLiteral("이몽룡"), QStringLiteral("2009-02-01"));
    // A row with only a number, so its name is NULL.
    data.exec(QStringLiteral("INSERT INTO T_회원 (회원번호) VALUES ('200901003')"));
    const struct {
        const char* number;
        const char* refusal;
    } cases[] = {{"200901001", ""},
                 {"200901002", "휴관자료는 수정할 수 없습니다."},
                 {"200901003", "회원명을 입력해 주십시요."},
                 {"200901009", "회원명을 입력해 주십시요."}};
    // A member with no name and a number with no row both get the name refusal, while a resting
    // member gets the rest refusal.
    for (const auto& c : cases)
        EXPECT_EQ(MemberCard::editRefusal(MemberCard::load(data.session(), QString::fromUtf8(c.number))), QString::fromUtf8(c.refusal))
            << c.number;
}

TEST_F(MemberCardTest, OkChecksTheResidentNumberAndDatesFrom1900)
{
    const struct {
        const char* column;
        const char* value;
        const char* refusal;
    } cases[] = {
        {"주민등록번호", "010203-312345", "주민등록번호를 13자리로 입력하세요."},
        {"주민등록번호", "      -       ", "주민등록번호를 13자리로 입력하세요."},
        {"주민등록번호", "010203-3123456", ""},
        {"생년월일", "1899-12-31", "생년월일은 1900년 이후로 입력하세요."},
        {"생년월일", "", "생년월일은 1900년 이후로 입력하세요."},
        {"생년월일", "1900-01-01", ""},
        {"입관일", "1899-12-31", "입관일은 1900년 이후로 입력하세요."},
        {"입관일", "1900-01-01", ""},
    };
    for (const auto& c : cases) {
        // Starts each case from valid details, so only the column under test can cause the
        // refusal.
        QVariantMap details{{QStringLiteral("주민등록번호"), QStringLiteral("010203-3123456")},
                            {QStringLiteral("생년월일"), QStringLiteral("2001-02-03")},
                            {QStringLiteral("입관일"), QStringLiteral("2009-01-05")}};
        details.insert(QString::fromUtf8(c.column), QString::fromUtf8(c.value));
        const MemberCard::Refusal refusal = MemberCard::check(details);
        EXPECT_EQ(refusal.message, QString::fromUtf8(c.refusal)) << c.column << " " << c.value;
        // A refusal also names the column it concerns.
        if (refusal.refused())
            EXPECT_EQ(refusal.column, QString::fromUtf8(c.column));
    }
}

TEST_F(MemberCardTest, SavingWritesTheDetailsWithClass12AndTheFamily)
{
    const QString number = QStringLiteral("200901001");
    enrol(number, QStringLiteral("홍길동"));
    QVariantMap details = detailsOf(number);
    details[QStringLiteral("반")] = QStringLiteral("12");
    details[QStringLiteral("전화번호")] = QStringLiteral("555-1234");
    // A number is stored in 수련비 and reads back as the text "70000".
    details[QStringLiteral("수련비")] = 70000;
    auto family = MemberCard::familyTable(data.session());
    MemberCard::readFamily(data.session(), *family, number);
    const int row = family->appendRow();
    family->setValue(row, QStringLiteral("회원번호"), number);
    family->setValue(row, QStringLiteral("순번"), 1);
    family->setValue(row, QStringLiteral("관계"), QStringLiteral("모"));
    CardSets sets;
    sets.plug(CardSets::Family, family.get());
    // Only flagged sets are saved. After a successful save, the flag and the table's pending
    // changes are both cleared.
    sets.flag(CardSets::Family);
    MemberCard::save(data.session(), number, details, sets);

    EXPECT_EQ(MemberCard::load(data.session(), number)->row.value(QStringLiteral("반")).toString(), QStringLiteral("12"));
    EXPECT_EQ(member(number, QStringLiteral("전화번호")), QStringLiteral("555-1234"));
    EXPECT_EQ(member(number, QStringLiteral("수련비")), QStringLiteral("70000"));
    EXPECT_EQ(rowsOf(QStringLiteral("T_가족사항"), number), 1);
    EXPECT_FALSE(sets.isFlagged(CardSets::Family));
    EXPECT_FALSE(family->hasChanges());
}

TEST_F(MemberCardTest, AFailedSetLeavesTheMemberRowAndTheRetrySavesOnce)
{
    const QString number = QStringLiteral("200901001");
    enrol(number, QStringLiteral("홍길동"));
    // Makes every insert into T_가족사항 fail, so the family set fails after the member details have
    // been sent in the same save.
    data.exec(QStringLiteral("CREATE TRIGGER refuse_family BEFORE INSERT ON T_가족사항 BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    QVariantMap details = detailsOf(number);
    details[QStringLiteral("전화번호")] = QStringLiteral("555-1234");
    auto family = MemberCard::familyTable(data.session());
    MemberCard::readFamily(data.session(), *family, number);
    for (int i = 1; i <= 2; ++i) {
        const int row = family->appendRow();
        family->setValue(row, QStringLiteral("회원번호"), number);
        family->setValue(row, QStringLiteral("순번"), i);
    }
    CardSets sets;
    sets.plug(CardSets::Family, family.get());
    sets.flag(CardSets::Family);

    EXPECT_THROW(MemberCard::save(data.session(), number, details, sets), DbError);
    // The phone change is not kept: the member row still reads as before the failed save.
    EXPECT_EQ(member(number, QStringLiteral("전화번호")), QString());
    EXPECT_EQ(rowsOf(QStringLiteral("T_가족사항"), number), 0);
    // The flag and the two appended rows stay pending, so the retry below can save the same set
    // again.
    EXPECT_TRUE(sets.isFlagged(CardSets::Family));
    EXPECT_TRUE(family->hasChanges());

    data.exec(QStringLiteral("DROP TRIGGER refuse_family"));
    // With the trigger dropped, the same call writes the phone number and exactly two family rows.
    MemberCard::save(data.session(), number, details, sets);
    EXPECT_EQ(member(number, QStringLiteral("전화번호")), QStringLiteral("555-1234"));
    EXPECT_EQ(rowsOf(QStringLiteral("T_가족사항"), number), 2);
}

TEST_F(MemberCardTest, CancellingDiscardsOnlyTheFlaggedSets)
{
    const QString number = QStringLiteral("200901001");
    enrol(number, QStringLiteral("홍길동"));
    auto family = MemberCard::familyTable(data.session());
    auto other = MemberCard::familyTable(data.session());
    // Each table gets one unsaved appended row, so the test can see which one the cancel discards.
    for (auto* table : {family.get(), other.get()}) {
        MemberCard::readFamily(data.session(), *table, number);
        table->appendRow();
    }
    CardSets sets;
    sets.plug(CardSets::Family, family.get());
    sets.plug(CardSets::Suggestions, other.get());
    sets.flag(CardSets::Family);
    EXPECT_EQ(sets.flaggedTables(), QList<CachedTable*>{family.get()});
    // Only the flagged Family table loses its pending row. The Suggestions table, plugged in but
    // not flagged, keeps its row.
    sets.cancelFlagged();
    EXPECT_EQ(family->rowCount(), 0);
    EXPECT_EQ(other->rowCount(), 1);
    EXPECT_FALSE(sets.isFlagged(CardSets::Family));
}

// Every record table the file holds gets one row of the deleted member and one of another.
class MemberDeletionTest : public MemberCardTest {
protected:
    // Both members get one row in every record table that exists, plus a payment row in T_수련비납부,
    // which the deletion is expected to keep.
    void SetUp() override
    {
        for (const QString& number : {kGone, kStays}) {
            enrol(number, QStringLiteral("홍길동"));
            for (const QString& table : MemberDeletion::recordTables())
                if (TableColumns::tableExists(data.session(), table))
                    insertRecord(table, number);
            data.exec(QStringLiteral("INSERT INTO T_수련비납부 (회원번호, 년월분, 납부일자, 순번, 납부액) VALUES ('%1', '200903', '2009-03-02', 1, 50000)")
                          .arg(number));
        }
        // Only kGone gets a photo file, so the tests can check that run removes it or keeps it.
        QFile photo(MemberPhoto::file(kGone));
        ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
        photo.write("BM");
    }
    // A row with the member's number and a value in every column that must hold one.
    void insertRecord(const QString& table, const QString& number)
    {
        Query info(data.session(), QStringLiteral("SELECT name, \"notnull\", pk FROM pragma_table_info(:t)"));
        info.setText(QStringLiteral("t"), table);
        info.open();
        QStringList columns{QStringLiteral("회원번호")};
        QStringList values{QStringLiteral("'%1'").arg(number)};
        for (bool more = info.first(); more; more = info.next()) {
            const QString name = info.text(QStringLiteral("name"));
            // Columns that are NOT NULL or part of the key are filled, so the insert meets their
            // constraints without knowing each table's layout.
            if (name != QStringLiteral("회원번호") && (info.integer(QStringLiteral("notnull")) || info.integer(QStringLiteral("pk")))) {
                columns << name;
                values << QStringLiteral("'%1'").arg(number);   // unique per member
            }
        }
        data.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
    }
    // Sums the member's rows over the record tables that exist, the same tables SetUp filled.
    int recordsOf(const QString& number)
    {
        int rows = 0;
        for (const QString& table : MemberDeletion::recordTables())
            if (TableColumns::tableExists(data.session(), table))
                rows += rowsOf(table, number);
        return rows;
    }

    const QString kGone = QStringLiteral("200901001");
    const QString kStays = QStringLiteral("200901002");
    // The deletion date, which falls in March 2009, the month whose tally is checked.
    const QDate kToday{2009, 3, 10};
};

TEST_F(MemberDeletionTest, RemovesTheMemberHisRecordsAndPhotoAndCountsOneLeaver)
{
    data.exec(QStringLiteral("INSERT INTO T_인원현황 (년도, 입관03) VALUES (2009, 4)"));   // 퇴관03 NULL
    const int recordTablesHeld = recordsOf(kStays);
    // Guards against the check passing without testing much: at least 13 record tables must exist
    // and hold a row for kStays.
    ASSERT_GE(recordTablesHeld, 13);

    const MemberDeletion::Outcome outcome = MemberDeletion::run(data.session(), kGone, kToday);
    EXPECT_FALSE(outcome.photoKept);
    EXPECT_EQ(member(kGone, QStringLiteral("회원명")), QStringLiteral("<no row>"));
    EXPECT_EQ(recordsOf(kGone), 0);
    EXPECT_EQ(recordsOf(kStays), recordTablesHeld);
    // The payment row is not among the deleted records and remains.
    EXPECT_EQ(rowsOf(QStringLiteral("T_수련비납부"), kGone), 1);
    EXPECT_EQ(HeadcountTally::count(data.session(), HeadcountTally::Kind::Leaving, 2009, 3), 1);
    // The deleted member is logged as a leaver on the deletion date with reason code 99.
    EXPECT_EQ(data.column(QStringLiteral("SELECT 회원번호 || ' ' || 퇴관일 || ' ' || 퇴관사유코드 FROM T_퇴관사유별현황")),
              QStringList{QStringLiteral("200901001 2009-03-10 99")});
    // photoKept is false, and the file is gone from disk.
    EXPECT_FALSE(QFile::exists(MemberPhoto::file(kGone)));
}

TEST_F(MemberDeletionTest, AFailureKeepsEveryRowTheTallyAndThePhoto)
{
    // Makes deleting from T_수료증지급 fail partway through the record deletions.
    data.exec(QStringLiteral("CREATE TRIGGER refuse_delete BEFORE DELETE ON T_수료증지급 BEGIN SELECT RAISE(ABORT, 'injected'); END"));
    const int held = recordsOf(kGone);
    // After the error, every row, the tally, the log and the photo file are checked as they were
    // before the call.
    EXPECT_THROW(MemberDeletion::run(data.session(), kGone, kToday), DbError);
    EXPECT_EQ(member(kGone, QStringLiteral("회원명")), QStringLiteral("홍길동"));
    EXPECT_EQ(recordsOf(kGone), held);
    EXPECT_EQ(HeadcountTally::count(data.session(), HeadcountTally::Kind::Leaving, 2009, 3), 0);
    EXPECT_EQ(data.count(QStringLiteral("T_퇴관사유별현황")), 0);
    EXPECT_TRUE(QFile::exists(MemberPhoto::file(kGone)));
}

}
