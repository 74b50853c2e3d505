/*
 * Tests the enrolment of a new trainee. validate checks a Form and returns a Refusal carrying a
 * message, caption, the field to focus and whether to offer the screen for cancelling a closing.
 * save writes the member, family, suggestions, motive log and yearly tally together, plus an
 * optional first payment in its own savepoint. Failures are forced with triggers that
 * RAISE(ABORT), another copy of the program is played by a second Session on the same file, and a
 * crash is played by a death test that exits from inside a trigger.
 */
#include "common/Clock.h"
#include "datastore/DbError.h"
#include "datastore/Query.h"
#include "fees/ClosedMonth.h"
#include "members/Enrolment.h"
#include "support/TestData.h"

#include <QSqlDriver>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>

namespace {

// The exit status the death test expects, so a crash mid-save can be told apart from the child's
// normal _Exit(0).
constexpr int kCrashCode = 9;

// The process dies the moment the cash line is written: no destructor, no
// rollback, the way a power cut or a kill leaves the file.
void dieOnCashLine(Session& session)
{
    const QVariant handle = session.database().driver()->handle();
    // The cast on the next line is only valid for SQLite's native handle. ASSERT returns early
    // from this void function if the driver is another one.
    ASSERT_STREQ(handle.typeName(), "sqlite3*");
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    // std::_Exit ends the process without unwinding, destructors or atexit handlers, so the open
    // transaction is neither committed nor rolled back.
    sqlite3_create_function(connection, "die_now", 0, SQLITE_UTF8, nullptr,
                            [](sqlite3_context*, int, sqlite3_value**) { std::_Exit(kCrashCode); }, nullptr, nullptr);
    // A TEMP trigger exists only on this connection, so the parent's session is untouched. It
    // fires after the cash-book row is inserted, which is the last write the test expects before
    // the commit.
    Query(session, QStringLiteral("CREATE TEMP TRIGGER die AFTER INSERT ON main.T_금전출납 BEGIN SELECT die_now(); END")).exec();
}

using Enrolment::Field;
using Enrolment::Form;

// A form that passes validate, as checked at the end of the required-field test. Each case changes
// one field of it. The join date 2009-03-05 puts the enrolment in month 200903.
Form complete()
{
    Form f;
    f.memberNumber = QStringLiteral("200903001");
    f.name = QStringLiteral("홍길동");
    f.englishName = QStringLiteral("Hong Gildong");
    f.hanjaName = QStringLiteral("洪吉童");
    f.birthDate = QStringLiteral("2002-05-07");
    f.calendar = QStringLiteral("양");
    f.sex = QStringLiteral("남");
    f.residentNumber = QStringLiteral("020507-3123456");
    f.divisionCode = QStringLiteral("03");
    f.joinDate = QStringLiteral("2009-03-05");
    f.schoolYear = QStringLiteral("초등 1");
    f.gradeCode = QStringLiteral("01");
    f.areaCode = QStringLiteral("3");
    f.phone = QStringLiteral("4000-1234");
    f.postalText = QStringLiteral("138-701)  서울 송파구 가락1동");
    f.address = QStringLiteral("가락동 1번지");
    f.payDay = QStringLiteral("5");
    f.fee = QStringLiteral("80000");
    f.motiveCode = QStringLiteral("01");
    return f;
}

// A pointer to a Form member lets one loop blank each required field in turn.
struct RequiredCase {
    QString Form::*field;
    const char* word;
    Field focus;
};

TEST(Enrolment, EachMissingRequiredFieldIsNamed)
{
    const RequiredCase cases[] = {
        {&Form::name, "이름", Field::Name},         {&Form::birthDate, "생년월일", Field::BirthDate},
        {&Form::calendar, "양/음", Field::Calendar}, {&Form::sex, "성별", Field::Sex},
        {&Form::divisionCode, "부별", Field::Division}, {&Form::joinDate, "입관일", Field::JoinDate},
        {&Form::gradeCode, "현급", Field::Grade},    {&Form::areaCode, "지역", Field::Area},
        {&Form::fee, "수련비", Field::Fee},          {&Form::payDay, "납부일자", Field::PayDay},
        {&Form::motiveCode, "입관동기", Field::Motive},
    };
    for (const auto& c : cases) {
        Form f = complete();
        f.*c.field = QStringLiteral("    -  -  ");   // a date mask left blank counts as empty too
        const Enrolment::Refusal refusal = Enrolment::validate(f, QString());
        // The message is the field's word followed by a fixed suffix, with caption 오류 and focus on
        // that field.
        EXPECT_EQ(refusal.message, QString::fromUtf8(c.word) + QStringLiteral("은(는) 필수 입력입니다.")) << c.word;
        EXPECT_EQ(refusal.caption, QStringLiteral("오류"));
        EXPECT_EQ(refusal.field, c.focus) << c.word;
    }
    Form twoMissing = complete();
    twoMissing.name.clear();
    twoMissing.gradeCode.clear();
    // With both name and grade empty only the name is reported, so the first missing field in
    // checking order wins.
    EXPECT_EQ(Enrolment::validate(twoMissing, QString()).message, QStringLiteral("이름은(는) 필수 입력입니다."));
    EXPECT_FALSE(Enrolment::validate(complete(), QString()).refused());
}

struct CheckCase {
    const char* what;
    void (*change)(Form&);
    const char* message;
    Field field;
};

// An empty message with Field::None means the form is accepted. The two emoji cases show that the
// 10-character limit counts characters, not UTF-16 units: six emoji are 12 units and pass, eleven
// fail. The fee must fit 0 to 2,147,483,647. A right-to-left mark counts as a control character
// like a tab or line break.
TEST(Enrolment, NumbersDatesAndLengthsAreCheckedBeforeAnythingIsWritten)
{
    const CheckCase cases[] = {
        {"12 digits", [](Form& f) { f.residentNumber = QStringLiteral("020507-312345"); },
         "주민등록번호를 13자리로 입력하세요.", Field::ResidentNumber},
        {"front only", [](Form& f) { f.residentNumber = QStringLiteral("020507-       "); },
         "주민등록번호를 13자리로 입력하세요.", Field::ResidentNumber},
        {"born 1899", [](Form& f) { f.birthDate = QStringLiteral("1899-12-31"); }, "생년월일은 1900년 이후로 입력하세요.", Field::BirthDate},
        {"no such day", [](Form& f) { f.birthDate = QStringLiteral("2009-02-30"); }, "생년월일을 바르게 입력하세요.", Field::BirthDate},
        {"joined 1899", [](Form& f) { f.joinDate = QStringLiteral("1899-01-01"); }, "입관일은 1900년 이후로 입력하세요.", Field::JoinDate},
        {"half a join date", [](Form& f) { f.joinDate = QStringLiteral("2009-03-  "); }, "입관일을 바르게 입력하세요.", Field::JoinDate},
        {"pay day 32", [](Form& f) { f.payDay = QStringLiteral("32"); }, "납부일자는 1에서 31 사이의 숫자로 입력하세요.", Field::PayDay},
        {"fee text", [](Form& f) { f.fee = QStringLiteral("팔만"); }, "수련비를 숫자로 입력하세요.", Field::Fee},
        {"long name", [](Form& f) { f.name = QStringLiteral("가나다라마바사아자차카"); }, "이름은(는) 10자 이내로 입력하세요.", Field::Name},
        {"long bank", [](Form& f) { f.bank = QStringLiteral("국민은행 123-456-789"); }, "납부은행은(는) 10자 이내로 입력하세요.", Field::Bank},
        {"long postal code", [](Form& f) { f.postalText = QStringLiteral("서울 송파구 가락동"); }, "우편번호는 7자 이내로 입력하세요.", Field::Postal},
        {"joined after today", [](Form& f) { f.joinDate = QStringLiteral("2099-12-31"); }, "입관일을 바르게 입력하세요.", Field::JoinDate},
        {"born after joining", [](Form& f) { f.birthDate = QStringLiteral("2009-03-06"); }, "생년월일은 입관일 이전으로 입력하세요.", Field::BirthDate},
        {"negative fee", [](Form& f) { f.fee = QStringLiteral("-100000"); }, "수련비는 0에서 2,147,483,647 사이로 입력하세요.", Field::Fee},
        {"fee over 32 bits", [](Form& f) { f.fee = QStringLiteral("99999999999"); }, "수련비는 0에서 2,147,483,647 사이로 입력하세요.", Field::Fee},
        {"six emoji", [](Form& f) { f.name = QStringLiteral("😀😀😀😀😀😀"); }, "", Field::None},
        {"eleven emoji", [](Form& f) { f.name = QStringLiteral("😀😀😀😀😀😀😀😀😀😀😀"); }, "이름은(는) 10자 이내로 입력하세요.", Field::Name},
        {"tab in the name", [](Form& f) { f.name = QStringLiteral("홍\t길동"); }, "이름에는 탭이나 줄바꿈 같은 제어 문자를 입력할 수 없습니다.", Field::Name},
        {"line break in the address", [](Form& f) { f.address = QStringLiteral("가락동\r\n1번지"); },
         "주소에는 탭이나 줄바꿈 같은 제어 문자를 입력할 수 없습니다.", Field::Address},
        {"right-to-left mark", [](Form& f) { f.remarks = QStringLiteral("비고\u200F"); }, "기타에는 탭이나 줄바꿈 같은 제어 문자를 입력할 수 없습니다.", Field::Remarks},
        {"blank suggestion date", [](Form& f) { f.suggestions = {{QStringLiteral("    -  -  "), QStringLiteral("주말반 문의")}}; },
         "건의날짜를 입력하세요.", Field::Suggestions},
        {"family date", [](Form& f) { f.family = {{QStringLiteral("부"), QStringLiteral("홍판서"), QStringLiteral("1970-13-01"), {}, {}, {}, {}}}; },
         "가족사항의 날짜를 YYYY-MM-DD로 입력하세요.", Field::Family},
    };
    for (const auto& c : cases) {
        Form f = complete();
        c.change(f);
        const Enrolment::Refusal refusal = Enrolment::validate(f, QString());
        EXPECT_EQ(refusal.message, QString::fromUtf8(c.message)) << c.what;
        EXPECT_EQ(refusal.field, c.field) << c.what;
        EXPECT_FALSE(refusal.openCancelScreen) << c.what;
    }
    // residentFront turns YYYY-MM-DD into YYMMDD, so 2009-03-05 gives 090305. postalCode keeps the
    // text before ")" and returns a bare code unchanged.
    EXPECT_EQ(Enrolment::residentFront(QStringLiteral("2009-03-05")), QStringLiteral("090305"));
    EXPECT_EQ(Enrolment::postalCode(QStringLiteral("138-701)  서울 송파구 가락1동")), QStringLiteral("138-701"));
    EXPECT_EQ(Enrolment::postalCode(QStringLiteral("138-701")), QStringLiteral("138-701"));
}

TEST(Enrolment, AJoinDateInAClosedMonthIsRefused)
{
    // The second argument is the closed month as yyyyMM. A join month equal to it is refused and
    // offers the cancel screen, while 200902 and 000000 let a March join through.
    const Enrolment::Refusal refusal = Enrolment::validate(complete(), QStringLiteral("200903"));
    EXPECT_EQ(refusal.message, QStringLiteral("입관월 2009-03은 이미 마감처리된 월입니다.\r\r마감취소후 입관원서등록을 하세요."));
    EXPECT_EQ(refusal.caption, QStringLiteral("오류"));
    EXPECT_TRUE(refusal.openCancelScreen);
    EXPECT_FALSE(Enrolment::validate(complete(), QStringLiteral("200902")).refused());
    EXPECT_FALSE(Enrolment::validate(complete(), QStringLiteral("000000")).refused());

    // A closed month that could not be read refuses too, without offering
    // to cancel a closing.
    const Enrolment::Refusal unreadable = Enrolment::validate(complete(), ClosedMonth::kUnreadable);
    EXPECT_EQ(unreadable.message, ClosedMonth::kUnreadableMessage);
    EXPECT_FALSE(unreadable.openCancelScreen);
}

class EnrolmentSaveTest : public ::testing::Test {
protected:
    // Adds a payment now, three family members (only the first with a birthday) and one
    // suggestion, so that every table of the save gets rows.
    Form withEverything()
    {
        Form f = complete();
        f.paidNow = true;
        f.family = {{QStringLiteral("부"), QStringLiteral("홍판서"), QStringLiteral("1970-01-02"), QStringLiteral("양"),
                     QStringLiteral("회사원"), {}, QStringLiteral("1998-10-10")},
                    {QStringLiteral("모"), QStringLiteral("춘섬"), {}, {}, {}, {}, {}},
                    {QStringLiteral("형제"), QStringLiteral("홍인형"), {}, {}, {}, QStringLiteral("형"), {}}};
        f.suggestions = {{QStringLiteral("2009-03-05"), QStringLiteral("저녁반을 원합니다")}};
        return f;
    }
    // Sums the rows of every table a save writes, so 0 means nothing of a save remains.
    int writtenRows()
    {
        int rows = 0;
        for (const char* table : {"T_회원", "T_가족사항", "T_건의사항", "T_입관동기별현황", "T_인원현황", "T_수련비납부", "T_금전출납"})
            rows += data.count(QString::fromUtf8(table));
        return rows;
    }
    TestData data;
};

TEST_F(EnrolmentSaveTest, ASaveWritesTheMemberFamilyLogTallyAndPayment)
{
    const Form f = withEverything();
    ASSERT_TRUE(Enrolment::wantsFirstPayment(f));
    const Enrolment::Saved saved = Enrolment::save(data.session(), f);
    EXPECT_EQ(saved.memberNumber, QStringLiteral("200903001"));
    EXPECT_EQ(saved.notice, QString());
    EXPECT_FALSE(saved.paymentFailed);

    // The COALESCE yields '-' only when every leave and withdrawal column is NULL. The postal
    // column holds just the code from postalText.
    EXPECT_EQ(data.column(QStringLiteral("SELECT 회원명 || '/' || 입관일 || '/' || 최초입관일 || '/' || 우편번호 || '/' || 수련비 || '/' || "
                                         "납부일자 || '/' || COALESCE(퇴관일, 휴관일, 퇴관사유코드, 휴관사유코드, '-') FROM T_회원")),
              QStringList{"홍길동/2009-03-05/2009-03-05/138-701/80000/5/-"});
    EXPECT_EQ(data.column(QStringLiteral("SELECT 순번 || 관계 || 성명 || COALESCE(생일, '') FROM T_가족사항 ORDER BY 순번")),
              (QStringList{"1부홍판서1970-01-02", "2모춘섬", "3형제홍인형"}));
    EXPECT_EQ(data.column(QStringLiteral("SELECT 순번 || '/' || 건의일자 || '/' || 건의사항 FROM T_건의사항")),
              QStringList{"1/2009-03-05/저녁반을 원합니다"});
    EXPECT_EQ(data.column(QStringLiteral("SELECT 회원번호 || '/' || 입관일 || '/' || 입관동기코드 FROM T_입관동기별현황")),
              QStringList{"200903001/2009-03-05/01"});
    // The March column of the year's tally row counts this join.
    EXPECT_EQ(data.column(QStringLiteral("SELECT 입관03 FROM T_인원현황 WHERE 년도 = 2009")), QStringList{"1"});
    EXPECT_EQ(data.column(QStringLiteral("SELECT 년월분 || '/' || 순번 || '/' || 납부일자 || '/' || 납부액 || '/' || 비고 FROM T_수련비납부")),
              QStringList{"200903/1/2009-03-05/80000/신규입관"});
    // The cash line is linked to the payment as "member number-0001".
    EXPECT_EQ(data.column(QStringLiteral("SELECT 일자 || '/' || 대항목 || '/' || 소항목 || '/' || 입금액 || '/' || 적요 || '/' || 수련비순번 "
                                         "FROM T_금전출납")),
              QStringList{"2009-03-05/수련비/홍길동/80000/신규입관/200903001-0001"});

    Form second = complete();
    second.memberNumber = QStringLiteral("200903002");
    second.joinDate = QStringLiteral("2009-03-20");
    Enrolment::save(data.session(), second);
    // Without paidNow no first payment is wanted. The second March join raises the same tally row
    // to 2.
    EXPECT_FALSE(Enrolment::wantsFirstPayment(second));
    EXPECT_EQ(data.column(QStringLiteral("SELECT 입관03 FROM T_인원현황 WHERE 년도 = 2009")), QStringList{"2"});
    Form nextYear = complete();
    nextYear.memberNumber = QStringLiteral("201001001");
    nextYear.joinDate = QStringLiteral("2010-01-04");
    Enrolment::save(data.session(), nextYear);
    // A join in a new year creates that year's row, counting only its January.
    EXPECT_EQ(data.column(QStringLiteral("SELECT 입관01 || '/' || 입관03 FROM T_인원현황 WHERE 년도 = 2010")), QStringList{"1/0"});
}

TEST_F(EnrolmentSaveTest, AFailureAtAnyWriteOfTheEnrolmentLeavesNoRow)
{
    // Each table in turn refuses its insert. The save throws DbError and leaves nothing, and the
    // trigger is dropped before the next pass.
    for (const char* table : {"T_회원", "T_가족사항", "T_건의사항", "T_입관동기별현황", "T_인원현황"}) {
        data.exec(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END").arg(QString::fromUtf8(table)));
        EXPECT_THROW(Enrolment::save(data.session(), withEverything()), DbError) << table;
        EXPECT_EQ(writtenRows(), 0) << table;
        data.exec(QStringLiteral("DROP TRIGGER fail"));
    }
    // The year already has its tally row: the count is raised by an update.
    data.exec(QStringLiteral("INSERT INTO T_인원현황 (년도) VALUES (2009)"));
    data.exec(QStringLiteral("CREATE TRIGGER fail BEFORE UPDATE ON T_인원현황 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_THROW(Enrolment::save(data.session(), withEverything()), DbError);
    // 1 is the tally row inserted above, so the failed update undid the whole save and left only
    // it.
    EXPECT_EQ(writtenRows(), 1);   // the tally row that was there before
}

// The payment runs in a savepoint: its failure undoes it alone, and the
// trainee, his family, log and tally are saved.
TEST_F(EnrolmentSaveTest, AFailedFirstPaymentLeavesTheTraineeEnrolled)
{
    for (const char* table : {"T_수련비납부", "T_금전출납"}) {
        // A fresh store for each pass, so one payment table's failure cannot hide the other's.
        TestData fresh;
        fresh.exec(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                       .arg(QString::fromUtf8(table)));
        const Enrolment::Saved saved = Enrolment::save(fresh.session(), withEverything());
        EXPECT_TRUE(saved.paymentFailed) << table;
        EXPECT_TRUE(saved.paymentError.contains(QStringLiteral("disk full"))) << table;
        EXPECT_EQ(fresh.count(QStringLiteral("T_회원")), 1) << table;
        EXPECT_EQ(fresh.count(QStringLiteral("T_가족사항")), 3) << table;
        EXPECT_EQ(fresh.column(QStringLiteral("SELECT 입관03 FROM T_인원현황")), QStringList{"1"}) << table;
        EXPECT_EQ(fresh.count(QStringLiteral("T_수련비납부")) + fresh.count(QStringLiteral("T_금전출납")), 0) << table;
        // The transaction is closed after the savepoint failure, and only the payment rows are
        // gone.
        EXPECT_FALSE(fresh.session().inTransaction()) << table;
    }
}

// A crash before the commit, even after the last statement of the save,
// keeps neither the trainee nor his payment.
TEST_F(EnrolmentSaveTest, ACrashInsideTheSaveKeepsNeitherHalf)
{
    // In "fast" style the child runs the statement straight after the fork. It opens its own
    // connection on the same file instead of using the parent's.
    GTEST_FLAG_SET(death_test_style, "fast");
    const QString file = data.session().filePath();
    EXPECT_EXIT(
        {
            Session crashing(file, QStringLiteral("crashing"));
            crashing.open();
            dieOnCashLine(crashing);
            Enrolment::save(crashing, withEverything());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(kCrashCode), "");
    // The parent sees none of the child's uncommitted writes.
    EXPECT_EQ(writtenRows(), 0);
    Enrolment::save(data.session(), withEverything());   // the file is whole and the number still free
    EXPECT_EQ(data.count(QStringLiteral("T_금전출납")), 1);
}

// Another copy of the program enrolled a trainee under the number this form
// shows: the save takes the next free number and says so.
TEST_F(EnrolmentSaveTest, ANumberTakenByAnotherCopyGivesTheNextFreeOne)
{
    // The clock is pinned to the join date while the other copy saves the same form number, and
    // reset afterwards so later tests see the real date.
    Clock::setToday(QDate(2009, 3, 5));
    {
        // The inner block closes the other session before this copy saves.
        Session other(data.session().filePath(), QStringLiteral("otherCopy"));
        other.open();
        Enrolment::save(other, complete());
    }
    const Enrolment::Saved saved = Enrolment::save(data.session(), withEverything());
    Clock::setToday(QDate());
    EXPECT_EQ(saved.memberNumber, QStringLiteral("200903002"));
    EXPECT_EQ(saved.notice, QStringLiteral("등록번호 200903001은(는) 그 사이에 다른 수련생이 받았으므로 200903002(으)로 등록합니다."));
    // The family rows and the cash-line link carry the new number, not the one the form showed.
    EXPECT_EQ(data.column(QStringLiteral("SELECT DISTINCT 회원번호 FROM T_가족사항")), QStringList{"200903002"});
    EXPECT_EQ(data.column(QStringLiteral("SELECT 수련비순번 FROM T_금전출납")), QStringList{"200903002-0001"});
}

// The form was checked against the closed month read at start; the save
// checks the month as stored now.
TEST_F(EnrolmentSaveTest, AMonthClosedByAnotherCopyRefusesTheEnrolment)
{
    ASSERT_FALSE(Enrolment::validate(withEverything(), QString()).refused());
    // Month 200903 is closed after validation. 200904 is stored with flag '0' and does not count.
    data.exec(QStringLiteral("INSERT INTO T_금전출납마감 (마감연월, 마감여부) VALUES ('200903', '1'), ('200904', '0')"));
    try {
        Enrolment::save(data.session(), withEverything());
        ADD_FAILURE() << "saved into a closed month";
    } catch (const ClosedMonth::Refused& refused) {
        // The save refuses with the same message validate gives for a closed join month, and
        // writes nothing.
        EXPECT_EQ(refused.message(), QStringLiteral("입관월 2009-03은 이미 마감처리된 월입니다.\r\r마감취소후 입관원서등록을 하세요."));
    }
    EXPECT_EQ(writtenRows(), 0);
}

}
