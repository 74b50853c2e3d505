#include "fees/PaymentNotices.h"

#include "common/DateText.h"
#include "common/MonthKey.h"
#include "common/NumberFormat.h"
#include "datastore/PrintTable.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "datastore/TempTable.h"
#include "fees/DocumentCounter.h"
#include "fees/NoticeMonths.h"
#include "fitness/FitnessGrading.h"
#include "fitness/FitnessItems.h"
#include "fitness/FitnessNorms.h"

#include <QVariant>

namespace PaymentNotices {
namespace {

constexpr int kLetterLines = 16;
constexpr int kLetterWidth = 110;
constexpr int kNoticesPerMonth = 12;
constexpr int kListedEntries = 5;

// Print's columns and their values for one row, always in the same order so
// that every row of a run shares one prepared statement.
class PrintRow {
public:
    void set(const QString& column, const QVariant& value)
    {
        columns_ << column;
        values_ << value;
    }
    void setText(const QString& column, const QString& text) { set(column, text.isEmpty() ? QVariant() : QVariant(text)); }
    const QStringList& columns() const { return columns_; }
    const QVariantList& values() const { return values_; }

private:
    QStringList columns_;
    QVariantList values_;
};

QString numbered(const QString& prefix, int i)
{
    return prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
}

QString wonOrNull(qint64 amount)
{
    return amount > 0 ? NumberFormat::format(double(amount), QStringLiteral(",##0")) + QStringLiteral(" 원") : QString();
}

struct Dojang {
    QString name, owner, phone, bank;
};

Dojang dojang(Session& session)
{
    Query query(session, QStringLiteral("SELECT 도장명, 관장명, 전화번호, 납부은행 FROM T_도장정보 LIMIT 1"));
    query.open();
    if (!query.first())
        return {};
    return {query.text(QStringLiteral("도장명")), query.text(QStringLiteral("관장명")), query.text(QStringLiteral("전화번호")),
            query.text(QStringLiteral("납부은행"))};
}

QHash<QString, NoticeMonths::Payment> payments(Session& session, const QString& member, const QDate& reference)
{
    Query query(session, QStringLiteral("SELECT 년월분, 납부일자, 납부액 FROM T_수련비납부 WHERE 회원번호 = :회원번호 "
                                        "AND 년월분 BETWEEN :fromMonth AND :toMonth"));
    query.setText(QStringLiteral("회원번호"), member)
        .setText(QStringLiteral("fromMonth"), QString::number(reference.year() - 1) + QStringLiteral("01"))
        .setText(QStringLiteral("toMonth"), MonthKey::fromDate(reference));
    query.open();
    QHash<QString, NoticeMonths::Payment> paid;
    for (bool more = query.first(); more; more = query.next())
        paid.insert(query.text(QStringLiteral("년월분")),
                    {DateText::toDate(query.text(QStringLiteral("납부일자"))), query.integer(QStringLiteral("납부액"))});
    return paid;
}

NoticeMonths::Account accountOf(Session& session, const UnpaidStatus::Row& member, const QDate& reference)
{
    return NoticeMonths::account(DateText::toDate(member.joined), member.fee,
                                 payments(session, member.memberNumber, reference), reference);
}

struct Notice {
    UnpaidStatus::Row member;
    NoticeMonths::Account account;
};

QList<Notice> notices(Session& session, const QList<UnpaidStatus::Row>& ticked, const QDate& reference)
{
    QList<Notice> list;
    for (const UnpaidStatus::Row& member : ticked)
        list << Notice{member, accountOf(session, member, reference)};
    return list;
}

void addMonths(PrintRow& row, const NoticeMonths::Account& account, const QDate& reference)
{
    row.setText(QStringLiteral("전년도분"), wonOrNull(account.lastYearTotal));
    row.setText(QStringLiteral("미납년도"), account.lastYearTotal > 0 ? QString::number(reference.year() - 1)
                                                                      + QStringLiteral("년 미납월 : ") + account.lastYearLabels()
                                                                : QString());
    row.setText(QStringLiteral("미납월분라벨"), account.thisYearTotal > 0 ? QStringLiteral("미납월분") : QString());
    row.setText(QStringLiteral("f35"), wonOrNull(account.thisYearTotal));
    row.setText(QStringLiteral("f34"), account.currentMonthUnpaid ? NumberFormat::format(double(account.fee), QStringLiteral(",##0"))
                                                                      + QStringLiteral(" 원")
                                                                : QString());
    row.setText(QStringLiteral("당월"), account.currentMonthUnpaid ? QString::number(reference.month()) + QStringLiteral(" 월분")
                                                                 : QString());
    row.setText(QStringLiteral("f33"), NumberFormat::format(double(account.due()), QStringLiteral(",##0")) + QStringLiteral(" 원"));
    for (int month = 1; month <= 12; ++month)
        row.set(numbered(QStringLiteral("m"), month), account.status[month - 1]);
}

void addGrade(Session& session, PrintRow& row, const QString& member)
{
    Query latest(session, QStringLiteral("SELECT 승급일자 FROM T_심사 WHERE 회원번호 = :회원번호 ORDER BY 승급일자 DESC LIMIT 1"));
    latest.setText(QStringLiteral("회원번호"), member);
    row.setText(QStringLiteral("f02"), NoticeMonths::spokenDate(DateText::toDate(latest.scalar().toString())));

    Query grade(session);
    grade.add(QStringLiteral("SELECT g.급품명, g.띠색, c.기본예절, c.기본동작, c.품새, c.발차기, c.정신교육, c.비고1, c.비고2"));
    grade.add(QStringLiteral(" FROM T_회원 m LEFT JOIN T_급품코드 g ON g.급품코드 = m.급품코드"));
    grade.add(QStringLiteral(" LEFT JOIN T_급별수련내용 c ON c.급품코드 = m.급품코드 WHERE m.회원번호 = :회원번호"));
    grade.setText(QStringLiteral("회원번호"), member);
    grade.open();
    const bool found = grade.first();
    const QStringList fields{QStringLiteral("급품명"), QStringLiteral("띠색"), QStringLiteral("기본예절"), QStringLiteral("기본동작"),
                             QStringLiteral("품새"), QStringLiteral("발차기"), QStringLiteral("정신교육"), QStringLiteral("비고1"),
                             QStringLiteral("비고2")};
    for (int i = 0; i < fields.size(); ++i)
        row.setText(numbered(QStringLiteral("f"), 3 + i), found ? grade.text(fields[i]) : QString());
}

// Absences and life records of the month before the reference month.
void addLastMonth(Session& session, PrintRow& row, const QString& member, const QDate& reference)
{
    const QString month = MonthKey::previous(MonthKey::fromDate(reference));
    Query absences(session);
    absences.add(QStringLiteral("SELECT a.결석일자, COALESCE(r.결석사유, '') AS 결석사유 FROM T_결석 a"));
    absences.add(QStringLiteral(" LEFT JOIN T_결석사유 r ON r.결석사유코드 = a.결석사유코드"));
    absences.add(QStringLiteral(" WHERE a.회원번호 = :회원번호 AND a.결석일자 BETWEEN :first AND :last ORDER BY a.결석일자 DESC"));
    absences.setText(QStringLiteral("회원번호"), member)
        .setText(QStringLiteral("first"), MonthKey::firstDayText(month))
        .setText(QStringLiteral("last"), MonthKey::lastDayText(month));
    absences.open();
    QStringList days;
    QStringList listed;
    for (bool more = absences.first(); more; more = absences.next()) {
        const QString date = absences.text(QStringLiteral("결석일자"));
        days.prepend(date.mid(8, 2));
        if (listed.size() < 2 * kListedEntries)
            listed << date << absences.text(QStringLiteral("결석사유"));
    }
    row.setText(QStringLiteral("결석일"), days.isEmpty() ? QString()
                                                        : QString::number(month.right(2).toInt()) + QStringLiteral("월: ")
                                                              + days.join(QStringLiteral(", ")));
    Query records(session);
    records.add(QStringLiteral("SELECT 기록일자, 생활기록 FROM T_생활기록 WHERE 회원번호 = :회원번호"));
    records.add(QStringLiteral(" AND 기록일자 BETWEEN :first AND :last ORDER BY 기록일자 DESC, 순번 DESC LIMIT 5"));
    records.setText(QStringLiteral("회원번호"), member)
        .setText(QStringLiteral("first"), MonthKey::firstDayText(month))
        .setText(QStringLiteral("last"), MonthKey::lastDayText(month));
    records.open();
    QStringList notes;
    for (bool more = records.first(); more; more = records.next())
        notes << records.text(QStringLiteral("기록일자")) << records.text(QStringLiteral("생활기록"));
    for (int i = 0; i < 2 * kListedEntries; ++i) {
        row.setText(numbered(QStringLiteral("f"), 12 + i), listed.value(i));
        row.setText(numbered(QStringLiteral("f"), 22 + i), notes.value(i));
    }
}

// Concentration averages: the newest test, and the first one beside it.
void addConcentration(Session& session, PrintRow& row, const QString& member)
{
    const QStringList fields{QStringLiteral("시각본인평균"), QStringLiteral("시각나이평균"), QStringLiteral("시각기간평균"),
                             QStringLiteral("시각전체평균"), QStringLiteral("청각본인평균"), QStringLiteral("청각나이평균"),
                             QStringLiteral("청각기간평균"), QStringLiteral("청각전체평균"), QStringLiteral("종합본인평균"),
                             QStringLiteral("종합나이평균"), QStringLiteral("종합기간평균"), QStringLiteral("종합전체평균")};
    Query tests(session, QStringLiteral("SELECT * FROM T_집중도 WHERE 회원번호 = :회원번호 ORDER BY 측정일자 DESC"));
    tests.setText(QStringLiteral("회원번호"), member);
    tests.open();
    QStringList newest;
    QStringList oldest;
    int count = 0;
    for (bool more = tests.first(); more; more = tests.next(), ++count) {
        QStringList values;
        for (const QString& field : fields)
            values << QString::number(tests.integer(field));
        (count == 0 ? newest : oldest) = values;
    }
    if (count < 2)
        oldest.clear();
    for (int i = 0; i < fields.size(); ++i) {
        row.setText(numbered(QStringLiteral("J"), i + 1), newest.value(i));
        row.setText(numbered(QStringLiteral("I"), i + 1), oldest.value(i));
    }
}

QString points(Session& session, const QString& member, const QDate& reference)
{
    Query query(session);
    query.add(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN substr(p.벌점일자, 1, 4) = :year THEN i.벌점수 ELSE 0 END), 0) AS 당해,"));
    query.add(QStringLiteral(" COALESCE(SUM(i.벌점수), 0) AS 누적"));
    query.add(QStringLiteral(" FROM T_벌점 p JOIN T_벌점항목 i ON i.벌점코드 = p.벌점코드 WHERE p.회원번호 = :회원번호"));
    query.setText(QStringLiteral("year"), QString::number(reference.year())).setText(QStringLiteral("회원번호"), member);
    query.open();
    query.first();
    return QStringLiteral("상벌점수:   당해년도: %1점,  누적: %2점")
        .arg(query.integer(QStringLiteral("당해")))
        .arg(query.integer(QStringLiteral("누적")));
}

QStringList memberNotices(Session& session, const QString& member, const QDate& reference)
{
    const QString month = MonthKey::fromDate(reference);
    Query query(session);
    query.add(QStringLiteral("SELECT 공지사항 FROM T_심사평가공지사항 WHERE 회원번호 = :회원번호"));
    query.add(QStringLiteral(" AND 공지일자 BETWEEN :first AND :last ORDER BY 공지일자 DESC, 순번 DESC LIMIT 12"));
    query.setText(QStringLiteral("회원번호"), member)
        .setText(QStringLiteral("first"), MonthKey::firstDayText(month))
        .setText(QStringLiteral("last"), MonthKey::lastDayText(month));
    query.open();
    QStringList lines;
    for (bool more = query.first(); more && lines.size() < kNoticesPerMonth; more = query.next())
        lines << query.text(QStringLiteral("공지사항"));
    return lines;
}

void addLetter(Session& session, PrintRow& row, const QString& member, const Settings& settings)
{
    const QStringList lines = settings.letter == Letter::PersonalEach ? memberNotices(session, member, settings.reference)
                                                                      : letterLines(settings.letterText);
    for (int i = 0; i < kLetterLines; ++i)
        row.set(QStringLiteral("가정통신%1").arg(i + 1), i < lines.size() ? QVariant(lines[i]) : QVariant());
}

void addReceipt(Session& session, PrintRow& row, const Notice& notice, const Settings& settings, const Dojang& house)
{
    const bool receipt = settings.variant == Variant::Receipt;
    row.setText(QStringLiteral("L01"), receipt ? paymentDays(notice.member.paymentDay, settings.reference) : QString());
    row.setText(QStringLiteral("L02"), receipt ? notice.account.monthsText().trimmed() : QString());
    row.setText(QStringLiteral("L03"), receipt ? DocumentCounter::take(session, DocumentCounter::Kind::PaymentNotice, settings.today)
                                               : QString());
    row.setText(QStringLiteral("L04"), receipt ? QString(house.name).remove(QLatin1Char(' ')) + QStringLiteral("  ") + house.phone
                                               : QString());
}

// The notice's thirteen fitness items: A01…A10, the obesity index, A11, A12.
QList<std::optional<double>> noticeOrder(const FitnessItems::Measures& measures)
{
    QList<std::optional<double>> values(measures.values.begin(), measures.values.begin() + 10);
    values << measures.obesity << measures.values[10] << measures.values[11];
    return values;
}

// The member's first and latest tests (both the same when he has one).
QPair<FitnessItems::Measures, FitnessItems::Measures> firstAndLatest(Session& session, const QString& member)
{
    Query tests(session, QStringLiteral("SELECT A01, A02, A03, A04, A05, A06, A07, A08, A09, A10, A11, A12, 비만도 "
                                        "FROM T_체력측정 WHERE 회원번호 = :회원번호 ORDER BY 측정일자"));
    tests.setText(QStringLiteral("회원번호"), member);
    tests.open();
    QList<FitnessItems::Measures> all;
    for (bool more = tests.first(); more; more = tests.next()) {
        FitnessItems::Measures measures;
        for (int i = 0; i < FitnessItems::kCount; ++i)
            measures.values[i] = FitnessItems::storedValue(tests.value(FitnessItems::code(i)));
        measures.obesity = FitnessItems::storedValue(tests.value(QStringLiteral("비만도")));
        all << measures;
    }
    if (all.isEmpty())
        return {};
    return {all.first(), all.last()};
}

void addMeasurements(Session& session, PrintRow& row, const UnpaidStatus::Row& member, const QStringList& headings,
                     const QDate& reference)
{
    for (int i = 0; i < FitnessItems::kCount; ++i)
        row.setText(QStringLiteral("구분%1").arg(i + 1), headings.value(i));
    const auto [first, latest] = firstAndLatest(session, member.memberNumber);
    const QDate born = DateText::toDate(member.birthDate);
    const std::optional<FitnessNorms::NormRow> norm =
        born.isValid() ? FitnessNorms::normRow(session, reference.year() - born.year(), FitnessGrading::sexCode(member.sex))
                       : std::nullopt;
    const FitnessItems::Measures peers =
        born.isValid() ? FitnessNorms::peerAverage(session, member.birthDate, member.sex) : FitnessItems::Measures{};
    const QList<std::optional<double>> a = noticeOrder(first);
    const QList<std::optional<double>> b = noticeOrder(latest);
    const QList<std::optional<double>> d = noticeOrder(peers);
    const QList<std::optional<double>> e = noticeOrder(norm ? norm->measures : FitnessItems::Measures{});
    const auto shown = [](std::optional<double> value, const char* mask) {
        return NumberFormat::format(value.value_or(0.0), QLatin1String(mask));
    };
    for (int i = 0; i < a.size(); ++i) {
        row.set(numbered(QStringLiteral("a"), i + 1), shown(a[i], "##0.0"));
        row.set(numbered(QStringLiteral("b"), i + 1), shown(b[i], "##0.0"));
        row.set(numbered(QStringLiteral("c"), i + 1), shown(b[i].value_or(0.0) - a[i].value_or(0.0), "#0.0"));
        row.set(numbered(QStringLiteral("d"), i + 1), shown(d[i], "##0.0"));
        row.set(numbered(QStringLiteral("e"), i + 1), shown(e[i], "##0.0"));
    }
}

PrintRow printRow(Session& session, const Notice& notice, const Settings& settings, const Dojang& house,
                  const QStringList& headings, int index)
{
    const UnpaidStatus::Row& member = notice.member;
    const QDate due = settings.dueDate();
    PrintRow row;
    row.set(QStringLiteral("seqno"), seqno(settings.variant, index));
    row.setText(QStringLiteral("회원번호"), member.memberNumber);
    row.setText(QStringLiteral("회원명"), member.memberName);
    row.setText(QStringLiteral("f01"), member.memberName);
    addMonths(row, notice.account, settings.reference);
    row.setText(QStringLiteral("mm"), QString::number(due.month()));
    row.setText(QStringLiteral("dd"), QString::number(due.day()));
    row.setText(QStringLiteral("f36"), NoticeMonths::spokenDate(due));
    row.setText(QStringLiteral("f32"), member.paymentDay.trimmed().isEmpty() ? QString() : member.paymentDay.trimmed() + QStringLiteral("일"));
    addGrade(session, row, member.memberNumber);
    addLastMonth(session, row, member.memberNumber, settings.reference);
    addLetter(session, row, member.memberNumber, settings);
    row.setText(QStringLiteral("f37"), house.bank);
    row.setText(QStringLiteral("f38"), house.name);
    row.setText(QStringLiteral("f39"), house.phone);
    row.setText(QStringLiteral("관장명"), house.owner);
    row.setText(QStringLiteral("k01"), points(session, member.memberNumber, settings.reference));
    row.setText(QStringLiteral("발부일자"), NoticeMonths::spokenDate(settings.issueDate));
    row.setText(QStringLiteral("입관일자"), NoticeMonths::joiningDate(DateText::toDate(member.joined)));
    addReceipt(session, row, notice, settings, house);
    addConcentration(session, row, member.memberNumber);
    if (settings.variant == Variant::Measurements)
        addMeasurements(session, row, member, headings, settings.reference);
    return row;
}

void fillTickedMembers(Session& session, const QList<UnpaidStatus::Row>& ticked)
{
    TempTable::create(session, TempTable::kTickedMembers, true);
    Query insert(session, QStringLiteral("INSERT INTO T_Temp (회원번호) VALUES (:회원번호)"));
    for (const UnpaidStatus::Row& member : ticked) {
        insert.setText(QStringLiteral("회원번호"), member.memberNumber);
        insert.exec();
    }
}

}

const QList<VariantInfo>& variants()
{
    static const QList<VariantInfo> list{
        {Variant::Measurements, QStringLiteral("측정표"), QStringLiteral("fee11.rpt"), QStringLiteral("fee12.rpt"),
         QStringLiteral("납부통지서(측정표)")},
        {Variant::Correspondence, QStringLiteral("통신문"), QStringLiteral("fee21.rpt"), QStringLiteral("fee22.rpt"),
         QStringLiteral("납부통지서(통신문)")},
        {Variant::Guidance, QStringLiteral("안내문"), QStringLiteral("fee31.rpt"), QStringLiteral("fee32.rpt"),
         QStringLiteral("납부통지서(안내문)")},
        {Variant::Notice, QStringLiteral("통지서"), QStringLiteral("fee41.rpt"), QStringLiteral("fee42.rpt"),
         QStringLiteral("납부통지서(통지서)")},
        {Variant::Unpaid, QStringLiteral("미납통지"), QStringLiteral("fee51.rpt"), QStringLiteral("fee52.rpt"),
         QStringLiteral("납부통지서(미납통지)")},
        {Variant::Concentration, QStringLiteral("집중도"), QStringLiteral("fee61.rpt"), QStringLiteral("fee62.rpt"),
         QStringLiteral("납부통지서(집중도)")},
        {Variant::Receipt, QStringLiteral("영수증"), QStringLiteral("fee71.rpt"), QStringLiteral("fee72.rpt"),
         QStringLiteral("납부통지서(영수증)")},
    };
    return list;
}

const VariantInfo& info(Variant variant)
{
    return variants()[int(variant)];
}

int seqno(Variant variant, int memberIndex)
{
    const bool threeAPage = variant == Variant::Notice || variant == Variant::Receipt;
    return threeAPage ? memberIndex / 3 + 1 : memberIndex + 1;
}

QStringList letterLines(const QString& text)
{
    QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    if (text.isEmpty())
        lines.clear();
    QStringList cut;
    for (int i = 0; i < qMin(int(lines.size()), kLetterLines); ++i)
        cut << lines[i].left(kLetterWidth);
    return cut;
}

QString paymentDays(const QString& paymentDay, const QDate& reference)
{
    const int day = paymentDay.trimmed().toInt();
    if (day <= 0)
        return {};
    const auto spoken = [day](const QDate& month) {
        return QStringLiteral("%1월%2일").arg(month.month()).arg(qMin(day, month.daysInMonth()));
    };
    const QDate thisMonth(reference.year(), reference.month(), 1);
    return spoken(thisMonth) + QStringLiteral(" ~ ") + spoken(thisMonth.addMonths(1));
}

void fillPrint(Session& session, const QList<UnpaidStatus::Row>& ticked, const Settings& settings)
{
    Transaction transaction(session);
    fillTickedMembers(session, ticked);
    const Dojang house = dojang(session);
    const QStringList headings = FitnessItems::headings(session);
    PrintTable::Writer writer(session);
    int index = 0;
    for (const Notice& notice : notices(session, ticked, settings.reference)) {
        const PrintRow row = printRow(session, notice, settings, house, headings, index++);
        writer.add(row.columns(), row.values());
    }
    writer.addEndRow();
    writer.commit();
    transaction.commit();
}

}
