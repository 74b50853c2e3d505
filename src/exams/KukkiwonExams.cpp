/*
 * Loads the Kukkiwon exam working copy either from the current members or from stored exam rows,
 * and writes its ticked rows back. loadProposal and loadStored fill a CachedTable with the same
 * columns. tickedEntries turns the rows whose 선택 is "1" into Entry values, and record writes each
 * entry's grade row and then its history row inside one transaction. The 원심사일자 column carries the
 * exam date as loaded, so that a changed date moves the existing "국기원" history row instead of
 * adding a second one. remove deletes only the grade row and leaves T_심사 untouched.
 */
#include "exams/KukkiwonExams.h"

#include "common/SqlCondition.h"
#include "datastore/CachedTable.h"
#include "datastore/Query.h"
#include "datastore/Session.h"

namespace KukkiwonExams {
namespace {
// The 심사구분 that marks a Kukkiwon history row; historyKind results are compared against it with '|'
// appended.
const QString kKukkiwon = QStringLiteral("국기원");

// Counts the grade rows for the member and grade; one or more means writeGradeRow updates instead
// of inserting.
bool hasGradeRow(Session& session, const Entry& e)
{
    Query find(session, QStringLiteral("SELECT COUNT(*) FROM T_국기원승품 WHERE 회원번호 = :회원번호 AND 급품코드 = :급품코드"));
    find.setText(QStringLiteral("회원번호"), e.memberNumber).setText(QStringLiteral("급품코드"), e.gradeCode);
    return find.scalar().toInt() > 0;
}

void writeGradeRow(Session& session, const Entry& e)
{
    Query write(session);
    if (hasGradeRow(session, e)) {
        // The update leaves 부별코드, 회원명 and 생년월일 as stored; only an insert sets them.
        write.add(QStringLiteral("Update T_국기원승품 Set 심사명=:심사명, 심사일자=:심사일자, 응심번호=:응심번호, 단증번호=:단증번호"))
            .add(QStringLiteral("Where 회원번호=:회원번호 and 급품코드=:급품코드 "));
    } else {
        write.add(QStringLiteral("INSERT INTO T_국기원승품 "))
            .add(QStringLiteral("   (회원번호,급품코드,부별코드,회원명,심사명,심사일자,응심번호,단증번호,생년월일)"))
            .add(QStringLiteral("VALUES (:회원번호, :급품코드, :부별코드, :회원명, :심사명, :심사일자, :응심번호, :단증번호, :생년월일)"));
        // An empty birth date is stored as NULL (an invalid QVariant), not as an empty text.
        write.setText(QStringLiteral("부별코드"), e.divisionCode)
            .setText(QStringLiteral("회원명"), e.name)
            .setValue(QStringLiteral("생년월일"), e.birthDate.isEmpty() ? QVariant() : QVariant(e.birthDate));
    }
    // These parameters are named in both statements, so they are bound after the branch.
    write.setText(QStringLiteral("회원번호"), e.memberNumber)
        .setText(QStringLiteral("급품코드"), e.gradeCode)
        .setInt(QStringLiteral("심사명"), e.examNumber)
        .setText(QStringLiteral("심사일자"), e.examDate)
        .setText(QStringLiteral("응심번호"), e.examineeNumber)
        .setText(QStringLiteral("단증번호"), e.certificateNumber);
    write.exec();
}

// What kind of history row the member has on a day: "" for none.
QString historyKind(Session& session, const QString& memberNumber, const QString& day)
{
    // COALESCE plus '|' makes every existing row yield at least "|", so an empty result is left to
    // mean no row at all; a row with NULL 심사구분 gives "|" and counts as another kind.
    Query find(session, QStringLiteral("SELECT COALESCE(심사구분, '') || '|' FROM T_심사 WHERE 회원번호 = :회원번호 AND 승급일자 = :day"));
    find.setText(QStringLiteral("회원번호"), memberNumber).setText(QStringLiteral("day"), day);
    const QVariant kind = find.scalar();
    return kind.isValid() ? kind.toString() : QString();
}

void writeHistoryRow(Session& session, const Entry& e)
{
    // A blank or all-space certificate number means no history row is written or moved.
    if (e.certificateNumber.trimmed().isEmpty())
        return;
    const QString atNewDate = historyKind(session, e.memberNumber, e.examDate);
    // For example, a row of kind "승급" on that day gives "승급|", which is not "국기원|", so nothing is
    // written.
    if (!atNewDate.isEmpty() && atNewDate != kKukkiwon + QLatin1Char('|'))
        return;   // the dojang's own exam of that day stays as it is
    // Moving needs all of these: no row on the new date, a loaded date that differs, and a
    // Kukkiwon row on that loaded date. For example, loaded 2023-03-05 and new 2023-04-02 updates
    // the 03-05 row to 04-02.
    const bool moving = atNewDate.isEmpty() && !e.loadedExamDate.isEmpty() && e.loadedExamDate != e.examDate
                        && historyKind(session, e.memberNumber, e.loadedExamDate) == kKukkiwon + QLatin1Char('|');
    Query write(session);
    // Either a Kukkiwon row already sits on the new date and is updated in place, or the row of
    // the loaded date is moved.
    if (!atNewDate.isEmpty() || moving) {
        write.add(QStringLiteral("UPDATE T_심사 SET 승급일자 = :day, 심사일자 = :day, 심사명 = :심사명, 단증번호 = :단증번호, 급품코드 = :급품코드"))
            .add(QStringLiteral("WHERE 회원번호 = :회원번호 AND 승급일자 = :found AND 심사구분 = '국기원'"));
        write.setText(QStringLiteral("found"), moving ? e.loadedExamDate : e.examDate);
    } else {
        // Otherwise a new passed row is added with every score column 0 and 평가 '합격'.
        write.add(QStringLiteral("INSERT INTO T_심사 (회원번호, 승급일자, 심사명, 심사구분, 단증번호, 심사일자, 급품코드, "))
            .add(QStringLiteral("E1, E2, E3, E4, E5, E6, 출석률, 승벌점, 평균, 평가) VALUES "))
            .add(QStringLiteral("(:회원번호, :day, :심사명, '국기원', :단증번호, :day, :급품코드, 0, 0, 0, 0, 0, 0, 0, 0, 0, '합격')"));
    }
    write.setText(QStringLiteral("회원번호"), e.memberNumber)
        .setText(QStringLiteral("day"), e.examDate)
        .setInt(QStringLiteral("심사명"), e.examNumber)
        .setText(QStringLiteral("단증번호"), e.certificateNumber)
        .setText(QStringLiteral("급품코드"), e.gradeCode);
    write.exec();
}

}

QStringList memberNames(Session& session)
{
    // DISTINCT merges members sharing a name, so a name is listed once.
    Query query(session, QStringLiteral("SELECT DISTINCT 회원명 FROM T_회원 WHERE 퇴관일 IS NULL ORDER BY 회원명"));
    query.open();
    QStringList names;
    for (bool more = query.first(); more; more = query.next())
        names << query.text(QStringLiteral("회원명"));
    return names;
}

QList<CodeLists::Item> danGrades(Session& session)
{
    QList<CodeLists::Item> grades;
    for (const CodeLists::Item& grade : CodeLists::grades(session)) {
        const QString name = grade.text.trimmed();
        // "단보" does not end in "단", so both endings are tested; the order of CodeLists::grades is
        // kept.
        if (name.endsWith(QStringLiteral("단보")) || name.endsWith(QStringLiteral("단")))
            grades << grade;
    }
    return grades;
}

void loadProposal(CachedTable& table, Session& session, const QString& name, const SqlCondition& division,
                  const CodeLists::Item& grade, int examNumber, const QString& examDate)
{
    Query query(session);
    // Grade, exam number and date are bound as constants, so every member row carries the exam
    // being entered; 선택 '0' leaves it unticked and an empty 원심사일자 marks a new exam.
    query.add(QStringLiteral("SELECT a.회원번호, a.회원명, a.생년월일, a.부별코드, b.부명, :급품코드 AS 급품코드, :급품명 AS 급품명, "))
        .add(QStringLiteral("'0' AS 선택, :심사명 AS 심사명, :심사일자 AS 심사일자, '' AS 원심사일자, '' AS 응심번호, '' AS 단증번호 "))
        .add(QStringLiteral("FROM T_회원 a LEFT JOIN T_부별코드 b ON b.부별코드 = a.부별코드 WHERE a.퇴관일 IS NULL"));
    if (!name.trimmed().isEmpty()) {
        // The name is escaped and no '%' is added, so it must match the whole 회원명 literally.
        query.add(QStringLiteral("AND a.회원명 LIKE :name") + QLatin1String(SqlText::kLikeEscape));
        query.setText(QStringLiteral("name"), SqlText::escapeLike(name.trimmed()));
    }
    query.add(division.andClause()).add(QStringLiteral("ORDER BY a.부별코드, a.회원명"));
    // The division clause is appended first and its parameters bound after it.
    query.bind(division);
    query.setText(QStringLiteral("급품코드"), grade.code)
        .setText(QStringLiteral("급품명"), grade.text)
        .setInt(QStringLiteral("심사명"), examNumber)
        .setText(QStringLiteral("심사일자"), examDate);
    table.load(query);
}

void loadStored(CachedTable& table, Session& session, const Filter& filter)
{
    Query query(session);
    // 심사일자 is copied to 원심사일자 so writeHistoryRow can tell a changed date; 선택 '1' ticks every
    // stored row.
    query.add(QStringLiteral(" Select d.회원번호, d.회원명, d.생년월일, d.부별코드, b.부명, d.급품코드, c.급품명, "))
        .add(QStringLiteral(" '1' AS 선택, d.심사명, d.심사일자, d.심사일자 AS 원심사일자, d.응심번호, d.단증번호 "))
        .add(QStringLiteral(" FROM T_국기원승품 d LEFT JOIN T_부별코드 b ON b.부별코드 = d.부별코드 "))
        .add(QStringLiteral(" LEFT JOIN T_급품코드 c ON c.급품코드 = d.급품코드 WHERE 1 = 1 "))
        .add(filter.division.andClause());
    query.bind(filter.division);
    if (!filter.name.trimmed().isEmpty()) {
        query.add(QStringLiteral("AND d.회원명 LIKE :name") + QLatin1String(SqlText::kLikeEscape));
        query.setText(QStringLiteral("name"), SqlText::escapeLike(filter.name.trimmed()));
    }
    if (!filter.examDate.isEmpty()) {
        query.add(QStringLiteral("AND d.심사일자 = :examDate"));
        query.setText(QStringLiteral("examDate"), filter.examDate);
    }
    if (!filter.gradeCode.isEmpty()) {
        query.add(QStringLiteral("AND d.급품코드 = :gradeCode"));
        query.setText(QStringLiteral("gradeCode"), filter.gradeCode);
    }
    if (!filter.examNumber.trimmed().isEmpty()) {
        query.add(QStringLiteral("AND d.심사명 = :examNumber"));
        // toLongLong gives 0 for text that is not a number.
        query.setInt(QStringLiteral("examNumber"), filter.examNumber.trimmed().toLongLong());
    }
    query.add(QStringLiteral(" Order by d.심사명,d.급품코드,d.심사일자,d.부별코드 asc "));
    table.load(query);
}

QList<Entry> tickedEntries(const CachedTable& table)
{
    QList<Entry> list;
    for (int row = 0; row < table.rowCount(); ++row) {
        const auto text = [&](const char* column) { return table.value(row, QString::fromUtf8(column)).toString(); };
        // Only exactly "1" counts as ticked.
        if (text("선택") != QStringLiteral("1"))
            continue;
        Entry e;
        e.memberNumber = text("회원번호");
        e.gradeCode = text("급품코드");
        e.divisionCode = text("부별코드");
        e.name = text("회원명");
        e.birthDate = text("생년월일");
        e.examNumber = table.value(row, QStringLiteral("심사명")).toInt();
        e.examDate = text("심사일자");
        e.examineeNumber = text("응심번호");
        e.certificateNumber = text("단증번호");
        e.loadedExamDate = text("원심사일자");
        list << e;
    }
    return list;
}

void record(Session& session, const QList<Entry>& entries)
{
    // commit is reached only after both writes of every entry; an exception from any write skips
    // it.
    Transaction transaction(session);
    for (const Entry& e : entries) {
        // The grade row is written before the history row for each entry.
        writeGradeRow(session, e);
        writeHistoryRow(session, e);
    }
    transaction.commit();
}

void remove(Session& session, const QString& memberNumber, const QString& gradeCode)
{
    // Only the grade row goes; any T_심사 history row stays.
    Query remove(session, QStringLiteral("DELETE FROM T_국기원승품 WHERE 회원번호 = :회원번호 AND 급품코드 = :급품코드"));
    remove.setText(QStringLiteral("회원번호"), memberNumber).setText(QStringLiteral("급품코드"), gradeCode);
    remove.exec();
}

}
