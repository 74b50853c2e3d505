/*
 * Gives the exam tab a working copy of the member's exams in which stored rows can only be updated
 * or deleted. A deletion is a plain statement keyed by the member and promotion date as read. An
 * update runs in the hook, which sets every editable column, turns blank counts into 0 and throws
 * when the key no longer matches exactly one row. doubledPromotionDate checks each date against
 * the other rows and against stored rows that the inner join leaves out.
 */
#include "members/CardExams.h"

#include "common/DateText.h"
#include "datastore/CachedTable.h"
#include "datastore/DbError.h"
#include "datastore/Query.h"
#include "datastore/RecordRules.h"
#include "exams/ExamResults.h"

#include <QSet>

namespace CardExams {
namespace {
// Count columns that, like the scores, are written through countOrZero.
const QStringList kCounted{QStringLiteral("출석률"), QStringLiteral("승벌점"), QStringLiteral("평균")};

// Scores, attendance, points and average are never NULL in the table: a
// blanked cell is written as 0.
QVariant countOrZero(const QVariant& value)
{
    // Example: a cell holding "  " or NULL is written as 0, while "85" goes through unchanged.
    return value.isNull() || value.toString().trimmed().isEmpty() ? QVariant(0) : value;
}

// The update goes through the hook so that an exam date left empty keeps
// the zero date the row was read with.
void writeExam(Session& session, const CachedTable::RowChange& change)
{
    // Inserts get no write here, and deletions use the table's remove statement, so only updates
    // reach the SQL below.
    if (change.change != CachedTable::Change::Updated)
        return;
    QStringList assignments{QStringLiteral("승급일자 = :승급일자"), QStringLiteral("심사명 = :심사명"), QStringLiteral("단증번호 = :단증번호"),
                            QStringLiteral("심사일자 = :심사일자"), QStringLiteral("평가 = :평가")};
    for (const QString& column : scoreColumns() + kCounted)
        assignments << QStringLiteral("%1 = :%1").arg(column);
    // SET takes the edited values while WHERE binds the OLD_ parameters from change.loaded; 14
    // columns are assigned in all: five fixed ones, E1 to E6 and the three counted ones.
    Query update(session, QStringLiteral("UPDATE T_심사 SET %1 WHERE 회원번호 = :OLD_회원번호 AND 승급일자 = :OLD_승급일자")
                              .arg(assignments.join(QStringLiteral(", "))));
    const QVariantMap& values = change.values;
    update.setValue(QStringLiteral("승급일자"), DateText::storable(values.value(QStringLiteral("승급일자")).toString()))
        .setValue(QStringLiteral("심사명"), values.value(QStringLiteral("심사명")))
        .setValue(QStringLiteral("단증번호"), values.value(QStringLiteral("단증번호")))
        .setValue(QStringLiteral("심사일자"),
                  RecordRules::examDateToStore(DateText::display(values.value(QStringLiteral("심사일자"))),
                                               change.loaded.value(QStringLiteral("심사일자"))))
        .setValue(QStringLiteral("평가"), values.value(QStringLiteral("평가")))
        .setValue(QStringLiteral("OLD_회원번호"), change.loaded.value(QStringLiteral("회원번호")))
        .setValue(QStringLiteral("OLD_승급일자"), change.loaded.value(QStringLiteral("승급일자")));
    for (const QString& column : scoreColumns() + kCounted)
        update.setValue(column, countOrZero(values.value(column)));
    // Any count other than one, such as 0 when the keyed row was deleted or re-keyed elsewhere,
    // aborts the write with a DbError.
    if (update.exec() != 1)
        throw DbError(QStringLiteral("다른 곳에서 바뀌었거나 지워진 자료입니다. 다시 조회하세요."));
}
}

std::unique_ptr<CachedTable> table(Session& session)
{
    CachedTable::Statements statements;
    statements.remove = QStringLiteral("DELETE FROM T_심사 WHERE 회원번호 = :OLD_회원번호 AND 승급일자 = :OLD_승급일자");
    auto rows = std::make_unique<CachedTable>(session, statements);
    rows->setHook([&session](const CachedTable::RowChange& change) { writeExam(session, change); });
    return rows;
}

void read(Session& session, CachedTable& rows, const QString& memberNumber)
{
    Query select(session);
    select.add(QStringLiteral("SELECT a.회원번호, a.단증번호, a.심사일자, a.심사명, a.E1, a.E2, a.E3, a.E4, a.E5, a.E6,"));
    select.add(QStringLiteral(" a.출석률, a.승벌점, a.평균, a.평가, b.급품명, a.승급일자, b.띠색, a.심사결과평가내용"));
    select.add(QStringLiteral("FROM T_심사 AS a INNER JOIN T_급품코드 AS b ON a.급품코드 = b.급품코드"));
    select.add(QStringLiteral("WHERE a.회원번호 = :회원번호"));
    // Highest grade code first, and within a grade the latest promotion first.
    select.add(QStringLiteral("ORDER BY b.급품코드 DESC, a.승급일자 DESC"));
    select.setText(QStringLiteral("회원번호"), memberNumber);
    rows.load(select);
}

const QStringList& scoreColumns()
{
    static const QStringList columns{QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3"),
                                     QStringLiteral("E4"), QStringLiteral("E5"), QStringLiteral("E6")};
    return columns;
}

QStringList scoreHeadings(Session& session)
{
    return ExamResults::itemNames(session);
}

QString doubledPromotionDate(Session& session, const CachedTable& rows, const QString& memberNumber)
{
    QSet<QString> dates;
    for (int row = 0; row < rows.rowCount(); ++row) {
        // Dates are compared as trimmed text, so two rows clash only when their date text matches.
        const QString date = rows.value(row, QStringLiteral("승급일자")).toString().trimmed();
        if (date.isEmpty())
            continue;
        if (dates.contains(date))
            return date;
        dates.insert(date);
        // An unchanged row holds the date it was read with; only new or edited dates are checked
        // against hidden stored rows.
        if (rows.state(row) == CachedTable::RowState::Unchanged)
            continue;
        Query unshown(session);
        // A LEFT JOIN with a NULL grade code finds the stored rows that read() drops because their
        // grade code is gone.
        unshown.add(QStringLiteral("SELECT COUNT(*) FROM T_심사 a LEFT JOIN T_급품코드 b ON a.급품코드 = b.급품코드"));
        unshown.add(QStringLiteral("WHERE a.회원번호 = :회원번호 AND a.승급일자 = :승급일자 AND b.급품코드 IS NULL"));
        unshown.setText(QStringLiteral("회원번호"), memberNumber).setText(QStringLiteral("승급일자"), date);
        if (unshown.scalar().toInt() > 0)
            return date;
    }
    return {};
}

}
