/*
 * Works out running numbers, exam and certificate numbers, badge codes and notices of the month
 * with small queries on the session, each built and run inside one function. Table and column
 * pairs come from two switch functions and are spliced into SQL patterns by sql(). Member numbers,
 * dates and counts are bound as parameters. Only advanceAwardCertificate() writes, and no function
 * here opens a transaction of its own.
 */
#include "datastore/RecordRules.h"

#include "common/DateText.h"
#include "common/JsonList.h"
#include "common/MonthKey.h"
#include "datastore/MemberBatch.h"
#include "datastore/Query.h"

namespace RecordRules {
namespace {

struct TableColumn {
    const char* table;
    const char* column;
};

TableColumn memberTable(MemberSequence table)
{
    // An enum value outside these cases falls back to the point table.
    switch (table) {
    case MemberSequence::Points:
        return {"T_벌점", "순번"};
    case MemberSequence::LifeNotes:
        return {"T_생활기록", "순번"};
    case MemberSequence::Requests:
        return {"T_건의사항", "순번"};
    case MemberSequence::ExamNotices:
        return {"T_심사평가공지사항", "순번"};
    case MemberSequence::Events:
        return {"T_행사참가", "순번"};
    case MemberSequence::Awards:
        return {"T_상장지급", "순번"};
    }
    return {"T_벌점", "순번"};
}

TableColumn counterTable(TableCounter table)
{
    // An enum value outside these cases falls back to the consultation table.
    switch (table) {
    case TableCounter::Consultations:
        return {"T_입관상담", "순번"};
    case TableCounter::LifeNotePhrases:
        return {"T_생활기록문항", "생활기록코드"};
    case TableCounter::ExamNoticePhrases:
        return {"T_심사평가공지사항문항", "심사평가공지사항코드"};
    case TableCounter::ExamRemarks:
        return {"T_심사결과평가내용", "심사결과평가코드"};
    case TableCounter::ResultNotices:
        return {"T_심사결과안내문", "심사결과안내코드"};
    }
    return {"T_입관상담", "순번"};
}

// Table and column names are the constants above, never typed text.
QString sql(const char* pattern, const TableColumn& target)
{
    // %1 takes the table and %2 the column. For example, Awards gives "SELECT COALESCE(MAX(순번), 0)
    // + 1 FROM T_상장지급 WHERE 회원번호 = :회원번호".
    return QString::fromUtf8(pattern).arg(QString::fromUtf8(target.table), QString::fromUtf8(target.column));
}

}

int nextMemberSequence(Session& session, MemberSequence table, const QString& memberNumber)
{
    // COALESCE gives a member without rows the number 1: MAX is NULL, then 0 + 1.
    Query query(session, sql("SELECT COALESCE(MAX(%2), 0) + 1 FROM %1 WHERE 회원번호 = :회원번호", memberTable(table)));
    query.setText(QStringLiteral("회원번호"), memberNumber);
    return query.scalar().toInt();
}

int nextPointSequenceInMonth(Session& session, const QString& memberNumber, const QString& month)
{
    Query query(session, QStringLiteral("SELECT 순번 FROM T_벌점 WHERE 회원번호 = :회원번호 "
                                        "AND 벌점일자 BETWEEN :from AND :to ORDER BY 벌점일자, 순번"));
    query.setText(QStringLiteral("회원번호"), memberNumber)
        .setText(QStringLiteral("from"), MonthKey::firstDayText(month))
        .setText(QStringLiteral("to"), MonthKey::lastDayText(month));
    query.open();
    // The rows come in date order, then running-number order, and the last one seen wins. The
    // result is therefore the number of the month's latest-dated row + 1, not the month's
    // greatest: number 5 on the 3rd and number 2 on the 20th give 3. A month without rows gives 1.
    int last = 0;
    for (bool more = query.first(); more; more = query.next())
        last = int(query.integer(QStringLiteral("순번")));
    return last + 1;
}

int nextTableNumber(Session& session, TableCounter table)
{
    // The greatest value of the whole table + 1, so an empty table gives 1.
    return Query(session, sql("SELECT COALESCE(MAX(%2), 0) + 1 FROM %1", counterTable(table))).scalar().toInt();
}

int latestExamNumber(Session& session)
{
    // The CAST compares names as integers, so "10" ranks above "9". In SQLite, a name that is not
    // a number casts to 0.
    return Query(session, QStringLiteral("SELECT COALESCE(MAX(CAST(심사명 AS INTEGER)), 0) FROM T_심사 "
                                         "WHERE 심사구분 = '체육관'"))
        .scalar()
        .toInt();
}

int nextExamNumber(Session& session)
{
    return latestExamNumber(session) + 1;
}

int awardCertificateNumber(Session& session)
{
    // Without a row in T_도장정보 the variant is invalid and reads as 0.
    return Query(session, QStringLiteral("SELECT 상장발부 FROM T_도장정보")).scalar().toInt();
}

void advanceAwardCertificate(Session& session, int printedNumber)
{
    // There is no WHERE, so every row of T_도장정보 gets the number after the printed one.
    Query update(session, QStringLiteral("UPDATE T_도장정보 SET 상장발부 = :P_Count"));
    update.setInt(QStringLiteral("P_Count"), printedNumber + 1);
    update.exec();
}

QVariant examDateToStore(const QString& shown, const QVariant& loaded)
{
    const QVariant typed = DateText::storable(shown);
    if (!typed.isNull())
        return typed;
    // When the shown text gives no storable value, the zero date is kept only if it was the loaded
    // value; otherwise the null result is stored.
    return loaded.toString() == kZeroDate ? QVariant(kZeroDate) : typed;
}

QString latestCertificateNumber(Session& session, const QString& memberNumber)
{
    // Blank or whitespace-only numbers are skipped, and the latest exam date wins. Without such a
    // row the result is an empty string.
    Query query(session, QStringLiteral("SELECT 단증번호 FROM T_국기원승품 WHERE 회원번호 = :회원번호 "
                                        "AND COALESCE(TRIM(단증번호), '') <> '' ORDER BY 심사일자 DESC LIMIT 1"));
    query.setText(QStringLiteral("회원번호"), memberNumber);
    return query.scalar().toString();
}

QString nextBadge(Session& session, const QString& memberNumber)
{
    Query held(session, QStringLiteral("SELECT MAX(CAST(뱃지코드 AS INTEGER)) FROM T_뱃지지급 WHERE 회원번호 = :회원번호"));
    held.setText(QStringLiteral("회원번호"), memberNumber);
    // A member without badges gives NULL, read as 0, so the next code is 1.
    const int next = held.scalar().toInt() + 1;
    const int last = Query(session, QStringLiteral("SELECT MAX(CAST(뱃지코드 AS INTEGER)) FROM T_뱃지항목")).scalar().toInt();
    // When next passes the highest code in T_뱃지항목, or that table is empty and its maximum reads 0,
    // no badge is returned.
    if (next > last)
        return {};
    // Padded to two digits with zeros, so 3 becomes "03".
    return QStringLiteral("%1").arg(next, 2, 10, QLatin1Char('0'));
}

QString noticeOfMonth(Session& session, const QString& memberNumber, const QDate& day)
{
    // value() gives an empty string for a member who has no entry.
    return noticesOfMonth(session, {memberNumber}, day).value(memberNumber);
}

QHash<QString, QString> noticesOfMonth(Session& session, const QList<QString>& memberNumbers, const QDate& day)
{
    const QString month = MonthKey::fromDate(day);
    // json_each turns the JSON array into one row per member number, so every listed member gets a
    // row. For a member without a notice the scalar subquery yields NULL, which is read as "".
    Query query(session, QStringLiteral("SELECT k.value AS 회원번호, (SELECT n.공지사항 FROM T_심사평가공지사항 n "
                                        "WHERE n.회원번호 = k.value AND n.공지일자 BETWEEN :from AND :to "
                                        "ORDER BY n.순번 DESC LIMIT 1) AS 공지사항 FROM json_each(:")
                              + MemberBatch::kParameter + QStringLiteral(") k"));
    query.setText(MemberBatch::kParameter, JsonList::of(memberNumbers))
        .setText(QStringLiteral("from"), MonthKey::firstDayText(month))
        .setText(QStringLiteral("to"), MonthKey::lastDayText(month));
    // The list is read once, top to bottom, and never counted.
    query.setForwardOnly(true);
    query.open();
    QHash<QString, QString> notices;
    for (bool more = query.first(); more; more = query.next())
        notices.insert(query.text(QStringLiteral("회원번호")), query.text(QStringLiteral("공지사항")));
    return notices;
}

}
