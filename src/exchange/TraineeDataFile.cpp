/*
 * Writes the trainee-data file: one record per ticked member, made of the head lines, sections of
 * the member's latest rows from many tables, the training text for their grade, a fitness summary
 * and point totals. write takes the ticked numbers 500 at a time. For each batch, readBatch runs
 * one query per section for all its members and leaves the finished lines in the Context; record
 * then only looks them up. The number of queries therefore grows with the batches, not with the
 * members. Each Section describes its query and how one row is written. The Context's dojang,
 * fitness reader and training texts last the whole file, while its points and lines are replaced
 * with each batch.
 */
#include "exchange/TraineeDataFile.h"

#include "common/Clock.h"
#include "common/JsonList.h"
#include "common/NumberFormat.h"
#include "datastore/MemberBatch.h"
#include "datastore/Query.h"
#include "exchange/FitnessSummary.h"
#include "exchange/NoticeFile.h"

#include <QHash>
#include <QStringBuilder>

#include <functional>

namespace TraineeDataFile {
namespace {

using NoticeText::pad;
using NoticeText::rpad;
using NoticeText::sp;
using NoticeText::value;

// Example: nbsp(3) gives "&nbsp;&nbsp;&nbsp;".
QString nbsp(int count)
{
    return QStringLiteral("&nbsp;").repeated(count);
}

// One section: its title, heading lines, where its rows come from (the
// member's table as `a`, the look-up tables joined to it), their order
// (latest first, without ties) and what one row writes after "&nbsp;" + sp(1).
struct Section {
    QString title;
    QStringList headings;
    // The select list after a.회원번호, so its first column is position 1 for `line`.
    QString columns;
    QString table;
    QString joins;
    // Used twice in sectionLines: to pick each member's twelve rows and to sort them in the
    // result.
    QString order;
    // Gets the query positioned on one row and returns that row's text without the leading "&nbsp;
    // " and the ending "☆".
    std::function<QString(const Query&)> line;
};

// Section rows are read by position (the member number first, then the
// section's columns in order): a file reads a quarter of a million of them.
QString text(const Query& row, int column)
{
    // A NULL column gives an empty string.
    return row.value(column).toString();
}

QString feeMonth(const QString& month)
{
    // Example: "200305" gives "2003-05"; a value of any other length is written as stored.
    return month.size() == 6 ? month.left(4) + QLatin1Char('-') + month.mid(4) : month;
}

const QList<Section>& recordSections()
{
    // Written first in each record, before the training text.
    static const QList<Section> sections{
        {QStringLiteral("*.건의사항"), {QStringLiteral("&nbsp;&nbsp;건의일자&nbsp;&nbsp;&nbsp;&nbsp;건의내용")},
         QStringLiteral("a.건의일자, a.건의사항"), QStringLiteral("T_건의사항"), QString(), QStringLiteral("a.건의일자 DESC, a.순번 DESC"),
         [](const Query& r) -> QString { return pad(text(r, 1), 10) % sp(2) % value(text(r, 2)); }},
        {QStringLiteral("*.생활기록"), {QStringLiteral("&nbsp;&nbsp;기록일자&nbsp;&nbsp;&nbsp;&nbsp;생활기록내용")},
         QStringLiteral("a.기록일자, a.생활기록"), QStringLiteral("T_생활기록"), QString(), QStringLiteral("a.기록일자 DESC, a.순번 DESC"),
         [](const Query& r) -> QString { return pad(text(r, 1), 10) % sp(2) % value(text(r, 2)); }},
        {QStringLiteral("*.심사결과"),
         {QStringLiteral("&nbsp;&nbsp;승급일자&nbsp;&nbsp;&nbsp;&nbsp;심사명&nbsp;&nbsp;&nbsp;현급&nbsp;&nbsp;&nbsp;&nbsp;띠")
          + nbsp(5) + QStringLiteral("심사결과평가내용")},
         QStringLiteral("a.승급일자, a.심사명, g.급품명, g.띠색, a.심사결과평가내용"), QStringLiteral("T_심사"),
         QStringLiteral("LEFT JOIN T_급품코드 g ON g.급품코드 = a.급품코드"), QStringLiteral("a.승급일자 DESC"),
         [](const Query& r) -> QString {
             // The grade and belt columns have no sp between them; pad supplies the blanks.
             // pad("흰띠", 9) counts 4 bytes and adds 5 blanks, and a longer value is written whole.
             return pad(text(r, 1), 12) % sp(2) % pad(text(r, 2), 5) % sp(2) % pad(text(r, 3), 6) % pad(text(r, 4), 9)
                    % value(text(r, 5));
         }},
    };
    return sections;
}

const Section& awardSection()
{
    // Kept apart from the lists because record writes it between the training text and the fitness
    // summary.
    static const Section awards{
        QStringLiteral("*.시상내역"), {QStringLiteral("&nbsp;&nbsp;시상일자&nbsp;&nbsp;&nbsp;&nbsp;시상명&nbsp;&nbsp;&nbsp;&nbsp;비   고")},
        QStringLiteral("a.지급일자, l.상장명, a.비고"), QStringLiteral("T_상장지급"), QStringLiteral("LEFT JOIN T_상장목록 l ON l.상장코드 = a.상장코드"),
        QStringLiteral("a.지급일자 DESC, a.순번 DESC"),
        [](const Query& r) -> QString { return pad(text(r, 1), 10) % sp(2) % pad(text(r, 2), 9) % sp(1) % value(text(r, 3)); }};
    return awards;
}

const QList<Section>& laterSections()
{
    static const QList<Section> sections{
        {QStringLiteral("*.출석현황"),
         {QStringLiteral("&nbsp;&nbsp;결석 일자&nbsp;&nbsp;&nbsp;&nbsp;결석사유") + nbsp(6) + QStringLiteral("비고")},
         QStringLiteral("a.결석일자, r.결석사유, a.비고"), QStringLiteral("T_결석"),
         QStringLiteral("LEFT JOIN T_결석사유 r ON r.결석사유코드 = a.결석사유코드"), QStringLiteral("a.결석일자 DESC"),
         [](const Query& r) -> QString { return pad(text(r, 1), 11) % sp(2) % pad(text(r, 2), 12) % sp(2) % value(text(r, 3)); }},
        {QStringLiteral("*.수련비납부현황"),
         {QStringLiteral("&nbsp;&nbsp;납부일자") + nbsp(5) + QStringLiteral("납부월") + nbsp(5) + QStringLiteral("금액") + nbsp(7)
          + QStringLiteral("비고")},
         QStringLiteral("a.납부일자, a.년월분, a.납부액, a.비고"), QStringLiteral("T_수련비납부"), QString(), QStringLiteral("a.년월분 DESC"),
         [](const Query& r) -> QString {
             // The amount is formatted with ",##0" from the raw value before padding, and the
             // month goes through feeMonth.
             return pad(text(r, 1), 10) % sp(3) % pad(feeMonth(text(r, 2)), 7) % sp(4)
                    % pad(NumberFormat::format(r.value(3), QStringLiteral(",##0")), 9) % sp(2) % value(text(r, 4));
         }},
        {QStringLiteral("*.뺏지지급현황"), {QStringLiteral("&nbsp;&nbsp;지급일자&nbsp;&nbsp;&nbsp;&nbsp;종  류")},
         QStringLiteral("a.지급일자, i.뱃지명"), QStringLiteral("T_뱃지지급"), QStringLiteral("LEFT JOIN T_뱃지항목 i ON i.뱃지코드 = a.뱃지코드"),
         QStringLiteral("a.지급일자 DESC, a.뱃지코드"),
         [](const Query& r) -> QString { return pad(text(r, 1), 10) % sp(2) % value(text(r, 2)); }},
    };
    return sections;
}

// The heading of the points section carries the sums, so it is made per trainee.
const Section& pointSection()
{
    // No fixed headings: record passes pointHeading with the member's sums instead. The points
    // column is written as read, without padding.
    static const Section points{
        QStringLiteral("*.상벌점내역"), {},
        QStringLiteral("a.벌점일자, i.벌점명, i.벌점수"), QStringLiteral("T_벌점"), QStringLiteral("LEFT JOIN T_벌점항목 i ON i.벌점코드 = a.벌점코드"),
        QStringLiteral("a.벌점일자 DESC, a.순번"),
        [](const Query& r) -> QString { return pad(text(r, 1), 10) % sp(2) % pad(text(r, 2), 30) % sp(2) % text(r, 3); }};
    return points;
}

const QList<Section>& lastSections()
{
    // The twelve measurement columns in the order of the heading: visual, auditory and combined,
    // each as self, age, period and all.
    static const QStringList concentration{QStringLiteral("시각본인평균"), QStringLiteral("시각나이평균"), QStringLiteral("시각기간평균"),
                                           QStringLiteral("시각전체평균"), QStringLiteral("청각본인평균"), QStringLiteral("청각나이평균"),
                                           QStringLiteral("청각기간평균"), QStringLiteral("청각전체평균"), QStringLiteral("종합본인평균"),
                                           QStringLiteral("종합나이평균"), QStringLiteral("종합기간평균"), QStringLiteral("종합전체평균")};
    static const QList<Section> sections{
        {QStringLiteral("*.집중도"),
         {QStringLiteral("&nbsp;&nbsp;구    분        시 각 집 중 도          청 각 집 중 도          종 합 집 중 도 "),
          QStringLiteral("&nbsp;&nbsp;측정일자    자신  나이  기간  전체  자신  나이  기간  전체  자신  나이  기간  전체")},
         QStringLiteral("a.측정일자, a.") + concentration.join(QStringLiteral(", a.")), QStringLiteral("T_집중도"), QString(),
         QStringLiteral("a.측정일자 DESC"),
         [](const Query& r) -> QString {
             QString line = pad(text(r, 1), 10);
             // Positions 2 to 13 follow the member number (0) and the date (1). Each value is
             // formatted "##0.0" and right-aligned in 6 bytes: "12.5" gets two leading blanks.
             for (int column = 2; column < 2 + concentration.size(); ++column)
                 line += rpad(NumberFormat::format(r.value(column).toDouble(), QStringLiteral("##0.0")), 6);
             return line;
         }},
        {QStringLiteral("*.행사참여현황"), {QStringLiteral("&nbsp;&nbsp;참가일자    행 사 명            비 고  ")},
         QStringLiteral("a.참가일자, e.행사명, a.비고"), QStringLiteral("T_행사참가"), QStringLiteral("LEFT JOIN T_행사목록 e ON e.행사코드 = a.행사코드"),
         QStringLiteral("a.참가일자 DESC, a.순번"),
         [](const Query& r) -> QString { return pad(text(r, 1), 10) % sp(2) % pad(text(r, 2), 20) % value(text(r, 3)); }},
        {QStringLiteral("*.공지시항"), {QStringLiteral("&nbsp;&nbsp;공지 일자   공지내용")},
         QStringLiteral("a.공지일자, a.공지사항"), QStringLiteral("T_심사평가공지사항"), QString(), QStringLiteral("a.공지일자 DESC, a.순번"),
         [](const Query& r) -> QString { return pad(text(r, 1), 10) % sp(2) % value(text(r, 2)); }},
    };
    return sections;
}

// A section's lines of each member, by member number, joined as they are
// written: "&nbsp; " + the row's line + "☆" for each row. A member's lines
// are one string, not a list, for the quarter of a million rows of a file.
using MemberLines = QHash<QString, QString>;

// The twelve latest rows of each asked member in one statement, written as
// the section's lines.
MemberLines sectionLines(Session& session, const Section& section, const QString& asked)
{
    // Sorted by member number first, so each member's rows arrive together, then by the section's
    // own order.
    Query query(session, QStringLiteral("SELECT a.회원번호, ") + section.columns + QStringLiteral(" FROM ")
                             + MemberBatch::firstRowsOfEach(section.table, QStringLiteral("a"), section.order, 12) + QLatin1Char(' ')
                             + section.joins + QStringLiteral(" ORDER BY a.회원번호, ") + section.order);
    query.setText(MemberBatch::kParameter, asked);
    query.setForwardOnly(true);
    query.open();
    // The start of every row line.
    static const QString rowStart = QStringLiteral("&nbsp;") + sp(1);
    MemberLines lines;
    QString member;
    QString* joined = nullptr;
    for (bool more = query.first(); more; more = query.next()) {
        // A member's rows come together: the hash is asked once per member.
        const QString number = text(query, 0);
        // The pointer into the hash is replaced whenever a new member starts, so it is used only
        // until the next entry is added. A member without rows gets no entry.
        if (!joined || number != member) {
            member = number;
            joined = &lines[member];
        }
        *joined += rowStart % section.line(query) % NoticeText::kStar;
    }
    return lines;
}

void addSection(NoticeRecord& record, const Section& section, const QStringList& headings, const QString& lines)
{
    // A section with no rows for this member writes nothing, not even its title.
    if (lines.isEmpty())
        return;
    record.line(QString()).line(section.title);
    for (const QString& heading : headings)
        record.line(heading);
    record.text(lines);
}

// What is trained at each grade: the texts that are not blank, by grade
// code; a grade without a row is absent.
QHash<QString, QStringList> trainingByGrade(Session& session)
{
    // Read once per file.
    Query query(session, QStringLiteral("SELECT 급품코드, 기본예절, 기본동작, 품새, 발차기, 정신교육, 비고1, 비고2 FROM T_급별수련내용"));
    query.open();
    QHash<QString, QStringList> texts;
    for (bool more = query.first(); more; more = query.next()) {
        QStringList shown;
        // mid(1) skips 급품코드, so the remaining columns are the texts in SELECT order. A text that
        // is only blanks is dropped; the others are kept untrimmed.
        for (const QString& column : query.fieldNames().mid(1))
            if (!query.text(column).trimmed().isEmpty())
                shown << query.text(column);
        texts.insert(query.text(QStringLiteral("급품코드")), shown);
    }
    return texts;
}

void addTraining(NoticeRecord& record, const QHash<QString, QStringList>& training, const QString& gradeCode)
{
    const auto found = training.constFind(gradeCode);
    // A grade that has a row whose texts are all blank still writes the title, with no lines under
    // it.
    if (found == training.constEnd())
        return;
    record.line(QString()).line(QStringLiteral("*.수련내용"));
    for (const QString& text : *found)
        record.line(QStringLiteral("&nbsp;.") + value(text));
}

// This year's and all points of each asked member with points ("0" and "0"
// for the others).
struct PointSums {
    QString year;
    QString all;
};

QHash<QString, PointSums> pointSums(Session& session, const QString& asked)
{
    // This year's sum counts points whose date text starts with the year. COALESCE gives 0 when
    // none match. A member with no points at all returns no row.
    Query query(session, QStringLiteral("SELECT p.회원번호, COALESCE(SUM(CASE WHEN substr(p.벌점일자, 1, 4) = :year THEN i.벌점수 END), 0) AS 당해, "
                                        "COALESCE(SUM(i.벌점수), 0) AS 누적 FROM T_벌점 p JOIN T_벌점항목 i ON i.벌점코드 = p.벌점코드 "
                                        "WHERE p.회원번호 IN (SELECT value FROM json_each(:")
                              + MemberBatch::kParameter + QStringLiteral(")) GROUP BY p.회원번호"));
    // The year comes from today's date.
    query.setText(QStringLiteral("year"), QString::number(Clock::today().year())).setText(MemberBatch::kParameter, asked);
    query.setForwardOnly(true);
    query.open();
    QHash<QString, PointSums> sums;
    for (bool more = query.first(); more; more = query.next())
        sums.insert(query.text(QStringLiteral("회원번호")), {query.text(QStringLiteral("당해")), query.text(QStringLiteral("누적"))});
    return sums;
}

QString pointHeading(const PointSums& sums)
{
    // Example: sums "5" and "12" end the heading with "당해년도: 5점,  누적: 12점".
    return QStringLiteral("&nbsp;&nbsp;상벌일자&nbsp;&nbsp;&nbsp;&nbsp;상벌내용") + nbsp(24) + QStringLiteral("점수") + nbsp(3)
           + QStringLiteral("당해년도: ") + sums.year + QStringLiteral("점,  누적: ") + sums.all + QStringLiteral("점");
}

struct Trainee {
    QString number;
    QString name;
    QString residentNumber;
    QString email;
    QString gradeCode;
    QString birthDate;
    QString sex;
};

// What the records share: the dojang and the fitness reader for the whole
// file, the points and every section's lines for the batch being written.
struct Context {
    NoticeDojang dojang;
    QString fitnessHeadings;
    // A reference to the reader created in write, which outlives the Context.
    FitnessSummary::Reader& fitness;
    QHash<QString, QStringList> training;
    QHash<QString, PointSums> points;
    // Keyed by the address of each static Section, which stays the same for every batch.
    // readBatch's insert replaces the previous batch's lines.
    QHash<const Section*, MemberLines> lines;

    QString linesOf(const Section& section, const QString& member) const
    {
        // Empty when the section was not read or the member has no rows, which addSection takes as
        // "write nothing".
        const auto ofSection = lines.constFind(&section);
        return ofSection == lines.constEnd() ? QString() : ofSection->value(member);
    }
};

QString fitnessLine(FitnessSummary::Reader& reader, const QString& label, const FitnessItems::Measures& measures)
{
    QString line = label;
    // Each cell is preceded by a blank and formatted "0.0".
    for (const QString& cell : reader.cells(measures, QStringLiteral("0.0")))
        line += sp(1) + cell;
    return line;
}

void addFitness(NoticeRecord& record, const Trainee& trainee, Context& context)
{
    const FitnessSummary::Summary summary = context.fitness.read(trainee.number, trainee.birthDate, trainee.sex);
    // Without any latest test, the whole fitness section is left out.
    if (summary.latest.isEmpty())
        return;
    record.line(QString())
        .line(QStringLiteral("*.체력측정"))
        .line(QStringLiteral("&nbsp;&nbsp;측정 일자") + nbsp(5) + context.fitnessHeadings);
    for (const FitnessSummary::Test& test : summary.latest) {
        // Test rows use an empty format, unlike the summary rows, which use "0.0".
        const QStringList cells = context.fitness.cells(test.measures, QString());
        record.line(QStringLiteral("&nbsp;") + sp(1) + pad(test.date, 11) + sp(2) + cells.join(sp(1)));
    }
    const QString indent = nbsp(2);
    record.line(fitnessLine(context.fitness, indent + QStringLiteral("최") + nbsp(6) + QStringLiteral("초  "), summary.first))
        .line(fitnessLine(context.fitness, indent + QStringLiteral("최") + nbsp(6) + QStringLiteral("종  "), summary.last))
        .line(fitnessLine(context.fitness, indent + QStringLiteral("증") + nbsp(6) + QStringLiteral("감  "), summary.change))
        .line(fitnessLine(context.fitness, indent + QStringLiteral("평") + nbsp(6) + QStringLiteral("균  "), summary.peers));
    // The norm row is written only when the summary has one.
    if (summary.norm)
        record.line(fitnessLine(context.fitness, indent + QStringLiteral("문&nbsp;&nbsp;체&nbsp;&nbsp;부  "), *summary.norm));
}

void addSections(NoticeRecord& record, const Context& context, const QString& member, const QList<Section>& sections)
{
    for (const Section& section : sections)
        addSection(record, section, section.headings, context.linesOf(section, member));
}

NoticeRecord record(const Trainee& trainee, Context& context)
{
    const NoticeDojang& dojang = context.dojang;
    // 87 hyphens, wider than the 35 of a letter head.
    const QString rule = NoticeText::hyphens(87);
    NoticeRecord out;
    // The first three lines carry no label: name, resident number without dashes, and e-mail. The
    // dojang values that follow are already escaped.
    out.line(value(trainee.name))
        .line(value(trainee.residentNumber))
        .line(value(trainee.email))
        .line(rule)
        .line(QStringLiteral("*.도장명 : ") + dojang.name)
        .line(QStringLiteral("*.관장명 : ") + dojang.owner)
        .line(QStringLiteral("*.전&nbsp;&nbsp;화 : ") + dojang.phone)
        .line(QStringLiteral("*.수련생 : ") + value(trainee.name))
        .line(QStringLiteral("*.작성일 : ") + Clock::todayText())
        .line(rule);
    // The section order is fixed here: record sections, training, awards, fitness, later sections,
    // points, last sections.
    addSections(out, context, trainee.number, recordSections());
    addTraining(out, context.training, trainee.gradeCode);
    addSection(out, awardSection(), awardSection().headings, context.linesOf(awardSection(), trainee.number));
    addFitness(out, trainee, context);
    addSections(out, context, trainee.number, laterSections());
    // A member with no points gets the heading with "0" and "0".
    addSection(out, pointSection(), {pointHeading(context.points.value(trainee.number, {QStringLiteral("0"), QStringLiteral("0")}))},
               context.linesOf(pointSection(), trainee.number));
    addSections(out, context, trainee.number, lastSections());
    return out;
}

// The head values of every asked member, by number.
QHash<QString, Trainee> trainees(Session& session, const QString& asked)
{
    Query query(session, QStringLiteral("SELECT 회원번호, 회원명, 주민등록번호, 이메일, 급품코드, 생년월일, 성별 FROM T_회원 "
                                        "WHERE 회원번호 IN (SELECT value FROM json_each(:")
                              + MemberBatch::kParameter + QStringLiteral("))"));
    query.setText(MemberBatch::kParameter, asked);
    query.setForwardOnly(true);
    query.open();
    QHash<QString, Trainee> found;
    for (bool more = query.first(); more; more = query.next()) {
        const QString number = query.text(QStringLiteral("회원번호"));
        // Dashes are removed from the resident number as it is read.
        found.insert(number, {number, query.text(QStringLiteral("회원명")),
                              query.text(QStringLiteral("주민등록번호")).remove(QLatin1Char('-')), query.text(QStringLiteral("이메일")),
                              query.text(QStringLiteral("급품코드")), query.text(QStringLiteral("생년월일")),
                              query.text(QStringLiteral("성별"))});
    }
    return found;
}

// Reads everything the records of `batch` show into the context (a member
// listed twice is read once) and returns their head values.
QHash<QString, Trainee> readBatch(Session& session, Context& context, const QStringList& batch)
{
    // A member listed twice is read once, but the batch keeps both entries, so write gives that
    // member two records.
    QStringList members = batch;
    members.removeDuplicates();
    const QString asked = JsonList::of(members);
    // The fitness data of the whole batch is loaded before any record asks for it.
    context.fitness.preload(members);
    context.points = pointSums(session, asked);
    // Each section's lines replace those of the previous batch.
    for (const QList<Section>* group : {&recordSections(), &laterSections(), &lastSections()})
        for (const Section& section : *group)
            context.lines.insert(&section, sectionLines(session, section, asked));
    for (const Section* section : {&awardSection(), &pointSection()})
        context.lines.insert(section, sectionLines(session, *section, asked));
    return trainees(session, asked);
}

// Members are read and written a few hundred at a time: a file for a whole
// large dojang then holds one batch's lines in memory, not every member's.
constexpr qsizetype kBatchSize = 500;

}

QString write(Session& session, const QStringList& ticked)
{
    FitnessSummary::Reader fitness(session);
    // Fields in declaration order. points and lines start empty and are filled by readBatch.
    Context context{NoticeDojang::read(session), FitnessSummary::itemHeadings(session), fitness, trainingByGrade(session), {}, {}};
    NoticeFile file(NoticeKind::TraineeData);
    for (qsizetype start = 0; start < ticked.size(); start += kBatchSize) {
        // mid returns fewer numbers for the last batch when the count is not a multiple of 500.
        const QStringList batch = ticked.mid(start, kBatchSize);
        const QHash<QString, Trainee> found = readBatch(session, context, batch);
        for (const QString& number : batch)
            file.add(record(found.value(number, Trainee{number, {}, {}, {}, {}, {}, {}}), context));
    }
    return file.write();
}

}
