/*
 * Checks and stores a new trainee. `validate()` runs the form's checks in a fixed order and
 * returns the first refusal with its caption and field. `save()` writes inside one Transaction:
 * first the member row, then family and suggestions numbered from 1, then the motive log when a
 * code is given, then the joining headcount. The first payment runs in its own savepoint.
 * `startFamily()` and `startSuggestions()` give the empty sheets the form fills before saving.
 */
#include "members/Enrolment.h"

#include "common/Clock.h"
#include "common/DateText.h"
#include "common/FieldText.h"
#include "common/MonthKey.h"
#include "datastore/CachedTable.h"
#include "datastore/MemberNumber.h"
#include "datastore/Query.h"
#include "datastore/Savepoint.h"
#include "datastore/Session.h"
#include "fees/ClosedMonth.h"
#include "fees/FeePayments.h"
#include "fees/HeadcountTally.h"

#include <QRegularExpression>

namespace Enrolment {
namespace {

// Missing required fields are refused under kError; every format, range or length refusal uses
// kCheck.
const QString kError = QStringLiteral("오류");
const QString kCheck = QStringLiteral("확인");

// Typed text without the mask's literals.
bool isBlank(const QString& text)
{
    return FieldText::isBlankMasked(text);
}

// A pointer to the Form member lets one loop test each required field; the array's order decides
// which one is reported.
struct Required {
    const char* word;
    Field field;
    QString Form::*value;
};

Refusal firstMissing(const Form& form)
{
    // Example: with both name and birth date blank, only "이름은(는) 필수 입력입니다." is returned, pointing
    // at Field::Name.
    const Required required[] = {
        {"이름", Field::Name, &Form::name},           {"생년월일", Field::BirthDate, &Form::birthDate},
        {"양/음", Field::Calendar, &Form::calendar},   {"성별", Field::Sex, &Form::sex},
        {"부별", Field::Division, &Form::divisionCode}, {"입관일", Field::JoinDate, &Form::joinDate},
        {"현급", Field::Grade, &Form::gradeCode},      {"지역", Field::Area, &Form::areaCode},
        {"수련비", Field::Fee, &Form::fee},            {"납부일자", Field::PayDay, &Form::payDay},
        {"입관동기", Field::Motive, &Form::motiveCode},
    };
    for (const Required& r : required)
        if (isBlank(form.*r.value))
            return {QString::fromUtf8(r.word) + QStringLiteral("은(는) 필수 입력입니다."), kError, r.field};
    return {};
}

struct Width {
    const char* word;
    Field field;
    QString Form::*value;
    int limit;
};

// Text longer than its column is refused rather than cut without a word.
Refusal firstTooLong(const Form& form)
{
    // Limits are characters as counted by FieldText::characterCount on trimmed text, checked after
    // control characters. An 11-character name gives "이름은(는) 10자 이내로 입력하세요."
    const Width widths[] = {
        {"이름", Field::Name, &Form::name, 10},
        {"영문이름", Field::EnglishName, &Form::englishName, 30},
        {"한자", Field::HanjaName, &Form::hanjaName, 10},
        {"학교", Field::School, &Form::school, 20},
        {"HP", Field::Mobile, &Form::mobile, 20},
        {"E-mail", Field::Email, &Form::email, 50},
        {"주소", Field::Address, &Form::address, 50},
        {"학원수강", Field::OtherAcademies, &Form::otherAcademies, 200},
        {"기타", Field::Remarks, &Form::remarks, 255},
        {"납부은행", Field::Bank, &Form::bank, 10},
    };
    for (const Width& w : widths) {
        if (FieldText::hasRefusedCharacters(form.*w.value))
            return {QStringLiteral("%1에는 탭이나 줄바꿈 같은 제어 문자를 입력할 수 없습니다.").arg(QString::fromUtf8(w.word)), kCheck, w.field};
        if (FieldText::characterCount((form.*w.value).trimmed()) > w.limit)
            return {QStringLiteral("%1은(는) %2자 이내로 입력하세요.").arg(QString::fromUtf8(w.word)).arg(w.limit), kCheck, w.field};
    }
    // The limit applies to the code taken from the postal field: "123-456)  역삼동" gives "123-456",
    // 7 characters, which passes.
    if (postalCode(form.postalText).size() > 7)
        return {QStringLiteral("우편번호는 7자 이내로 입력하세요."), kCheck, Field::Postal};
    using FieldText::characterCount;
    // Any one family member over a limit refuses the whole list with one shared message.
    for (const FamilyMember& member : form.family)
        if (characterCount(member.name.trimmed()) > 20 || characterCount(member.job.trimmed()) > 20
            || characterCount(member.remark.trimmed()) > 255)
            return {QStringLiteral("가족사항의 성명과 직업은 20자, 비고는 255자 이내로 입력하세요."), kCheck, Field::Family};
    for (const Suggestion& suggestion : form.suggestions)
        if (characterCount(suggestion.text.trimmed()) > 255)
            return {QStringLiteral("건의내용은 255자 이내로 입력하세요."), kCheck, Field::Suggestions};
    return {};
}

Refusal badNumbers(const Form& form)
{
    bool ok = false;
    // " 15 " trims to 15 and passes; "0", "32" or "15일" are refused.
    const int day = form.payDay.trimmed().toInt(&ok);
    if (!ok || day < 1 || day > 31)
        return {QStringLiteral("납부일자는 1에서 31 사이의 숫자로 입력하세요."), kCheck, Field::PayDay};
    // The first parse with kAnyWhole only tells a non-number apart. The second, with wholeNumber's
    // default bounds, refuses an out-of-range value with its own message.
    if (!FieldText::wholeNumber(form.fee, FieldText::kAnyWhole))
        return {QStringLiteral("수련비를 숫자로 입력하세요."), kCheck, Field::Fee};
    if (!FieldText::wholeNumber(form.fee))   // a negative fee would count as income paid back
        return {QStringLiteral("수련비는 0에서 2,147,483,647 사이로 입력하세요."), kCheck, Field::Fee};
    // Family dates are optional: a blank passes, anything else must be date text.
    for (const FamilyMember& member : form.family)
        for (const QString& date : {member.birthday, member.anniversary})
            if (!isBlank(date) && !DateText::isDateText(date.trimmed()))
                return {QStringLiteral("가족사항의 날짜를 YYYY-MM-DD로 입력하세요."), kCheck, Field::Family};
    // Unlike family dates, every suggestion needs a date.
    for (const Suggestion& suggestion : form.suggestions)
        if (isBlank(suggestion.date))
            return {QStringLiteral("건의날짜를 입력하세요."), kCheck, Field::Suggestions};
        else if (!DateText::isDateText(suggestion.date.trimmed()))
            return {QStringLiteral("건의날짜를 YYYY-MM-DD로 입력하세요."), kCheck, Field::Suggestions};
    return {};
}

// "1899-12-31" is valid but refused as before 1900; text that does not convert is refused first.
Refusal badDate(const QString& text, const char* word, Field field)
{
    const QDate date = DateText::toDate(text);
    if (!date.isValid())
        return {QStringLiteral("%1을 바르게 입력하세요.").arg(QString::fromUtf8(word)), kCheck, field};
    if (date < QDate(1900, 1, 1))
        return {QStringLiteral("%1은 1900년 이후로 입력하세요.").arg(QString::fromUtf8(word)), kCheck, field};
    return {};
}

qint64 feeAmount(const Form& form)
{
    // An empty or unparseable fee becomes 0, so a member row is still stored with 0 when the fee
    // is blank.
    return FieldText::wholeNumber(form.fee, FieldText::kAnyWhole).value_or(0);
}

QVariant textOrNull(const QString& text)
{
    const QString trimmed = text.trimmed();
    // "  " becomes a null string value, stored as NULL rather than "". " abc " is stored as "abc".
    return trimmed.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(trimmed);
}

void insertMember(Session& session, const Form& form)
{
    Query insert(session);
    insert.add(QStringLiteral("INSERT INTO T_회원 (회원번호, 회원명, 회원명영, 회원명한문, 성별, 부별코드, 급품코드, 주민등록번호,"));
    insert.add(QStringLiteral(" 양력음력, 생년월일, 지역코드, 입관일, 최초입관일, 전화번호, 핸드폰번호, 이메일, 우편번호, 주소, 학교,"));
    insert.add(QStringLiteral(" 학년, 반, 타학원수강, 기타사항, 납부일자, 수련비, 납부은행, 입관동기코드, 코스코드, 장소코드, 시간)"));
    insert.add(QStringLiteral("VALUES (:회원번호, :회원명, :회원명영, :회원명한문, :성별, :부별코드, :급품코드, :주민등록번호,"));
    // :입관일 appears twice, so 입관일 and 최초입관일 both receive the join date.
    insert.add(QStringLiteral(" :양력음력, :생년월일, :지역코드, :입관일, :입관일, :전화번호, :핸드폰번호, :이메일, :우편번호, :주소, :학교,"));
    insert.add(QStringLiteral(" :학년, :반, :타학원수강, :기타사항, :납부일자, :수련비, :납부은행, :입관동기코드, :코스코드, :장소코드, :시간)"));
    // The phone field can hold only its mask's literals, so it is tested with isBlank before being
    // trimmed, and is stored NULL when blank.
    const QString phone = isBlank(form.phone) ? QString() : form.phone.trimmed();
    // Area code and pay day go through QString::toInt, which yields 0 for text it cannot read. The
    // fee is the value feeAmount derives.
    insert.setText(QStringLiteral("회원번호"), form.memberNumber)
        .setText(QStringLiteral("회원명"), form.name.trimmed())
        .setValue(QStringLiteral("회원명영"), textOrNull(form.englishName))
        .setValue(QStringLiteral("회원명한문"), textOrNull(form.hanjaName))
        .setText(QStringLiteral("성별"), form.sex)
        .setText(QStringLiteral("부별코드"), form.divisionCode)
        .setText(QStringLiteral("급품코드"), form.gradeCode)
        .setText(QStringLiteral("주민등록번호"), form.residentNumber.trimmed())
        .setText(QStringLiteral("양력음력"), form.calendar)
        .setValue(QStringLiteral("생년월일"), DateText::storable(form.birthDate))
        .setInt(QStringLiteral("지역코드"), form.areaCode.toInt())
        .setValue(QStringLiteral("입관일"), DateText::storable(form.joinDate))
        .setValue(QStringLiteral("전화번호"), textOrNull(phone))
        .setValue(QStringLiteral("핸드폰번호"), textOrNull(form.mobile))
        .setValue(QStringLiteral("이메일"), textOrNull(form.email))
        .setValue(QStringLiteral("우편번호"), textOrNull(postalCode(form.postalText)))
        .setValue(QStringLiteral("주소"), textOrNull(form.address))
        .setValue(QStringLiteral("학교"), textOrNull(form.school))
        .setValue(QStringLiteral("학년"), textOrNull(form.schoolYear))
        .setValue(QStringLiteral("반"), textOrNull(form.classNumber))
        .setValue(QStringLiteral("타학원수강"), textOrNull(form.otherAcademies))
        .setValue(QStringLiteral("기타사항"), textOrNull(form.remarks))
        .setInt(QStringLiteral("납부일자"), form.payDay.trimmed().toInt())
        .setInt(QStringLiteral("수련비"), feeAmount(form))
        .setValue(QStringLiteral("납부은행"), textOrNull(form.bank))
        .setText(QStringLiteral("입관동기코드"), form.motiveCode)
        .setValue(QStringLiteral("코스코드"), textOrNull(form.courseCode))
        .setValue(QStringLiteral("장소코드"), textOrNull(form.placeCode))
        .setValue(QStringLiteral("시간"), textOrNull(form.time));
    insert.exec();
}

void insertFamily(Session& session, const Form& form)
{
    Query insert(session);
    insert.add(QStringLiteral("INSERT INTO T_가족사항 (회원번호, 순번, 관계, 성명, 생일, 양력음력, 직업, 비고, 결혼기념일)"));
    insert.add(QStringLiteral("VALUES (:회원번호, :순번, :관계, :성명, :생일, :양력음력, :직업, :비고, :결혼기념일)"));
    // One prepared insert is rebound per member; 순번 is the list position + 1, so the first member
    // is 1.
    for (int i = 0; i < form.family.size(); ++i) {
        const FamilyMember& member = form.family[i];
        insert.setText(QStringLiteral("회원번호"), form.memberNumber)
            .setInt(QStringLiteral("순번"), i + 1)
            .setValue(QStringLiteral("관계"), textOrNull(member.relation))
            .setValue(QStringLiteral("성명"), textOrNull(member.name))
            .setValue(QStringLiteral("생일"), DateText::storable(member.birthday))
            .setValue(QStringLiteral("양력음력"), textOrNull(member.calendar))
            .setValue(QStringLiteral("직업"), textOrNull(member.job))
            .setValue(QStringLiteral("비고"), textOrNull(member.remark))
            .setValue(QStringLiteral("결혼기념일"), DateText::storable(member.anniversary));
        insert.exec();
    }
}

void insertSuggestions(Session& session, const Form& form)
{
    Query insert(session, QStringLiteral("INSERT INTO T_건의사항 (회원번호, 순번, 건의일자, 건의사항) "
                                         "VALUES (:회원번호, :순번, :건의일자, :건의사항)"));
    // Suggestions are numbered like family, from 1 in form order.
    for (int i = 0; i < form.suggestions.size(); ++i) {
        insert.setText(QStringLiteral("회원번호"), form.memberNumber)
            .setInt(QStringLiteral("순번"), i + 1)
            .setValue(QStringLiteral("건의일자"), DateText::storable(form.suggestions[i].date))
            .setValue(QStringLiteral("건의사항"), textOrNull(form.suggestions[i].text));
        insert.exec();
    }
}

void logMotive(Session& session, const Form& form)
{
    Query insert(session, QStringLiteral("Insert Into T_입관동기별현황 (회원번호, 입관일, 입관동기코드) "
                                         "Values ( :회원번호, :입관일, :동기코드 )"));
    insert.setText(QStringLiteral("회원번호"), form.memberNumber)
        .setValue(QStringLiteral("입관일"), DateText::storable(form.joinDate))
        .setText(QStringLiteral("동기코드"), form.motiveCode);
    insert.exec();
}

bool numberTaken(Session& session, const QString& memberNumber)
{
    // Counted within the enrolment's transaction, so the check sees the member table as this save
    // does.
    Query query(session, QStringLiteral("SELECT COUNT(*) FROM T_회원 WHERE 회원번호 = :회원번호"));
    query.setText(QStringLiteral("회원번호"), memberNumber);
    return query.scalar().toInt() > 0;
}

// Inside the enrolment's transaction; a failure undoes the payment and its
// cash line only, and gives its reason (empty when saved).
QString saveFirstPayment(Session& session, const Form& form)
{
    const QDate joined = DateText::toDate(form.joinDate);
    // Only a UserError is caught. Rolling back to the savepoint undoes the payment's rows, leaving
    // the member and everything written before it. Any other exception leaves save() before
    // commit.
    Savepoint savepoint(session, QStringLiteral("first_payment"));
    try {
        // The payment is booked for the join month, dated the join day, with the fee as amount and
        // "신규입관" as its label.
        FeePayments::addWithinSave(session, {form.memberNumber, form.name.trimmed(), MonthKey::fromDate(joined), joined,
                                             feeAmount(form), QStringLiteral("신규입관")});
    } catch (const UserError& error) {
        savepoint.rollback();
        return error.message();
    }
    savepoint.release();
    return {};
}

}

QString postalCode(const QString& postalText)
{
    // Everything before the first ")" trimmed: "123-456)  역삼동" gives "123-456"; text without ")"
    // is returned whole, trimmed.
    return postalText.section(QLatin1Char(')'), 0, 0).trimmed();
}

QString residentFront(const QString& birthDate)
{
    const QString date = birthDate.trimmed();
    // "2010-03-05" gives "10" + "03" + "05" = "100305".
    return date.mid(2, 2) + date.mid(5, 2) + date.mid(8, 2);
}

Refusal validate(const Form& form, const QString& lastClosedMonth)
{
    if (const Refusal missing = firstMissing(form); missing.refused())
        return missing;
    static const QRegularExpression resident(QStringLiteral("^\\d{6}-\\d{7}$"));
    // Exactly six digits, a hyphen and seven digits after trimming; "100305-3123456" passes.
    if (!resident.match(form.residentNumber.trimmed()).hasMatch())
        return {QStringLiteral("주민등록번호를 13자리로 입력하세요."), kCheck, Field::ResidentNumber};
    if (const Refusal birth = badDate(form.birthDate, "생년월일", Field::BirthDate); birth.refused())
        return birth;
    if (const Refusal joined = badDate(form.joinDate, "입관일", Field::JoinDate); joined.refused())
        return joined;
    // A join date after today is refused with the same message as an invalid one.
    if (DateText::toDate(form.joinDate) > Clock::today())
        return {QStringLiteral("입관일을 바르게 입력하세요."), kCheck, Field::JoinDate};
    if (DateText::toDate(form.birthDate) > DateText::toDate(form.joinDate))
        return {QStringLiteral("생년월일은 입관일 이전으로 입력하세요."), kCheck, Field::BirthDate};
    // A non-empty text from ClosedMonth means the join month may not be enrolled in.
    const QString closed = ClosedMonth::enrolmentRefusal(DateText::toDate(form.joinDate), lastClosedMonth);
    if (!closed.isEmpty())   // cancelling a closing helps only when the month could be read
        return {closed, ClosedMonth::kRefusalCaption, Field::JoinDate, closed != ClosedMonth::kUnreadableMessage};
    if (const Refusal numbers = badNumbers(form); numbers.refused())
        return numbers;
    return firstTooLong(form);
}

bool wantsFirstPayment(const Form& form)
{
    // Only a ticked payment with a non-blank fee counts; a fee of "0" still creates a payment.
    return form.paidNow && !form.fee.trimmed().isEmpty();
}

Saved save(Session& session, const Form& form)
{
    Transaction transaction(session);
    const QDate joined = DateText::toDate(form.joinDate);
    // The closed month is checked again inside the transaction, before any row is written.
    ClosedMonth::requireOpen(session, ClosedMonth::Write::Enrolment, joined);
    Form entered = form;
    Saved saved;
    // When the shown number was taken meanwhile, the next number for today is used and the notice
    // names both.
    if (numberTaken(session, form.memberNumber)) {
        entered.memberNumber = MemberNumber::next(session, Clock::today());
        saved.notice = QStringLiteral("등록번호 %1은(는) 그 사이에 다른 수련생이 받았으므로 %2(으)로 등록합니다.")
                           .arg(form.memberNumber, entered.memberNumber);
    }
    saved.memberNumber = entered.memberNumber;
    insertMember(session, entered);
    insertFamily(session, entered);
    insertSuggestions(session, entered);
    if (!entered.motiveCode.trimmed().isEmpty())
        logMotive(session, entered);
    HeadcountTally::addOne(session, HeadcountTally::Kind::Joining, joined);
    if (wantsFirstPayment(entered)) {
        saved.paymentError = saveFirstPayment(session, entered);
        // A failed payment still commits the rest; the caller learns of it from paymentFailed and
        // paymentError.
        saved.paymentFailed = !saved.paymentError.isEmpty();
    }
    transaction.commit();
    return saved;
}

void startFamily(Session& session, CachedTable& family)
{
    // "WHERE 0 = 1" matches no row, so the sheet gets its columns and stays empty.
    Query shape(session, QStringLiteral("SELECT 회원번호, 순번, 관계, 성명, 생일, 양력음력, 직업, 비고, 결혼기념일 "
                                        "FROM T_가족사항 WHERE 0 = 1"));
    family.load(shape);
}

void startSuggestions(Session& session, CachedTable& suggestions)
{
    Query shape(session, QStringLiteral("SELECT 회원번호, 순번, 건의일자, 건의사항 FROM T_건의사항 WHERE 0 = 1"));
    suggestions.load(shape);
}

}
