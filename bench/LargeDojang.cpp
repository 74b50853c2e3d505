/*
 * Fills an opened database with a generated dojang. Each of `members` trainees joins on a day
 * spread evenly over fifteen years, ending with lastYear. Each gets a member row, family rows and
 * the enrolment, rest and leave logs with their tallies. The money, records and fitness flags add
 * payments, the record tables (absences, dojang and Kukkiwon exams, notes, points) and fitness
 * tests. After the member loop the cash book is closed month by month and the fitness norms are
 * confirmed, all in one transaction committed at the end. The member fields, family, absences and
 * dojang exams share one Dice; each other kind of data draws from its own, seeded seed+1 to
 * seed+7.
 */
#include "LargeDojang.h"

#include "common/DateText.h"
#include "exams/KukkiwonExams.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "fees/FeePayments.h"
#include "fees/HeadcountTally.h"
#include "fees/MonthClosing.h"
#include "fitness/FitnessGrading.h"
#include "fitness/FitnessNorms.h"

#include <QDate>
#include <QMap>

#include <algorithm>
#include <random>

namespace {

// Fixed word lists that Dice::pick draws from for names, schools and jobs.
const char* const kFamilyNames[] = {"김", "이", "박", "최", "정", "강", "조", "윤", "장", "임", "한", "오", "서", "신", "권"};
const char* const kGivenNames[] = {"민준", "서연", "도윤", "하은", "시우", "지우", "주원", "서윤", "하준", "지민",
                                   "예준", "수아", "현우", "지아", "건우", "채원", "우진", "다은", "선우", "유나"};
const char* const kSchools[] = {"가락초등학교", "문정초등학교", "송파중학교", "잠실고등학교", "방이초등학교"};
const char* const kJobs[] = {"회사원", "자영업", "교사", "공무원", "주부", "간호사"};

// A seeded mt19937 wrapper, so one seed repeats the same sequence of draws. between includes both
// ends. chance(10) is true when a roll from 1 to 100 is at most 10.
class Dice {
public:
    explicit Dice(unsigned seed) : engine_(seed) {}
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    bool chance(int percent) { return between(1, 100) <= percent; }
    template <typename T, size_t N>
    QString pick(const T (&list)[N]) { return QString::fromUtf8(list[between(0, int(N) - 1)]); }

private:
    std::mt19937 engine_;
};

void insertFamily(Session& session, Dice& dice, const QString& number, const QString& surname)
{
    Query insert(session, QStringLiteral(
        "INSERT INTO T_가족사항 (회원번호, 순번, 관계, 성명, 생일, 양력음력, 직업) "
        "VALUES (:회원번호, :순번, :관계, :성명, :생일, '양', :직업)"));
    // The relations go in fixed order, so a member with one family row has only "부". The second
    // row, "모", gets a drawn family name, while the others take the member's surname.
    const char* const relations[] = {"부", "모", "형제", "조모"};
    // Birth days stop at 28, so every month gives a valid date.
    const int count = dice.between(1, 4);
    for (int i = 0; i < count; ++i) {
        insert.setText(QStringLiteral("회원번호"), number)
            .setInt(QStringLiteral("순번"), i + 1)
            .setText(QStringLiteral("관계"), QString::fromUtf8(relations[i]))
            .setText(QStringLiteral("성명"), (i == 1 ? dice.pick(kFamilyNames) : surname) + dice.pick(kGivenNames))
            .setDate(QStringLiteral("생일"), QDate(dice.between(1950, 1990), dice.between(1, 12), dice.between(1, 28)))
            .setText(QStringLiteral("직업"), dice.pick(kJobs));
        insert.exec();
    }
}

// Every month from joining to leaving (or to the last month) is paid on the
// trainee's payment day, except that about one month in ten of the last
// fourteen stays unpaid, so the unpaid lists and notices have work.
void insertPayments(Session& session, Dice& unpaid, const QString& number, const QString& name, const QDate& joined,
                    const QDate& left, int payDay, qint64 fee, int lastYear)
{
    // A leaver's months end at his leaving day. Everyone else's end at 30 November of lastYear.
    const QDate end = left.isValid() ? left : QDate(lastYear, 11, 30);
    // This is 1 November of lastYear minus 13 months, so fourteen months can stay unpaid. For
    // lastYear 2026 that is October 2025 to November 2026.
    const QDate firstOwed = QDate(lastYear, 11, 1).addMonths(-13);
    // The loop walks first-of-month dates, so the joining month and the month of the end day are
    // both included.
    for (QDate month(joined.year(), joined.month(), 1); month <= end; month = month.addMonths(1)) {
        if (month >= firstOwed && unpaid.chance(10))
            continue;
        // The payment day is clamped to the month's length, so a day past the month's end falls on
        // its last day.
        const QDate paid(month.year(), month.month(), std::min(payDay, month.daysInMonth()));
        FeePayments::add(session, {number, name, month.toString(QStringLiteral("yyyyMM")), paid, fee, QStringLiteral("현금")});
    }
}

// One absence in five is unexcused ("07" 무단결석), the others have a reason.
QString reasonOf(int roll)
{
    // Rolls 1 to 4 give codes "01" to "04" and roll 5 gives "07", so "05" and "06" are never
    // written.
    return roll == 5 ? QStringLiteral("07") : QStringLiteral("0%1").arg(roll);
}

// Training days are Monday to Friday.
void insertAbsences(Session& session, Dice& dice, const QString& number, const QDate& joined, const QDate& end)
{
    Query insert(session, QStringLiteral("INSERT INTO T_결석 (회원번호, 결석일자, 결석사유코드, 비고) "
                                         "VALUES (:회원번호, :결석일자, :사유, :비고)"));
    for (QDate day = joined; day <= end; day = day.addDays(1)) {
        // Each weekday from joining to the end day has an 8 percent chance of an absence. One
        // absence in five also gets a note.
        if (day.dayOfWeek() > 5 || !dice.chance(8))
            continue;
        insert.setText(QStringLiteral("회원번호"), number)
            .setDate(QStringLiteral("결석일자"), day)
            .setText(QStringLiteral("사유"), reasonOf(dice.between(1, 5)))
            .setText(QStringLiteral("비고"), dice.chance(20) ? QStringLiteral("부모님 연락") : QString());
        insert.exec();
    }
}

void insertExams(Session& session, Dice& dice, const QString& number, const QDate& joined, const QDate& end, int grade)
{
    Query insert(session, QStringLiteral(
        "INSERT INTO T_심사 (회원번호, 승급일자, 심사명, 심사구분, 심사일자, 급품코드, E1, E2, E3, E4, E5, E6, 평균) "
        "VALUES (:회원번호, :일자, :심사명, '체육관', :일자, :급품코드, :e1, :e2, :e3, :e4, :e5, :e6, :평균)"));
    int exam = 0;
    // An exam every four months from four months after joining. The grade code is the starting
    // grade plus the exam count, capped at 20 and zero-padded. With a start of 1, the third exam
    // gives "04".
    for (QDate day = joined.addMonths(4); day <= end; day = day.addMonths(4)) {
        insert.setText(QStringLiteral("회원번호"), number)
            .setDate(QStringLiteral("일자"), day)
            .setInt(QStringLiteral("심사명"), ++exam)
            .setText(QStringLiteral("급품코드"), QStringLiteral("%1").arg(std::min(grade + exam, 20), 2, 10, QLatin1Char('0')));
        // Six scores from 60 to 100. 평균 is their sum divided by 6 in integer arithmetic, so a sum
        // of 487 gives 81.
        int sum = 0;
        for (int item = 1; item <= 6; ++item) {
            const int score = dice.between(60, 100);
            sum += score;
            insert.setInt(QStringLiteral("e%1").arg(item), score);
        }
        insert.setInt(QStringLiteral("평균"), sum / 6).exec();
    }
}

const char* const kExamEvaluations[] = {"발차기가 힘차고 정확함", "품새 동작이 바르고 절도 있음", "기합이 우렁참, 자세 교정 필요",
                                         "겨루기에서 적극적임", "예절 바르고 집중력이 좋음"};
const char* const kExamMarks[] = {"우수", "양호", "보통"};

// What the master writes after each exam: an evaluation on the exam row and
// a notice to the parents, drawn from their own dice.
void insertExamEvaluations(Session& session, Dice& dice, const QString& number)
{
    // All of the member's exam dates are read into a list first, in order. Each is then updated
    // and given a notice numbered 1, 2 and so on. This needs the member's T_심사 rows already
    // inserted.
    Query exams(session, QStringLiteral("SELECT 승급일자 FROM T_심사 WHERE 회원번호 = :n ORDER BY 승급일자"));
    exams.setText(QStringLiteral("n"), number);
    QStringList dates;
    exams.open();
    for (bool more = exams.first(); more; more = exams.next())
        dates << exams.text(QStringLiteral("승급일자"));
    Query evaluate(session, QStringLiteral("UPDATE T_심사 SET 심사결과평가내용 = :t, 평가 = :g WHERE 회원번호 = :n AND 승급일자 = :d"));
    Query notice(session, QStringLiteral("INSERT INTO T_심사평가공지사항 (회원번호, 순번, 공지일자, 공지사항) VALUES (:n, :s, :d, :t)"));
    int serial = 0;
    for (const QString& date : std::as_const(dates)) {
        const QString text = dice.pick(kExamEvaluations);
        evaluate.setText(QStringLiteral("t"), text).setText(QStringLiteral("g"), dice.pick(kExamMarks))
            .setText(QStringLiteral("n"), number).setText(QStringLiteral("d"), date).exec();
        notice.setText(QStringLiteral("n"), number).setInt(QStringLiteral("s"), ++serial).setText(QStringLiteral("d"), date)
            .setText(QStringLiteral("t"), text + QStringLiteral(". 가정에서도 격려해 주세요.")).exec();
    }
}

// The records a trainee gathers besides absences and exams: a request when
// he joins, a behaviour note every half year, a concentration
// test, an award and an event every year, and a badge for each of his first
// years.
struct RecordStatements {
    // The six statements are prepared once in fill and reused for every member, unlike the helpers
    // that build their query per call.
    explicit RecordStatements(Session& session)
        : request(session, QStringLiteral("INSERT INTO T_건의사항 (회원번호, 순번, 건의일자, 건의사항) VALUES (:n, 1, :d, :t)")),
          note(session, QStringLiteral("INSERT INTO T_생활기록 (회원번호, 순번, 기록일자, 생활기록) VALUES (:n, :s, :d, :t)")),
          concentration(session, QStringLiteral("INSERT INTO T_집중도 (회원번호, 측정일자, 시각본인평균, 청각본인평균, 종합본인평균) "
                                                "VALUES (:n, :d, :a, :b, :c)")),
          award(session, QStringLiteral("INSERT INTO T_상장지급 (회원번호, 지급일자, 상장코드, 순번, 비고) VALUES (:n, :d, :c, :s, :t)")),
          event(session, QStringLiteral("INSERT INTO T_행사참가 (회원번호, 순번, 참가일자, 행사코드, 비고) VALUES (:n, :s, :d, :c, :t)")),
          badge(session, QStringLiteral("INSERT INTO T_뱃지지급 (회원번호, 뱃지코드, 지급일자) VALUES (:n, :c, :d)"))
    {
    }
    Query request, note, concentration, award, event, badge;
};

QString code(int value)
{
    // Zero-pads to two digits, so 3 gives "03".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

void insertOtherRecords(RecordStatements& q, Dice& dice, const QString& number, const QDate& joined, const QDate& end)
{
    // One request on the joining day, always with serial 1.
    q.request.setText(QStringLiteral("n"), number).setDate(QStringLiteral("d"), joined)
        .setText(QStringLiteral("t"), QStringLiteral("차량 시간을 알려 주세요")).exec();
    int serial = 0;
    // A note every six months from six months after joining, numbered in order.
    for (QDate day = joined.addMonths(6); day <= end; day = day.addMonths(6)) {
        ++serial;
        q.note.setText(QStringLiteral("n"), number).setInt(QStringLiteral("s"), serial).setDate(QStringLiteral("d"), day)
            .setText(QStringLiteral("t"), QStringLiteral("친구들과 사이좋게 지냄, 인사를 잘함")).exec();
    }
    int year = 0;
    // Yearly from the first anniversary: a concentration test with three averages from 40 to 100,
    // an award coded "01" to "05", and an event coded "01" to "03" numbered by year. Badges go
    // only for years 1 to 5, coded by the year.
    for (QDate day = joined.addMonths(12); day <= end; day = day.addMonths(12)) {
        ++year;
        q.concentration.setText(QStringLiteral("n"), number).setDate(QStringLiteral("d"), day)
            .setInt(QStringLiteral("a"), dice.between(40, 100)).setInt(QStringLiteral("b"), dice.between(40, 100))
            .setInt(QStringLiteral("c"), dice.between(40, 100)).exec();
        q.award.setText(QStringLiteral("n"), number).setDate(QStringLiteral("d"), day).setText(QStringLiteral("c"), code(dice.between(1, 5)))
            .setInt(QStringLiteral("s"), 1).setText(QStringLiteral("t"), QStringLiteral("개근")).exec();
        q.event.setText(QStringLiteral("n"), number).setInt(QStringLiteral("s"), year).setDate(QStringLiteral("d"), day)
            .setText(QStringLiteral("c"), code(dice.between(1, 3))).setText(QStringLiteral("t"), QStringLiteral("여름 캠프")).exec();
        if (year <= 5)
            q.badge.setText(QStringLiteral("n"), number).setText(QStringLiteral("c"), code(year)).setDate(QStringLiteral("d"), day).exec();
    }
}

// Two tests a year, in March and September, while the trainee is enrolled:
// height and weight growing with age, the other items scattered around a
// plausible middle.
void insertFitnessTests(Session& session, Dice& dice, const QString& number, const QDate& birth, bool male, const QDate& joined,
                        const QDate& end)
{
    Query insert(session, QStringLiteral(
        "INSERT INTO T_체력측정 (회원번호, 측정일자, A01, A02, A03, A04, A05, A06, A07, A08, A09, A10, A11, A12, 비만도) "
        "VALUES (:회원번호, :일자, :a1, :a2, :a3, :a4, :a5, :a6, :a7, :a8, :a9, :a10, :a11, :a12, :비만도)"));
    for (int year = joined.year(); year <= end.year(); ++year)
        for (int month : {3, 9}) {
            const QDate day(year, month, 15);
            // Test days outside the member's enrolment are skipped, so someone who joins in April
            // is first tested that September.
            if (day < joined || day > end)
                continue;
            // Age is clamped to the 5-to-19 range the norms cover. For age 10 the height is 133 ±
            // 5.0 and the weight is 33 ± 4.0.
            const int age = std::clamp(year - birth.year(), 5, 19);
            const double height = 100.0 + 5.5 * (age - 4) + dice.between(-50, 50) / 10.0;
            const double weight = 15.0 + 3.0 * (age - 4) + dice.between(-40, 40) / 10.0;
            insert.setText(QStringLiteral("회원번호"), number).setDate(QStringLiteral("일자"), day);
            insert.setDouble(QStringLiteral("a1"), height).setDouble(QStringLiteral("a2"), weight);
            for (int item = 3; item <= 12; ++item)
                insert.setDouble(QStringLiteral("a%1").arg(item), dice.between(50, 400) / 10.0);
            const auto obesity = FitnessGrading::obesityIndex(height, weight, male);
            // When obesityIndex returns no value, NULL is stored.
            insert.setValue(QStringLiteral("비만도"), obesity ? QVariant(*obesity) : QVariant());
            insert.exec();
        }
}

// Norms for ages 5 to 19 of both sexes, confirmed as the norm screen
// confirms them, so the grade table is filled too.
void fillNorms(Session& session)
{
    QStringList intervals;
    for (int item = 1; item <= FitnessItems::kCount; ++item)
        intervals << (item == 7 || item == 8 ? QStringLiteral("-0.5") : QStringLiteral("2"));
    for (const QString& sex : {QStringLiteral("1"), QStringLiteral("0")}) {
        QList<FitnessNorms::NormRow> rows;
        for (int age = 5; age <= 19; ++age) {
            FitnessNorms::NormRow row;
            row.age = age;
            row.sexCode = sex;
            // Every item's norm is 22.5, except the first two. Those follow the generator's height
            // and weight formulas for that age, without the random spread.
            row.measures.values.fill(22.5);
            row.measures.values[0] = 100.0 + 5.5 * (age - 4);
            row.measures.values[1] = 15.0 + 3.0 * (age - 4);
            rows << row;
        }
        FitnessNorms::confirm(session, sex, rows, intervals);
    }
}

// A merit or penalty about every six weeks, from the items' own codes.
void insertPoints(Session& session, Dice& dice, const QString& number, const QDate& joined, const QDate& end)
{
    Query insert(session, QStringLiteral("INSERT INTO T_벌점 (회원번호, 순번, 벌점일자, 벌점코드) "
                                         "VALUES (:회원번호, :순번, :일자, :코드)"));
    int sequence = 0;
    // The first entry comes 1 to 60 days after joining and each next one 20 to 70 days later.
    // Codes run from "01" to "10", with a running sequence number.
    for (QDate day = joined.addDays(dice.between(1, 60)); day <= end; day = day.addDays(dice.between(20, 70))) {
        insert.setText(QStringLiteral("회원번호"), number)
            .setInt(QStringLiteral("순번"), ++sequence)
            .setDate(QStringLiteral("일자"), day)
            .setText(QStringLiteral("코드"), QStringLiteral("%1").arg(dice.between(1, 10), 2, 10, QLatin1Char('0')));
        insert.exec();
    }
}

// Kukkiwon exams fall on the second Saturday of each month, numbered from the
// first month of the data.
QDate kukkiwonExamDay(const QDate& month)
{
    const QDate first(month.year(), month.month(), 1);
    // (6 - dayOfWeek + 7) % 7 is the offset to the first Saturday, and 7 more gives the second. A
    // month starting on Wednesday gives the 11th; one starting on Saturday gives the 8th.
    return first.addDays((6 - first.dayOfWeek() + 7) % 7 + 7);
}

// For every poom or dan grade (code 11 up) the trainee reached in his dojang
// exams, he sits the Kukkiwon exam of the month after next, recorded as the
// batch entry screen records it. The certificate number comes about two
// months after the exam, so the latest exams have none yet (and no history row).
void insertKukkiwonExams(Session& session, Dice& dice, const QString& number, const QDate& firstDay, const QDate& lastDay)
{
    // For each grade from "11" up reached in a '체육관' exam, the query takes its earliest date with
    // the member's current name, division and birth date. The string comparison works because
    // codes are zero-padded to two digits.
    Query reached(session, QStringLiteral(
        "SELECT e.급품코드, MIN(e.승급일자) AS 승급일자, m.회원명, m.부별코드, m.생년월일 FROM T_심사 e "
        "JOIN T_회원 m ON m.회원번호 = e.회원번호 WHERE e.회원번호 = :회원번호 AND e.심사구분 = '체육관' "
        "AND e.급품코드 >= '11' GROUP BY e.급품코드 ORDER BY e.급품코드"));
    reached.setText(QStringLiteral("회원번호"), number).open();
    QList<KukkiwonExams::Entry> entries;
    for (bool more = reached.first(); more; more = reached.next()) {
        const QDate month = DateText::toDate(reached.text(QStringLiteral("승급일자"))).addMonths(2);
        const QDate day = kukkiwonExamDay(month);
        // Exams after the member's last day are not recorded.
        if (day > lastDay)
            continue;
        KukkiwonExams::Entry e;
        e.memberNumber = number;
        e.gradeCode = reached.text(QStringLiteral("급품코드"));
        e.divisionCode = reached.text(QStringLiteral("부별코드"));
        e.name = reached.text(QStringLiteral("회원명"));
        e.birthDate = reached.text(QStringLiteral("생년월일"));
        // Months counted from the first data year, so March of the second year is 12 + 3 = 15.
        e.examNumber = (month.year() - firstDay.year()) * 12 + month.month();
        e.examDate = DateText::fromDate(day);
        // The exam number is padded to four digits and followed by a three-digit draw, giving for
        // example "0015-042".
        e.examineeNumber = QStringLiteral("%1-%2").arg(e.examNumber, 4, 10, QLatin1Char('0')).arg(dice.between(1, 999), 3, 10, QLatin1Char('0'));
        if (day.addMonths(2) <= lastDay)
            e.certificateNumber = QString::number(dice.between(10000000, 99999999));
        entries << e;
    }
    // All of the member's entries are recorded in one call, as one batch of the entry screen.
    KukkiwonExams::record(session, entries);
}

void closeCashBook(Session& session, int firstYear, int lastYear)
{
    MonthClosing closing(session);
    // The opening balance goes on December of the year before the data starts, with zero amounts.
    // Months are then closed in order from January of the first year to November of lastYear.
    closing.saveOpening({QStringLiteral("%1").arg(firstYear - 1) + QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("0")});
    for (QDate month(firstYear, 1, 1); month <= QDate(lastYear, 11, 1); month = month.addMonths(1))
        closing.close(month.toString(QStringLiteral("yyyyMM")));
}

void logEvent(Session& session, const QString& table, const QString& dateColumn, const QString& codeColumn,
              const QString& number, const QDate& day, const QString& code)
{
    // Table and column names are formatted into the SQL text, since they can't be bound. The
    // member, day and code are bound as values.
    Query insert(session, QStringLiteral("INSERT INTO %1 (회원번호, %2, %3) VALUES (:회원번호, :일자, :코드)")
                              .arg(table, dateColumn, codeColumn));
    insert.setText(QStringLiteral("회원번호"), number).setDate(QStringLiteral("일자"), day).setText(QStringLiteral("코드"), code);
    insert.exec();
}

// The tally and the three logs as the enrolment, leave and return screens write them.
struct Events {
    // joined is always set. rested, left and returned are invalid dates when the event did not
    // happen.
    QDate joined, left, rested, returned;
    QString motive, leaveReason, restReason;
    bool backFromLeaving = false;
};

void recordEvents(Session& session, const QString& number, const Events& e)
{
    using HeadcountTally::Kind;
    logEvent(session, QStringLiteral("T_입관동기별현황"), QStringLiteral("입관일"), QStringLiteral("입관동기코드"), number,
             e.joined, e.motive);
    // Every member counts one joining. Rest and leaving are logged and counted only when their
    // dates are valid.
    HeadcountTally::addOne(session, Kind::Joining, e.joined);
    if (e.rested.isValid()) {
        logEvent(session, QStringLiteral("T_휴관사유별현황"), QStringLiteral("휴관일"), QStringLiteral("휴관사유코드"), number,
                 e.rested, e.restReason);
        HeadcountTally::addOne(session, Kind::Rest, e.rested);
    }
    if (e.left.isValid()) {
        logEvent(session, QStringLiteral("T_퇴관사유별현황"), QStringLiteral("퇴관일"), QStringLiteral("퇴관사유코드"), number,
                 e.left, e.leaveReason);
        HeadcountTally::addOne(session, Kind::Leaving, e.left);
    }
    if (e.backFromLeaving)
        HeadcountTally::addOne(session, Kind::Return, e.returned);   // a return from rest is never counted
}

}

void LargeDojang::fill(Session& session) const
{
    Dice dice(seed);
    // Every member takes the same number of draws from this Dice, so the main Dice's sequence does
    // not shift.
    Dice events(seed + 1);   // its own draws, so the members stay as they were
    Dice gathered(seed + 2);
    RecordStatements recordStatements(session);
    Dice measured(seed + 3);
    Dice points(seed + 4);
    Dice unpaid(seed + 5);
    Dice kukkiwon(seed + 6);
    Dice evaluated(seed + 7);
    // All inserts share this transaction, and it is committed only after the cash book and norms
    // are done.
    Transaction transaction(session);
    Query member(session, QStringLiteral(
        "INSERT INTO T_회원 (회원번호, 회원명, 성별, 부별코드, 급품코드, 주민등록번호, 양력음력, 생년월일, 지역코드, "
        "입관일, 최초입관일, 퇴관일, 퇴관사유코드, 최종퇴관일, 최종퇴관사유코드, 휴관일, 휴관사유코드, 최종휴관일, "
        "최종휴관사유코드, 복관일휴, 복관일퇴, 전화번호, 핸드폰번호, 주소, 학교, 학년, 반, 납부일자, 수련비, 입관동기코드) VALUES "
        "(:회원번호, :회원명, :성별, :부별코드, :급품코드, :주민, '양', :생년월일, :지역코드, :입관일, :입관일, "
        ":퇴관일, :퇴관사유, :퇴관일, :퇴관사유, :휴관일, :휴관사유, :휴관일, :휴관사유, :복관일휴, :복관일퇴, :전화번호, :핸드폰번호, "
        ":주소, :학교, :학년, :반, :납부일자, :수련비, :동기)"));

    QMap<QString, int> serials;
    // The data runs from 1 January of lastYear - 14 to 31 December of lastYear. For 2026 that is a
    // span of 5,478 days.
    const QDate firstDay(lastYear - 14, 1, 1);
    const int span = int(firstDay.daysTo(QDate(lastYear, 12, 31)));
    for (int i = 0; i < members; ++i) {
        // Member i joins span * i / members days in, computed in 64 bits. With 5,000 members,
        // member 2,500 joins 2,739 days in.
        const QDate joined = firstDay.addDays(qint64(span) * i / members);
        const QString month = joined.toString(QStringLiteral("yyyyMM"));
        // The number is the joining month followed by a three-digit serial counted per month. The
        // first member of January 2012 gets "201201001".
        const QString number = month + QStringLiteral("%1").arg(++serials[month], 3, 10, QLatin1Char('0'));
        const QDate birth(joined.year() - dice.between(5, 30), dice.between(1, 12), dice.between(1, 28));
        const bool male = dice.chance(60);
        const QString surname = dice.pick(kFamilyNames);
        // School year is age minus 3, clamped to 1 to 18. The division is that minus 2, clamped to
        // 1 to 15. Someone 10 at joining gets school year 7 and division "05".
        const int schoolYear = std::clamp(joined.year() - birth.year() - 3, 1, 18);
        // Only members who joined before lastYear - 1 can leave, at 85 percent. Of the others, 5
        // percent are resting.
        const bool left = joined.year() < lastYear - 1 && dice.chance(85);
        const bool resting = !left && dice.chance(5);
        const QString division = QStringLiteral("%1").arg(std::clamp(schoolYear - 2, 1, 15), 2, 10, QLatin1Char('0'));
        const QString name = surname + dice.pick(kGivenNames);
        // Leavers leave 60 to 900 days after joining, but no later than 30 November of lastYear.
        const QDate leftOn = left ? std::min(joined.addDays(dice.between(60, 900)), QDate(lastYear, 11, 30)) : QDate();
        const int payDay = dice.between(1, 28);
        // Leave reason, rest reason and motive are drawn for every member, used or not. This keeps
        // the count of draws per member fixed.
        const QString leaveReason = QStringLiteral("0%1").arg(dice.between(1, 9));
        // This is 30 November of lastYear, or the joining day for someone who joins after it.
        // restStart is capped at this day.
        const QDate lastDay = std::max(joined, QDate(lastYear, 11, 30));
        const QDate restStart = std::min(joined.addDays(dice.between(30, 300)), lastDay);
        const QString restReason = QStringLiteral("0%1").arg(dice.between(1, 9));
        const QString motive = QStringLiteral("0%1").arg(dice.between(1, 8));
        // Some leavers came back; some trainees rested once and returned.
        Events happened{joined, leftOn, {}, {}, motive, leaveReason, restReason};
        // The events Dice decides that 5 percent of leavers came back and 10 percent of the rest
        // rested once and returned.
        happened.backFromLeaving = left && events.chance(5);
        const bool restedOnce = !left && !resting && events.chance(10);
        if (resting || restedOnce)
            happened.rested = restStart;
        if (happened.backFromLeaving)
            happened.returned = std::clamp(leftOn.addDays(events.between(30, 200)), leftOn, lastDay);
        else if (restedOnce)
            happened.returned = std::clamp(restStart.addDays(events.between(20, 90)), restStart, lastDay);
        // Fees run from 100,000 to 150,000 in steps of 10,000.
        const int fee = 100000 + 10000 * dice.between(0, 5);

        // A returned leaver is written with no 퇴관일 and a 복관일퇴, so he reads as current. Only
        // members still resting get 휴관일 and a reason, while those who rested once get only 복관일휴.
        member.setText(QStringLiteral("회원번호"), number)
            .setText(QStringLiteral("회원명"), name)
            .setText(QStringLiteral("성별"), male ? QStringLiteral("남") : QStringLiteral("여"))
            .setText(QStringLiteral("부별코드"), division)
            .setText(QStringLiteral("급품코드"), QStringLiteral("%1").arg(dice.between(1, 16), 2, 10, QLatin1Char('0')))
            .setText(QStringLiteral("주민"), birth.toString(QStringLiteral("yyMMdd")) + (male ? QStringLiteral("-3") : QStringLiteral("-4"))
                                               + QStringLiteral("%1").arg(dice.between(0, 999999), 6, 10, QLatin1Char('0')))
            .setDate(QStringLiteral("생년월일"), birth)
            .setInt(QStringLiteral("지역코드"), dice.between(1, 20))
            .setDate(QStringLiteral("입관일"), joined)
            .setDate(QStringLiteral("퇴관일"), happened.backFromLeaving ? QDate() : leftOn)
            .setDate(QStringLiteral("복관일퇴"), happened.backFromLeaving ? happened.returned : QDate())
            .setValue(QStringLiteral("퇴관사유"), left && !happened.backFromLeaving ? QVariant(leaveReason) : QVariant())
            .setDate(QStringLiteral("휴관일"), resting ? restStart : QDate())
            .setDate(QStringLiteral("복관일휴"), restedOnce ? happened.returned : QDate())
            .setValue(QStringLiteral("휴관사유"), resting ? QVariant(restReason) : QVariant())
            .setText(QStringLiteral("전화번호"), QStringLiteral("%1-%2").arg(dice.between(400, 499) * 10).arg(dice.between(1000, 9999)))
            .setText(QStringLiteral("핸드폰번호"), QStringLiteral("010-%1-%2").arg(dice.between(1000, 9999)).arg(dice.between(1000, 9999)))
            .setText(QStringLiteral("주소"), QStringLiteral("서울 송파구 가락동 %1번지").arg(dice.between(1, 200)))
            .setText(QStringLiteral("학교"), dice.pick(kSchools))
            .setValue(QStringLiteral("학년"), Query(session, QStringLiteral("SELECT 학년 FROM T_학년코드 WHERE 학년코드 = :c"))
                                                   .setInt(QStringLiteral("c"), schoolYear)
                                                   .scalar())
            .setText(QStringLiteral("반"), QString::number(dice.between(1, 12)))
            .setInt(QStringLiteral("납부일자"), payDay)
            .setInt(QStringLiteral("수련비"), fee)
            .setText(QStringLiteral("동기"), motive);
        member.exec();
        // Family rows draw from the main Dice right after the member's fields.
        insertFamily(session, dice, number, surname);
        recordEvents(session, number, happened);
        if (money)
            insertPayments(session, unpaid, number, name, joined, leftOn, payDay, fee, lastYear);
        if (records) {
            // Records run to 10 December of lastYear for members not left. Payments and fitness
            // tests stop at 30 November.
            const QDate end = leftOn.isValid() ? leftOn : QDate(lastYear, 12, 10);
            insertAbsences(session, dice, number, joined, end);
            insertExams(session, dice, number, joined, end, 1);
            // Evaluations and Kukkiwon exams read the T_심사 rows insertExams has just written, so
            // they must come after it.
            insertExamEvaluations(session, evaluated, number);
            insertOtherRecords(recordStatements, gathered, number, joined, end);
            insertPoints(session, points, number, joined, end);
            insertKukkiwonExams(session, kukkiwon, number, firstDay, end);
        }
        if (fitness)
            insertFitnessTests(session, measured, number, birth, male, joined, leftOn.isValid() ? leftOn : QDate(lastYear, 11, 30));
    }
    // The cash book is closed only once every member's payments are in.
    if (money)
        closeCashBook(session, firstDay.year(), lastYear);
    if (fitness)
        fillNorms(session);
    transaction.commit();
}
