/*
 * Builds the batch entry list of a dojang exam from T_회원, merged with the exam's stored T_심사 rows.
 * Averages and next grades are recomputed as the screen changes them. On confirmation each ticked
 * row is written and the member's grade is raised. candidates and stored both run memberRow, then
 * takeStored for members who have a row, then finish, which adds the ExamTerms terms, grade names,
 * sort order and numbers. confirm rescores every row again inside one transaction, and write
 * decides for each member whether the row is updated in place, moved to a new date or inserted.
 */
#include "exams/ExamResults.h"

#include "common/DateText.h"
#include "common/Ladders.h"
#include "common/UserError.h"
#include "datastore/Query.h"
#include "datastore/RecordRules.h"
#include "datastore/Session.h"
#include "exams/ExamTerms.h"

#include <QHash>

#include <algorithm>

namespace ExamResults {
namespace {

const QString kDojangExam = QStringLiteral("체육관");
// Column names of the six scores, indexed like Scores::items.
const char* const kItems[ExamScoring::kItemCount] = {"E1", "E2", "E3", "E4", "E5", "E6"};

struct StoredResult {
    QString date;
    QString grade;
    QVariant previous;
    ExamScoring::Scores scores;
    int average = 0;
};

ExamScoring::Scores scoresOf(const Query& query)
{
    ExamScoring::Scores scores;
    for (int i = 0; i < ExamScoring::kItemCount; ++i)
        scores.items[i] = int(query.integer(QString::fromLatin1(kItems[i])));
    return scores;
}

// The member's row of this exam; of two (written before rows moved with
// their date), the later one.
QHash<QString, StoredResult> storedResults(Session& session, int examNumber)
{
    // The ascending date order matters: QHash::insert replaces, so the last row read for a member
    // is the one kept.
    Query query(session, QStringLiteral("SELECT 회원번호, 승급일자, 급품코드, 전급품코드, E1, E2, E3, E4, E5, E6, 평균 "
                                        "FROM T_심사 WHERE 심사명 = :num AND 심사구분 = :kind ORDER BY 승급일자"));
    query.setInt(QStringLiteral("num"), examNumber).setText(QStringLiteral("kind"), kDojangExam);
    query.open();
    QHash<QString, StoredResult> results;
    for (bool more = query.first(); more; more = query.next())
        results.insert(query.text(QStringLiteral("회원번호")),
                       {query.text(QStringLiteral("승급일자")), query.text(QStringLiteral("급품코드")),
                        query.value(QStringLiteral("전급품코드")), scoresOf(query), int(query.integer(QStringLiteral("평균")))});
    return results;
}

// Starts every row from the member's current grade: held and previous are that grade, next is the
// grade above it, and the pass box is ticked only in Batch mode.
Row memberRow(const Query& query, const Search& search, const Grades& grades)
{
    Row row;
    row.member = query.text(QStringLiteral("회원번호"));
    row.name = query.text(QStringLiteral("회원명"));
    row.division = query.text(QStringLiteral("부명"));
    row.divisionCode = query.text(QStringLiteral("부별코드"));
    row.joinDate = query.text(QStringLiteral("입관일"));
    row.previousGrade = query.text(QStringLiteral("급품코드"));
    row.heldGrade = row.previousGrade;
    row.nextGrade = grades.next(row.previousGrade);
    row.date = DateText::fromDate(search.date);
    row.pass = search.mode == Mode::Batch;
    return row;
}

// Replaces the current grade with what his row of this exam records. Held and next both become the
// grade the row gave. row.date keeps the searched date, so a storedDate that differs from it later
// marks a move.
void takeStored(Row& row, const StoredResult& result)
{
    row.storedDate = result.date;
    row.previousGrade = ExamScoring::previousGrade(result.grade, result.previous, result.average);
    row.heldGrade = result.grade;
    row.nextGrade = result.grade;
    row.scores.items = result.scores.items;
    row.average = result.average;
}

void finish(QList<Row>& rows, const Search& search, const Grades& grades, Session& session)
{
    const QHash<QString, ExamTerms::Terms> terms = ExamTerms::monthBeforeOf(session, search.date);
    for (Row& row : rows) {
        const ExamTerms::Terms term = terms.value(row.member);
        row.scores.attendance = term.attendance;
        row.scores.merit = term.merit;
        row.previousGradeName = grades.name(row.previousGrade);
        row.nextGradeName = grades.name(row.nextGrade);
    }
    // Grade codes compare as strings, ascending for KyuFirst and descending otherwise. Ties go by
    // division code, then name, and stable_sort keeps the query order for full ties.
    const bool ascending = search.order == Order::KyuFirst;
    std::stable_sort(rows.begin(), rows.end(), [ascending](const Row& a, const Row& b) {
        if (a.previousGrade != b.previousGrade)
            return ascending ? a.previousGrade < b.previousGrade : a.previousGrade > b.previousGrade;
        if (a.divisionCode != b.divisionCode)
            return a.divisionCode < b.divisionCode;
        return a.name < b.name;
    });
    // Numbers are given only after sorting, so 번호 follows the displayed order from 1.
    for (int i = 0; i < rows.size(); ++i)
        rows[i].number = i + 1;
}

void requireSearch(const Search& search)
{
    if (!search.date.isValid())
        throw UserError(QStringLiteral("현재 일자를 YYYY-MM-DD로 바르게 입력하세요."));
}

const char* const kMemberColumns = "SELECT m.회원번호, m.회원명, m.부별코드, d.부명, m.입관일, m.급품코드 ";

}

Grades Grades::load(Session& session)
{
    Grades grades;
    grades.items_ = CodeLists::grades(session);
    // highest_ is the greatest code by string comparison; an empty table leaves it empty.
    for (const CodeLists::Item& item : grades.items_)
        grades.highest_ = std::max(grades.highest_, item.code);
    return grades;
}

QString Grades::name(const QString& code) const
{
    for (const CodeLists::Item& item : items_)
        if (item.code == code)
            return item.text;
    return {};
}

QString Grades::next(const QString& code) const
{
    const QString next = Ladders::nextGradeCode(code, highest_);
    // When Ladders gives no next code, the code itself is returned.
    return next.isEmpty() ? code : next;
}

QStringList itemNames(Session& session)
{
    // Reads at most six names in rowid order; the loop below pads with empty names up to
    // kItemCount, so callers can index every item.
    Query query(session, QStringLiteral("SELECT 심사항목명 FROM T_심사항목 ORDER BY rowid LIMIT 6"));
    query.open();
    QStringList names;
    for (bool more = query.first(); more; more = query.next())
        names << query.text(QStringLiteral("심사항목명"));
    while (names.size() < ExamScoring::kItemCount)
        names << QString();
    return names;
}

QList<Row> candidates(Session& session, const Search& search, const Grades& grades)
{
    requireSearch(search);
    const QHash<QString, StoredResult> results = storedResults(session, search.examNumber);
    Query query(session);
    // Resting members are excluded, as are those who joined after the promotion date.
    query.add(QString::fromUtf8(kMemberColumns))
        .add(QStringLiteral("FROM T_회원 m LEFT JOIN T_부별코드 d ON d.부별코드 = m.부별코드"))
        .add(QStringLiteral("WHERE m.퇴관일 IS NULL AND m.휴관일 IS NULL AND m.입관일 <= :day") + search.division.andClause()
             + search.schoolYear.andClause());
    query.setDate(QStringLiteral("day"), search.date).bind(search.division).bind(search.schoolYear);
    query.open();
    QList<Row> rows;
    for (bool more = query.first(); more; more = query.next()) {
        Row row = memberRow(query, search, grades);
        const auto result = results.constFind(row.member);
        // A member with a row of this exam is listed whatever his grade. Others are dropped when
        // they have no grade or when their grade is at or above the highest, compared as strings.
        if (result != results.constEnd())
            takeStored(row, *result);
        else if (row.previousGrade.isEmpty() || row.previousGrade >= grades.highest())
            continue;
        // Candidate mode keeps only rows whose previous grade's name contains "단보", stored ones
        // included.
        if (search.mode == Mode::Candidate && !grades.name(row.previousGrade).contains(QStringLiteral("단보")))
            continue;
        rows << row;
    }
    finish(rows, search, grades, session);
    return rows;
}

// Lists only the members holding a row of this exam number; the join date and school year are not
// applied.
QList<Row> stored(Session& session, const Search& search, const Grades& grades)
{
    requireSearch(search);
    const QHash<QString, StoredResult> results = storedResults(session, search.examNumber);
    Query query(session);
    query.add(QString::fromUtf8(kMemberColumns))
        .add(QStringLiteral("FROM T_회원 m LEFT JOIN T_부별코드 d ON d.부별코드 = m.부별코드"))
        .add(QStringLiteral("WHERE m.퇴관일 IS NULL AND m.휴관일 IS NULL") + search.division.andClause())
        .add(QStringLiteral("AND m.회원번호 IN (SELECT 회원번호 FROM T_심사 WHERE 심사명 = :num AND 심사구분 = :kind)"));
    query.setInt(QStringLiteral("num"), search.examNumber).setText(QStringLiteral("kind"), kDojangExam).bind(search.division);
    query.open();
    QList<Row> rows;
    for (bool more = query.first(); more; more = query.next()) {
        Row row = memberRow(query, search, grades);
        // The IN subquery and storedResults filter on the same number and kind, so each listed
        // member has an entry here.
        takeStored(row, results.value(row.member));
        // Stored rows start ticked except in Scoring mode.
        row.pass = search.mode != Mode::Scoring;
        rows << row;
    }
    finish(rows, search, grades, session);
    return rows;
}

void rescore(Row& row, Mode mode, bool withMerit, const Grades& grades)
{
    row.average = ExamScoring::storedAverage(mode, row.scores, withMerit);
    row.gradePicked = false;
    // Batch mode keeps the next grade as listed. Otherwise a pass takes the grade above the
    // previous one and a fail keeps the previous one.
    if (mode == Mode::Batch)
        return;
    row.nextGrade = ExamScoring::passes(row.average) ? grades.next(row.previousGrade) : row.previousGrade;
    row.nextGradeName = grades.name(row.nextGrade);
}

void pickGrade(Row& row, const QString& code, const Grades& grades)
{
    row.nextGrade = code;
    row.nextGradeName = grades.name(code);
    row.gradePicked = true;
}

namespace {

// What T_심사 holds at the member's new date: nothing, a dojang row, or
// another kind (a Kukkiwon promotion), which this exam must never take over.
enum class AtDate { Free, DojangRow, OtherRow };

AtDate rowAt(Session& session, const QString& member, const QString& date)
{
    // Any row of the member at that date counts, whatever its exam number; the first row returned
    // decides the kind.
    Query query(session, QStringLiteral("SELECT 심사구분 FROM T_심사 WHERE 회원번호 = :n AND 승급일자 = :d"));
    query.setText(QStringLiteral("n"), member).setText(QStringLiteral("d"), date);
    query.open();
    if (query.isEmpty())
        return AtDate::Free;
    return query.text(QStringLiteral("심사구분")) == kDojangExam ? AtDate::DojangRow : AtDate::OtherRow;
}

void bindResult(Query& query, const Row& row, int examNumber)
{
    // Shared by update and insert; 심사일자 is always written as RecordRules::kZeroDate.
    query.setText(QStringLiteral("n"), row.member)
        .setText(QStringLiteral("d"), row.date)
        .setText(QStringLiteral("zero"), RecordRules::kZeroDate)
        .setInt(QStringLiteral("num"), examNumber)
        .setText(QStringLiteral("kind"), kDojangExam)
        .setText(QStringLiteral("g"), row.nextGrade)
        .setText(QStringLiteral("prev"), row.previousGrade)
        .setInt(QStringLiteral("att"), row.scores.attendance)
        .setInt(QStringLiteral("merit"), row.scores.merit)
        .setInt(QStringLiteral("avg"), row.average);
    for (int i = 0; i < ExamScoring::kItemCount; ++i)
        query.setInt(QStringLiteral("e%1").arg(i + 1), row.scores.items[i]);
}

// Rewrites the row at `at` (the member's stored date, or the new date).
int updateResult(Session& session, const Row& row, int examNumber, const QString& at)
{
    // Matching on :at while setting 승급일자 to :d is what moves a row from its stored date to the new
    // one.
    Query update(session, QStringLiteral("UPDATE T_심사 SET 심사일자 = :zero, 승급일자 = :d, 심사명 = :num, 심사구분 = :kind, "
                                         "급품코드 = :g, 전급품코드 = :prev, E1 = :e1, E2 = :e2, E3 = :e3, E4 = :e4, "
                                         "E5 = :e5, E6 = :e6, 출석률 = :att, 승벌점 = :merit, 평균 = :avg "
                                         "WHERE 회원번호 = :n AND 승급일자 = :at"));
    bindResult(update, row, examNumber);
    update.setText(QStringLiteral("at"), at);
    return update.exec();
}

void insertResult(Session& session, const Row& row, int examNumber)
{
    Query insert(session, QStringLiteral("INSERT INTO T_심사 (회원번호, 승급일자, 심사일자, 심사명, 심사구분, 급품코드, "
                                         "전급품코드, E1, E2, E3, E4, E5, E6, 출석률, 승벌점, 평균) VALUES (:n, :d, :zero, "
                                         ":num, :kind, :g, :prev, :e1, :e2, :e3, :e4, :e5, :e6, :att, :merit, :avg)"));
    bindResult(insert, row, examNumber);
    insert.exec();
}

void removeResult(Session& session, const QString& member, const QString& date)
{
    Query remove(session, QStringLiteral("DELETE FROM T_심사 WHERE 회원번호 = :n AND 승급일자 = :d"));
    remove.setText(QStringLiteral("n"), member).setText(QStringLiteral("d"), date);
    remove.exec();
}

void raiseGrade(Session& session, const Row& row)
{
    Query update(session, QStringLiteral("UPDATE T_회원 SET 급품코드 = :g WHERE 회원번호 = :n AND 급품코드 = :held"));
    // The held-grade condition makes this match nothing once a later exam has changed his grade.
    update.setText(QStringLiteral("g"), row.nextGrade).setText(QStringLiteral("n"), row.member).setText(QStringLiteral("held"), row.heldGrade);
    update.exec();
}

// False when a Kukkiwon row holds the date: the member is left out.
bool write(Session& session, const Row& row, int examNumber)
{
    // Take a row stored at 2009-03-14 and now dated 2009-03-21. If 03-21 is free, the old row is
    // rewritten and moved there. If a dojang row sits at 03-21, the 03-14 row is deleted and the
    // 03-21 row rewritten. Without a move, an existing dojang row at the date is rewritten, and a
    // free date gets a new row.
    const AtDate target = rowAt(session, row.member, row.date);
    if (target == AtDate::OtherRow)
        return false;
    const bool moving = !row.storedDate.isEmpty() && row.storedDate != row.date;
    if (moving && target == AtDate::DojangRow)
        removeResult(session, row.member, row.storedDate);
    if (moving && target == AtDate::Free)
        updateResult(session, row, examNumber, row.storedDate);
    else if (target == AtDate::DojangRow)
        updateResult(session, row, examNumber, row.date);
    else
        insertResult(session, row, examNumber);
    // The grade is raised only after the T_심사 row is written, in the same transaction.
    raiseGrade(session, row);
    return true;
}

void requireDates(const QList<Row>& rows)
{
    // Only ticked rows are checked, and the check runs before the transaction opens, so a bad date
    // writes nothing.
    for (const Row& row : rows)
        if (row.pass && !DateText::toDate(row.date).isValid())
            throw UserError(QStringLiteral("%1(%2)의 승급일자를 YYYY-MM-DD로 바르게 입력하세요.").arg(row.name, row.member));
}

}

Confirmed confirm(Session& session, const QList<Row>& rows, Mode mode, bool withMerit, int examNumber, const Grades& grades)
{
    if (examNumber <= 0)
        throw UserError(QStringLiteral("심사명을 입력하십시오."));
    requireDates(rows);
    Confirmed confirmed;
    // Works on a copy, so the caller's rows stay as given and the returned ones show what was
    // written.
    confirmed.rows = rows;
    Transaction transaction(session);
    for (Row& row : confirmed.rows) {
        // rescore clears gradePicked, so the row as it was is kept to put a hand-picked grade
        // back.
        const Row before = row;
        rescore(row, mode, withMerit, grades);
        if (before.gradePicked)
            pickGrade(row, before.nextGrade, grades);
        // Unticked rows are still rescored and returned but never written.
        if (!row.pass)
            continue;
        if (write(session, row, examNumber))
            ++confirmed.written;
        else
            confirmed.skipped << QStringLiteral("%1(%2)").arg(row.name, row.member);
    }
    transaction.commit();
    return confirmed;
}

}
