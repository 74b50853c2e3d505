#include "members/CardRecords.h"

#include "datastore/CachedTable.h"
#include "common/MonthKey.h"
#include "datastore/Query.h"

namespace CardRecords {

const NoteTable& noteTable(Notes kind)
{
    static const NoteTable tables[] = {
        {QStringLiteral("T_건의사항"), QStringLiteral("건의일자"), QStringLiteral("건의사항"), RecordRules::MemberSequence::Requests},
        {QStringLiteral("T_생활기록"), QStringLiteral("기록일자"), QStringLiteral("생활기록"), RecordRules::MemberSequence::LifeNotes},
        {QStringLiteral("T_심사평가공지사항"), QStringLiteral("공지일자"), QStringLiteral("공지사항"),
         RecordRules::MemberSequence::ExamNotices},
    };
    return tables[int(kind)];
}

// Table and column names come from noteTable(), never from typed text.
std::unique_ptr<CachedTable> notesTable(Session& session, Notes kind)
{
    const NoteTable& t = noteTable(kind);
    CachedTable::Statements statements;
    statements.insert = QStringLiteral("INSERT INTO %1 (회원번호, 순번, %2, %3) VALUES (:회원번호, :순번, :%2, :%3)")
                            .arg(t.table, t.dateColumn, t.textColumn);
    statements.update = QStringLiteral("UPDATE %1 SET 회원번호 = :회원번호, 순번 = :순번, %2 = :%2, %3 = :%3 "
                                       "WHERE 회원번호 = :OLD_회원번호 AND 순번 = :OLD_순번 AND %2 = :OLD_%2")
                            .arg(t.table, t.dateColumn, t.textColumn);
    statements.remove = QStringLiteral("DELETE FROM %1 WHERE 회원번호 = :OLD_회원번호 AND 순번 = :OLD_순번 AND %2 = :OLD_%2")
                            .arg(t.table, t.dateColumn);
    auto rows = std::make_unique<CachedTable>(session, statements);
    rows->setKeyColumns({QStringLiteral("회원번호"), QStringLiteral("순번"), t.dateColumn});
    return rows;
}

void readNotes(Session& session, CachedTable& rows, Notes kind, const QString& memberNumber)
{
    const NoteTable& t = noteTable(kind);
    Query select(session);
    select.add(QStringLiteral("SELECT 회원번호, 순번, %2, %3 FROM %1").arg(t.table, t.dateColumn, t.textColumn));
    select.add(QStringLiteral("WHERE 회원번호 = :회원번호 ORDER BY %1, 순번").arg(t.dateColumn));
    select.setText(QStringLiteral("회원번호"), memberNumber);
    rows.load(select);
}

QStringList phrases(Session& session, Notes kind)
{
    QString sql;
    if (kind == Notes::LifeRecords)
        sql = QStringLiteral("select 생활기록문항 from T_생활기록문항 ORDER BY 생활기록문항");
    else if (kind == Notes::Notices)
        sql = QStringLiteral("select 심사평가공지사항 from T_심사평가공지사항문항 ORDER BY 심사평가공지사항");
    else
        return {};
    Query query(session, sql);
    query.open();
    QStringList list;
    for (bool more = query.first(); more; more = query.next())
        list << query.value(0).toString();
    return list;
}

namespace {
// The code of a list entry is the text before its ")", kept in the statement
// so a row is never written with a code that differs from its entry.
QString codeOf(const QString& parameter)
{
    return QStringLiteral("CASE WHEN instr(COALESCE(%1, ''), ')') > 0 THEN trim(substr(%1, 1, instr(%1, ')') - 1)) ELSE '' END")
        .arg(parameter);
}
}

std::unique_ptr<CachedTable> awardsTable(Session& session)
{
    CachedTable::Statements statements;
    statements.insert = QStringLiteral("INSERT INTO T_상장지급 (회원번호, 지급일자, 상장코드, 순번, 비고, 비고2) "
                                       "VALUES (:회원번호, :지급일자, %1, :순번, :비고, :비고2)")
                            .arg(codeOf(QStringLiteral(":비고2")));
    statements.update = QStringLiteral("UPDATE T_상장지급 SET 회원번호 = :회원번호, 지급일자 = :지급일자, 상장코드 = %1, 순번 = :순번, "
                                       "비고 = :비고, 비고2 = :비고2 "
                                       "WHERE 회원번호 = :OLD_회원번호 AND 지급일자 = :OLD_지급일자 AND 순번 = :OLD_순번")
                            .arg(codeOf(QStringLiteral(":비고2")));
    statements.remove = QStringLiteral("DELETE FROM T_상장지급 WHERE 회원번호 = :OLD_회원번호 AND 지급일자 = :OLD_지급일자 AND 순번 = :OLD_순번");
    auto rows = std::make_unique<CachedTable>(session, statements);
    rows->setKeyColumns({QStringLiteral("회원번호"), QStringLiteral("지급일자"), QStringLiteral("순번")});
    return rows;
}

void readAwards(Session& session, CachedTable& rows, const QString& memberNumber)
{
    Query select(session);
    select.add(QStringLiteral("SELECT 회원번호, 지급일자, 상장코드, 순번, 비고, 비고2 FROM T_상장지급"));
    select.add(QStringLiteral("WHERE 회원번호 = :회원번호 ORDER BY 상장코드, 지급일자"));
    select.setText(QStringLiteral("회원번호"), memberNumber);
    rows.load(select);
}

QStringList awardEntries(Session& session)
{
    Query query(session, QStringLiteral("SELECT 상장코드 || ')' || '  ' || COALESCE(상장명, '') FROM T_상장목록 ORDER BY 상장코드"));
    query.open();
    QStringList list;
    for (bool more = query.first(); more; more = query.next())
        list << query.value(0).toString();
    return list;
}

std::unique_ptr<CachedTable> pointsTable(Session& session)
{
    CachedTable::Statements statements;
    statements.insert = QStringLiteral("INSERT INTO T_벌점 (회원번호, 순번, 벌점일자, 벌점코드, 비고2) "
                                       "VALUES (:회원번호, :순번, :벌점일자, %1, :비고2)")
                            .arg(codeOf(QStringLiteral(":비고2")));
    statements.update = QStringLiteral("UPDATE T_벌점 SET 회원번호 = :회원번호, 순번 = :순번, 벌점일자 = :벌점일자, 벌점코드 = %1, 비고2 = :비고2 "
                                       "WHERE 회원번호 = :OLD_회원번호 AND 순번 = :OLD_순번 AND 벌점일자 = :OLD_벌점일자")
                            .arg(codeOf(QStringLiteral(":비고2")));
    statements.remove = QStringLiteral("DELETE FROM T_벌점 WHERE 회원번호 = :OLD_회원번호 AND 순번 = :OLD_순번 AND 벌점일자 = :OLD_벌점일자");
    auto rows = std::make_unique<CachedTable>(session, statements);
    rows->setKeyColumns({QStringLiteral("회원번호"), QStringLiteral("순번"), QStringLiteral("벌점일자")});
    return rows;
}

// An outer join: a point whose item was removed still shows.
void readPoints(Session& session, CachedTable& rows, const QString& memberNumber, const QString& month)
{
    Query select(session);
    select.add(QStringLiteral("SELECT a.회원번호, a.순번, a.벌점일자, a.벌점코드, a.비고2, b.벌점수"));
    select.add(QStringLiteral("FROM T_벌점 a LEFT JOIN T_벌점항목 b ON a.벌점코드 = b.벌점코드"));
    select.add(QStringLiteral("WHERE a.회원번호 = :회원번호 AND a.벌점일자 BETWEEN :from AND :to"));
    select.add(QStringLiteral("Order By a.벌점일자 asc, a.순번"));
    select.setText(QStringLiteral("회원번호"), memberNumber)
        .setText(QStringLiteral("from"), MonthKey::firstDayText(month))
        .setText(QStringLiteral("to"), MonthKey::lastDayText(month));
    rows.load(select);
}

QStringList pointEntries(Session& session)
{
    Query query(session, QStringLiteral("SELECT 벌점코드 || ')' || '  ' || COALESCE(벌점명, '') FROM T_벌점항목 ORDER BY 벌점코드"));
    query.open();
    QStringList list;
    for (bool more = query.first(); more; more = query.next())
        list << query.value(0).toString();
    return list;
}

int pointsOfEntry(Session& session, const QString& entry)
{
    Query query(session, QStringLiteral("SELECT 벌점수 FROM T_벌점항목 WHERE 벌점코드 =:벌점코드 "));
    query.setText(QStringLiteral("벌점코드"), entry.section(QLatin1Char(')'), 0, 0).trimmed());
    return query.scalar().toInt();
}

PointSummary pointSummary(Session& session, const QString& memberNumber, int year)
{
    Query query(session);
    query.add(QStringLiteral("SELECT CAST(substr(a.벌점일자, 1, 4) AS INTEGER) AS 년, CAST(substr(a.벌점일자, 6, 2) AS INTEGER) AS 월,"));
    query.add(QStringLiteral(" SUM(b.벌점수) AS 점수"));
    query.add(QStringLiteral("FROM T_벌점 a JOIN T_벌점항목 b ON a.벌점코드 = b.벌점코드"));
    query.add(QStringLiteral("WHERE a.회원번호 = :회원번호"));
    query.add(QStringLiteral("GROUP BY 1, 2"));
    query.setText(QStringLiteral("회원번호"), memberNumber);
    query.open();
    PointSummary summary;
    qint64 total = 0;
    qint64 yearSum = 0;
    for (bool more = query.first(); more; more = query.next()) {
        const qint64 points = query.integer(QStringLiteral("점수"));
        total += points;
        const int month = int(query.integer(QStringLiteral("월")));
        if (query.integer(QStringLiteral("년")) == year && month >= 1 && month <= 12) {
            summary.months[month - 1] = points;
            yearSum += points;
        }
    }
    summary.heading = QStringLiteral("년 : %1  누적 : %2").arg(total).arg(yearSum);
    return summary;
}

const QStringList& concentrationColumns()
{
    static const QStringList columns = [] {
        QStringList list;
        for (const char* kind : {"시각", "청각", "종합"})
            for (const char* against : {"본인", "나이", "기간", "전체"})
                list << QString::fromUtf8(kind) + QString::fromUtf8(against) + QStringLiteral("평균");
        return list;
    }();
    return columns;
}

void readConcentration(Session& session, CachedTable& rows, const QString& memberNumber)
{
    Query select(session);
    select.add(QStringLiteral("SELECT 측정일자, ") + concentrationColumns().join(QStringLiteral(", ")));
    select.add(QStringLiteral("FROM T_집중도"));
    select.add(QStringLiteral("WHERE  회원번호 = :회원번호"));
    select.add(QStringLiteral("Order By 측정일자 Desc"));
    select.setText(QStringLiteral("회원번호"), memberNumber);
    rows.load(select);
}

int nextSequence(Session& session, RecordRules::MemberSequence table, const QString& memberNumber, const CachedTable& rows)
{
    int next = RecordRules::nextMemberSequence(session, table, memberNumber);
    for (int row = 0; row < rows.rowCount(); ++row)
        next = qMax(next, rows.value(row, QStringLiteral("순번")).toInt() + 1);
    return next;
}

int rowWithoutDate(const CachedTable& rows, const QString& dateColumn)
{
    for (int row = 0; row < rows.rowCount(); ++row)
        if (rows.state(row) != CachedTable::RowState::Unchanged && rows.value(row, dateColumn).toString().trimmed().isEmpty())
            return row;
    return -1;
}

}
