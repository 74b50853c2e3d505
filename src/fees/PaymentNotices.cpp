/*
 * Fills the print table with one row per ticked member for the chosen notice variant. fillPrint
 * works inside one transaction: it writes the ticked member numbers to T_Temp, which
 * NoticeRecords::read then filters on, reads the dojang's details and the fitness headings once,
 * and builds a Notice per member from his payments and records. printRow turns each Notice into
 * column and value pairs that PrintTable::Writer stores, and an end row and the commits follow.
 * Comparisons keeps peer averages and norms between members so each birth-year-and-sex or
 * age-and-sex pair is looked up once.
 */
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
#include "fees/NoticeRecords.h"
#include "fitness/FitnessGrading.h"
#include "fitness/FitnessItems.h"
#include "fitness/FitnessNorms.h"

#include <QVariant>

namespace PaymentNotices {
namespace {

// Letters are cut to sixteen lines of at most 110 characters; notices fill the same sixteen
// columns.
constexpr int kLetterLines = 16;
constexpr int kLetterWidth = 110;

// Print's columns and their values for one row, always in the same order so
// that every row of a run shares one prepared statement.
class PrintRow {
public:
    // Appends without checking, so setting a column twice gives it twice.
    void set(const QString& column, const QVariant& value)
    {
        columns_ << column;
        values_ << value;
    }
    // Empty text is stored as null, so the column prints blank.
    void setText(const QString& column, const QString& text) { set(column, text.isEmpty() ? QVariant() : QVariant(text)); }
    const QStringList& columns() const { return columns_; }
    const QVariantList& values() const { return values_; }

private:
    QStringList columns_;
    QVariantList values_;
};

// Zero-pads to two digits: numbered("m", 3) gives "m03".
QString numbered(const QString& prefix, int i)
{
    return prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
}

// An amount of zero or less gives null text, so the column prints blank instead of "0 원".
QString wonOrNull(qint64 amount)
{
    return amount > 0 ? NumberFormat::format(double(amount), QStringLiteral(",##0")) + QStringLiteral(" 원") : QString();
}

struct Dojang {
    QString name, owner, phone, bank;
};

// Only the first row of T_도장정보 is used; with no row every field is empty.
Dojang dojang(Session& session)
{
    Query query(session, QStringLiteral("SELECT 도장명, 관장명, 전화번호, 납부은행 FROM T_도장정보 LIMIT 1"));
    query.open();
    if (!query.first())
        return {};
    return {query.text(QStringLiteral("도장명")), query.text(QStringLiteral("관장명")), query.text(QStringLiteral("전화번호")),
            query.text(QStringLiteral("납부은행"))};
}

struct Notice {
    UnpaidStatus::Row member;
    NoticeMonths::Account account;
    NoticeRecords::Member records;
};

// A member with no records gets a default Member from value(), so his ledger is empty and every
// examined month counts as unpaid. The list keeps the order of ticked.
QList<Notice> notices(Session& session, const QList<UnpaidStatus::Row>& ticked, const Settings& settings)
{
    const NoticeRecords::Wanted wanted{settings.letter == Letter::PersonalEach, settings.variant == Variant::Measurements};
    const QHash<QString, NoticeRecords::Member> records = NoticeRecords::read(session, settings.reference, wanted);
    QList<Notice> list;
    for (const UnpaidStatus::Row& member : ticked) {
        const NoticeRecords::Member found = records.value(member.memberNumber);
        list << Notice{member,
                       NoticeMonths::account(DateText::toDate(member.joined), member.fee, found.payments, settings.reference),
                       found};
    }
    return list;
}

// Last year's line appears only with an unpaid total: 20000 owed with a 2009 reference gives
// "2008년 미납월 : " and the months' labels. The total due in f33 is printed even when it is 0. The
// m01 to m12 statuses go through set, so an empty status is stored as empty text, not null.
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

// Grade fields go to f03 through f11; a member with fewer grade strings gets nulls.
void addGrade(PrintRow& row, const NoticeRecords::Member& records)
{
    row.setText(QStringLiteral("f02"), NoticeMonths::spokenDate(DateText::toDate(records.promoted)));
    for (int i = 0; i < NoticeRecords::gradeFields().size(); ++i)
        row.setText(numbered(QStringLiteral("f"), 3 + i), records.grade.value(i));
}

// Absences and life records of the month before the reference month.
void addLastMonth(PrintRow& row, const NoticeRecords::Member& records, const QDate& reference)
{
    // The month's number comes from the key's last two characters: a key ending in "02" gives "2월:
    // " followed by the days.
    const QString month = MonthKey::previous(MonthKey::fromDate(reference));
    row.setText(QStringLiteral("결석일"), records.absenceDays.isEmpty() ? QString()
                                                                        : QString::number(month.right(2).toInt()) + QStringLiteral("월: ")
                                                                              + records.absenceDays.join(QStringLiteral(", ")));
    // f12 to f21 take the absences' date and reason pairs, f22 to f31 the life records' pairs;
    // positions past the list are null.
    for (int i = 0; i < 2 * NoticeRecords::kListedEntries; ++i) {
        row.setText(numbered(QStringLiteral("f"), 12 + i), records.absences.value(i));
        row.setText(numbered(QStringLiteral("f"), 22 + i), records.notes.value(i));
    }
}

// Concentration averages: the newest test, and the first one beside it.
void addConcentration(PrintRow& row, const NoticeRecords::Member& records)
{
    // J01 to J12 hold the newest test's averages, I01 to I12 the oldest's, which are null when the
    // member has only one test.
    for (int i = 0; i < NoticeRecords::concentrationFields().size(); ++i) {
        row.setText(numbered(QStringLiteral("J"), i + 1), records.newestConcentration.value(i));
        row.setText(numbered(QStringLiteral("I"), i + 1), records.oldestConcentration.value(i));
    }
}

QString points(const NoticeRecords::Member& records)
{
    return QStringLiteral("상벌점수:   당해년도: %1점,  누적: %2점").arg(records.pointsThisYear).arg(records.pointsAll);
}

void addLetter(PrintRow& row, const NoticeRecords::Member& records, const Settings& settings)
{
    // The personal letter prints each member's own notices; every other letter prints the same
    // lines from the settings for all members. The sixteen columns are numbered without zero
    // padding, and lines past the end are null.
    const QStringList lines = settings.letter == Letter::PersonalEach ? records.notices : letterLines(settings.letterText);
    for (int i = 0; i < kLetterLines; ++i)
        row.set(QStringLiteral("가정통신%1").arg(i + 1), i < lines.size() ? QVariant(lines[i]) : QVariant());
}

void addReceipt(Session& session, PrintRow& row, const Notice& notice, const Settings& settings, const Dojang& house)
{
    // The conditional operator evaluates only the chosen branch, so DocumentCounter::take is
    // called only for the receipt variant; other variants leave L01 to L04 null.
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
    // Needs at least twelve item values; the obesity index sits between the tenth and eleventh.
    QList<std::optional<double>> values(measures.values.begin(), measures.values.begin() + 10);
    values << measures.obesity << measures.values[10] << measures.values[11];
    return values;
}

// What a member's tests are compared with: the latest tests of his peers
// and the norm of his age. Members born in the same year of the same sex
// share both, so each is asked once per run.
class Comparisons {
public:
    // Keeps looked-up peer averages and norms for the life of one fill.
    explicit Comparisons(Session& session) : session_(session) {}

    const FitnessItems::Measures& peers(const QString& birthDate, const QString& sex)
    {
        // Keyed by the birth date's first four characters and the sex, so everyone born that year
        // of that sex shares one lookup.
        const QString key = birthDate.left(4) + QLatin1Char('|') + sex;
        auto found = peers_.find(key);
        if (found == peers_.end())
            found = peers_.insert(key, FitnessNorms::peerAverage(session_, birthDate, sex));
        // The returned reference points into the hash and a later insert may move its entries, so
        // callers copy the result before the next lookup.
        return *found;
    }
    const std::optional<FitnessNorms::NormRow>& norm(int age, const QString& sexCode)
    {
        const QString key = QString::number(age) + QLatin1Char('|') + sexCode;
        auto found = norms_.find(key);
        if (found == norms_.end())
            found = norms_.insert(key, FitnessNorms::normRow(session_, age, sexCode));
        return *found;
    }

private:
    Session& session_;
    QHash<QString, FitnessItems::Measures> peers_;
    QHash<QString, std::optional<FitnessNorms::NormRow>> norms_;
};

void addMeasurements(Comparisons& comparisons, PrintRow& row, const Notice& notice, const QStringList& headings,
                     const QDate& reference)
{
    for (int i = 0; i < FitnessItems::kCount; ++i)
        row.setText(QStringLiteral("구분%1").arg(i + 1), headings.value(i));
    const UnpaidStatus::Row& member = notice.member;
    const QDate born = DateText::toDate(member.birthDate);
    // Age is the reference year minus the birth year, without regard to the birthday: born 2001
    // with a 2009 reference gives 8. An unreadable birth date gives no norm and empty peer
    // measures.
    const std::optional<FitnessNorms::NormRow> norm =
        born.isValid() ? comparisons.norm(reference.year() - born.year(), FitnessGrading::sexCode(member.sex)) : std::nullopt;
    const FitnessItems::Measures peers =
        born.isValid() ? comparisons.peers(member.birthDate, member.sex) : FitnessItems::Measures{};
    // a is the first test, b the latest, d the peers' average and e the age norm, all in notice
    // order.
    const QList<std::optional<double>> a = noticeOrder(notice.records.firstTest);
    const QList<std::optional<double>> b = noticeOrder(notice.records.latestTest);
    const QList<std::optional<double>> d = noticeOrder(peers);
    const QList<std::optional<double>> e = noticeOrder(norm ? norm->measures : FitnessItems::Measures{});
    // A missing value prints as 0.
    const auto shown = [](std::optional<double> value, const char* mask) {
        return NumberFormat::format(value.value_or(0.0), QLatin1String(mask));
    };
    for (int i = 0; i < a.size(); ++i) {
        row.set(numbered(QStringLiteral("a"), i + 1), shown(a[i], "##0.0"));
        row.set(numbered(QStringLiteral("b"), i + 1), shown(b[i], "##0.0"));
        // The change is latest minus first, with missing values as 0: 12.5 then 14.0 gives 1.5.
        row.set(numbered(QStringLiteral("c"), i + 1), shown(b[i].value_or(0.0) - a[i].value_or(0.0), "#0.0"));
        row.set(numbered(QStringLiteral("d"), i + 1), shown(d[i], "##0.0"));
        row.set(numbered(QStringLiteral("e"), i + 1), shown(e[i], "##0.0"));
    }
}

// Columns are set in one fixed order. The measurement columns are added only for that variant,
// which stays the same through a run, so every row of a run has the same columns.
PrintRow printRow(Session& session, Comparisons& comparisons, const Notice& notice, const Settings& settings,
                  const Dojang& house, const QStringList& headings, int index)
{
    const UnpaidStatus::Row& member = notice.member;
    // The due month and day fill mm and dd, and the spoken due date fills f36.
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
    // A payment day of " 5" prints as "5일"; a blank one prints nothing.
    row.setText(QStringLiteral("f32"), member.paymentDay.trimmed().isEmpty() ? QString() : member.paymentDay.trimmed() + QStringLiteral("일"));
    addGrade(row, notice.records);
    addLastMonth(row, notice.records, settings.reference);
    addLetter(row, notice.records, settings);
    row.setText(QStringLiteral("f37"), house.bank);
    row.setText(QStringLiteral("f38"), house.name);
    row.setText(QStringLiteral("f39"), house.phone);
    row.setText(QStringLiteral("관장명"), house.owner);
    row.setText(QStringLiteral("k01"), points(notice.records));
    row.setText(QStringLiteral("발부일자"), NoticeMonths::spokenDate(settings.issueDate));
    row.setText(QStringLiteral("입관일자"), NoticeMonths::joiningDate(DateText::toDate(member.joined)));
    addReceipt(session, row, notice, settings, house);
    addConcentration(row, notice.records);
    if (settings.variant == Variant::Measurements)
        addMeasurements(comparisons, row, notice, headings, settings.reference);
    return row;
}

// The ticked-member table is created again before the inserts; one prepared insert is run once per
// ticked member.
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

// info() indexes this list by the enum's integer value, so the entries must stay in the order of
// Variant's values.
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

// Notice and receipt print three members a page, so indexes 0, 1 and 2 share seqno 1 and index 3
// gets 2; every other variant gives each member his own number.
int seqno(Variant variant, int memberIndex)
{
    const bool threeAPage = variant == Variant::Notice || variant == Variant::Receipt;
    return threeAPage ? memberIndex / 3 + 1 : memberIndex + 1;
}

// Line ends are made "\n" first. Splitting empty text gives one empty line, so it is cleared to
// mean no lines. At most sixteen lines are kept, each cut to 110 characters.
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

// A day that is not a positive number gives empty text. The day is limited to each month's length:
// day 31 with a January 2009 reference gives "1월31일 ~ 2월28일".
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

// The member list, the counter taken for receipts and the print rows all happen inside one
// transaction, committed only after the writer has added its end row and committed.
void fillPrint(Session& session, const QList<UnpaidStatus::Row>& ticked, const Settings& settings)
{
    Transaction transaction(session);
    fillTickedMembers(session, ticked);
    const Dojang house = dojang(session);
    const QStringList headings = FitnessItems::headings(session);
    Comparisons comparisons(session);
    PrintTable::Writer writer(session);
    int index = 0;
    // index counts every member in order, which seqno turns into page numbers for three-a-page
    // variants.
    for (const Notice& notice : notices(session, ticked, settings)) {
        const PrintRow row = printRow(session, comparisons, notice, settings, house, headings, index++);
        writer.add(row.columns(), row.values());
    }
    writer.addEndRow();
    writer.commit();
    transaction.commit();
}

}
