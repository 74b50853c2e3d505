/*
 * Gathers, for every member number in T_Temp, the records a payment notice prints, running one
 * query per kind of record and filing the rows into a hash keyed by member number. Every reader
 * adds to the same hash through readEach, which creates a member's entry the first time any of his
 * rows appears, so a member with no rows of any kind is missing from the result. Which rows count
 * as newest or oldest, and which few are kept, depends on each query's ORDER BY. T_Temp must be
 * filled before read is called, as fillPrint does.
 */
#include "fees/NoticeRecords.h"

#include "common/DateText.h"
#include "common/MonthKey.h"
#include "datastore/Query.h"

namespace NoticeRecords {
namespace {

// Appended right after a member-number column, so it starts with a space; it limits every query to
// the members listed in T_Temp.
const QString kTicked = QStringLiteral(" IN (SELECT 회원번호 FROM T_Temp)");

// Runs a statement whose first column is the member number and hands each
// row to `take` with that member's record; rows come by position, a run
// reads tens of thousands.
template <typename Take>
void readEach(Query& query, QHash<QString, Member>& members, Take take)
{
    // Rows are walked once from first to last, so the query does not need to keep them for moving
    // back.
    query.setForwardOnly(true);
    query.open();
    // QHash::operator[] inserts a default Member for a new number, so a row of any kind creates
    // its member's record.
    for (bool more = query.first(); more; more = query.next())
        take(members[query.value(0).toString()], query);
}

QString text(const Query& query, int column)
{
    return query.value(column).toString();
}

// Months from January of last year up to the reference month: a reference in 2009 gives "200801"
// as the lower bound.
void readPayments(Session& session, QHash<QString, Member>& members, const QDate& reference)
{
    Query query(session, QStringLiteral("SELECT 회원번호, 년월분, 납부일자, 납부액 FROM T_수련비납부 WHERE 회원번호")
                             + kTicked + QStringLiteral(" AND 년월분 BETWEEN :fromMonth AND :toMonth"));
    query.setText(QStringLiteral("fromMonth"), QString::number(reference.year() - 1) + QStringLiteral("01"))
        .setText(QStringLiteral("toMonth"), MonthKey::fromDate(reference));
    readEach(query, members, [](Member& member, const Query& row) {
        // Ledger::add replaces an entry of the same month, so when two rows share a fee month the
        // one read last is kept.
        member.payments.add(text(row, 1), {DateText::toDate(text(row, 2)), row.value(3).toLongLong()});
    });
}

void readGrades(Session& session, QHash<QString, Member>& members)
{
    // MAX over the stored text gives the latest promotion date, one row per member.
    Query promotions(session, QStringLiteral("SELECT 회원번호, MAX(승급일자) FROM T_심사 WHERE 회원번호") + kTicked
                                  + QStringLiteral(" GROUP BY 회원번호"));
    readEach(promotions, members, [](Member& member, const Query& row) { member.promoted = text(row, 1); });

    Query grades(session);
    // LEFT JOINs keep a member whose grade code has no grade or training row; those columns come
    // back null and read as empty text.
    grades.add(QStringLiteral("SELECT m.회원번호, g.급품명, g.띠색, c.기본예절, c.기본동작, c.품새, c.발차기, c.정신교육, c.비고1, c.비고2"));
    grades.add(QStringLiteral(" FROM T_회원 m LEFT JOIN T_급품코드 g ON g.급품코드 = m.급품코드"));
    grades.add(QStringLiteral(" LEFT JOIN T_급별수련내용 c ON c.급품코드 = m.급품코드 WHERE m.회원번호") + kTicked);
    readEach(grades, members, [](Member& member, const Query& row) {
        // Columns 1 to 9 are taken in gradeFields' order, so this SELECT list and gradeFields must
        // name the same columns in the same order.
        for (int i = 1; i <= gradeFields().size(); ++i)
            member.grade << text(row, i);
    });
}

// Absences and life records of the month before the reference month, newest first.
void readLastMonth(Session& session, QHash<QString, Member>& members, const QDate& reference)
{
    // The month before the reference month, whose absences and life records the notice reports.
    const QString month = MonthKey::previous(MonthKey::fromDate(reference));
    Query absences(session);
    absences.add(QStringLiteral("SELECT a.회원번호, a.결석일자, COALESCE(r.결석사유, '') FROM T_결석 a"));
    absences.add(QStringLiteral(" LEFT JOIN T_결석사유 r ON r.결석사유코드 = a.결석사유코드"));
    absences.add(QStringLiteral(" WHERE a.회원번호") + kTicked + QStringLiteral(" AND a.결석일자 BETWEEN :first AND :last"));
    absences.add(QStringLiteral(" ORDER BY a.회원번호, a.결석일자 DESC"));
    absences.setText(QStringLiteral("first"), MonthKey::firstDayText(month))
        .setText(QStringLiteral("last"), MonthKey::lastDayText(month));
    readEach(absences, members, [](Member& member, const Query& row) {
        const QString date = text(row, 1);
        // Rows arrive newest first, so prepending leaves absenceDays oldest first; the two
        // characters at offset 8 of the stored date are kept as the day.
        member.absenceDays.prepend(date.mid(8, 2));
        // Each absence takes two strings, date and reason, so the cap of 2 * kListedEntries keeps
        // the five newest; absenceDays still gets every day.
        if (member.absences.size() < 2 * kListedEntries)
            member.absences << date << text(row, 2);
    });

    Query records(session);
    records.add(QStringLiteral("SELECT 회원번호, 기록일자, 생활기록 FROM T_생활기록 WHERE 회원번호") + kTicked);
    records.add(QStringLiteral(" AND 기록일자 BETWEEN :first AND :last ORDER BY 회원번호, 기록일자 DESC, 순번 DESC"));
    records.setText(QStringLiteral("first"), MonthKey::firstDayText(month))
        .setText(QStringLiteral("last"), MonthKey::lastDayText(month));
    readEach(records, members, [](Member& member, const Query& row) {
        // Same pairing and cap as absences; 순번 DESC orders records of the same day.
        if (member.notes.size() < 2 * kListedEntries)
            member.notes << text(row, 1) << text(row, 2);
    });
}

// The points of an item since removed count nothing.
void readPoints(Session& session, QHash<QString, Member>& members, const QDate& reference)
{
    Query query(session);
    // The first sum counts only points whose date text begins with the reference year; the second
    // counts all. The inner JOIN drops points whose item no longer exists, and COALESCE turns a
    // missing sum into 0.
    query.add(QStringLiteral("SELECT p.회원번호, COALESCE(SUM(CASE WHEN substr(p.벌점일자, 1, 4) = :year THEN i.벌점수 ELSE 0 END), 0),"));
    query.add(QStringLiteral(" COALESCE(SUM(i.벌점수), 0)"));
    query.add(QStringLiteral(" FROM T_벌점 p JOIN T_벌점항목 i ON i.벌점코드 = p.벌점코드 WHERE p.회원번호") + kTicked);
    query.add(QStringLiteral(" GROUP BY p.회원번호"));
    query.setText(QStringLiteral("year"), QString::number(reference.year()));
    readEach(query, members, [](Member& member, const Query& row) {
        member.pointsThisYear = row.value(1).toLongLong();
        member.pointsAll = row.value(2).toLongLong();
    });
}

void readNotices(Session& session, QHash<QString, Member>& members, const QDate& reference)
{
    const QString month = MonthKey::fromDate(reference);
    Query query(session);
    query.add(QStringLiteral("SELECT 회원번호, 공지사항 FROM T_심사평가공지사항 WHERE 회원번호") + kTicked);
    query.add(QStringLiteral(" AND 공지일자 BETWEEN :first AND :last ORDER BY 회원번호, 공지일자 DESC, 순번 DESC"));
    query.setText(QStringLiteral("first"), MonthKey::firstDayText(month))
        .setText(QStringLiteral("last"), MonthKey::lastDayText(month));
    readEach(query, members, [](Member& member, const Query& row) {
        // Rows come newest first, so the first twelve kept are the newest.
        if (member.notices.size() < kNoticesPerMonth)
            member.notices << text(row, 1);
    });
}

void readConcentration(Session& session, QHash<QString, Member>& members)
{
    // %1 is the twelve average columns joined by commas, %2 the T_Temp filter; tests come newest
    // first for each member.
    Query query(session, QStringLiteral("SELECT 회원번호, %1 FROM T_집중도 WHERE 회원번호%2 ORDER BY 회원번호, 측정일자 DESC")
                             .arg(concentrationFields().join(QStringLiteral(", ")), kTicked));
    readEach(query, members, [](Member& member, const Query& row) {
        // Values are read as whole numbers. The first row fills newestConcentration, and each
        // later row overwrites oldestConcentration, so it ends with the oldest test and stays
        // empty when there is only one.
        QStringList values;
        for (int i = 1; i <= concentrationFields().size(); ++i)
            values << QString::number(row.value(i).toLongLong());
        (member.newestConcentration.isEmpty() ? member.newestConcentration : member.oldestConcentration) = values;
    });
}

// Columns 0 and 1 are member number and date, so item i is at column 2 + i and obesity follows the
// last item.
FitnessItems::Measures measuresOf(const Query& row)
{
    FitnessItems::Measures measures;
    for (int i = 0; i < FitnessItems::kCount; ++i)
        measures.values[i] = FitnessItems::storedValue(row.value(2 + i));
    measures.obesity = FitnessItems::storedValue(row.value(2 + FitnessItems::kCount));
    return measures;
}

// The first and latest tests (both the same when there is one).
void readFitness(Session& session, QHash<QString, Member>& members)
{
    // Item codes in index order, so the selected columns line up with measuresOf's positions.
    QStringList items;
    for (int i = 0; i < FitnessItems::kCount; ++i)
        items << FitnessItems::code(i);
    Query query(session, QStringLiteral("SELECT 회원번호, 측정일자, %1, 비만도 FROM T_체력측정 WHERE 회원번호%2 "
                                        "ORDER BY 회원번호, 측정일자")
                             .arg(items.join(QStringLiteral(", ")), kTicked));
    // Member numbers already seen. Tests come oldest first, so a member's first row sets
    // firstTest, while latestTest is overwritten on every row and ends as his newest.
    QSet<QString> tested;
    readEach(query, members, [&tested](Member& member, const Query& row) {
        member.latestTest = measuresOf(row);
        if (!tested.contains(text(row, 0))) {
            tested.insert(text(row, 0));
            member.firstTest = member.latestTest;
        }
    });
}

}

// Also fixes how many grade columns readGrades reads and addGrade prints.
const QStringList& gradeFields()
{
    static const QStringList fields{QStringLiteral("급품명"), QStringLiteral("띠색"), QStringLiteral("기본예절"),
                                    QStringLiteral("기본동작"), QStringLiteral("품새"), QStringLiteral("발차기"),
                                    QStringLiteral("정신교육"), QStringLiteral("비고1"), QStringLiteral("비고2")};
    return fields;
}

// Used both to build the concentration SELECT and to count its columns, so the query and the
// readers stay in step.
const QStringList& concentrationFields()
{
    static const QStringList fields{QStringLiteral("시각본인평균"), QStringLiteral("시각나이평균"), QStringLiteral("시각기간평균"),
                                    QStringLiteral("시각전체평균"), QStringLiteral("청각본인평균"), QStringLiteral("청각나이평균"),
                                    QStringLiteral("청각기간평균"), QStringLiteral("청각전체평균"), QStringLiteral("종합본인평균"),
                                    QStringLiteral("종합나이평균"), QStringLiteral("종합기간평균"), QStringLiteral("종합전체평균")};
    return fields;
}

// Notices and fitness tests are queried only when the notice asks for them; otherwise those
// members' fields stay empty.
QHash<QString, Member> read(Session& session, const QDate& reference, const Wanted& wanted)
{
    QHash<QString, Member> members;
    readPayments(session, members, reference);
    readGrades(session, members);
    readLastMonth(session, members, reference);
    readPoints(session, members, reference);
    readConcentration(session, members);
    if (wanted.notices)
        readNotices(session, members, reference);
    if (wanted.fitness)
        readFitness(session, members);
    return members;
}

}
