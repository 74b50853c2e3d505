/*
 * Supplies the card's record tabs (three kinds of dated notes, awards, points and concentration)
 * by describing each as a CardRows::Tab and letting CardRows build and read the working copy. It
 * also gives the pick lists these tabs offer, the points an entry carries, a month-by-month point
 * summary and the twelve concentration average columns. Two helpers serve new rows: the next free
 * sequence number and the first pending row with no date.
 */
#include "members/CardRecords.h"

#include "datastore/CachedTable.h"
#include "datastore/Query.h"
#include "members/CardRows.h"

namespace CardRecords {

const NoteTable& noteTable(Notes kind)
{
    // The array is indexed by int(kind), so its three entries must stay in the order of the Notes
    // values they serve.
    static const NoteTable tables[] = {
        {QStringLiteral("T_건의사항"), QStringLiteral("건의일자"), QStringLiteral("건의사항"), RecordRules::MemberSequence::Requests},
        {QStringLiteral("T_생활기록"), QStringLiteral("기록일자"), QStringLiteral("생활기록"), RecordRules::MemberSequence::LifeNotes},
        {QStringLiteral("T_심사평가공지사항"), QStringLiteral("공지일자"), QStringLiteral("공지사항"),
         RecordRules::MemberSequence::ExamNotices},
    };
    return tables[int(kind)];
}

namespace {
const QString kMember = QStringLiteral("회원번호");
const QString kSequence = QStringLiteral("순번");

// Built on each call from the kind's table; each note is keyed by member, sequence and date, and
// listed by date, then sequence.
CardRows::Tab notesTab(Notes kind)
{
    const NoteTable& t = noteTable(kind);
    return {.table = t.table,
            .columns = {kMember, kSequence, t.dateColumn, t.textColumn},
            .keys = {kMember, kSequence, t.dateColumn},
            .order = {t.dateColumn, kSequence}};
}

const CardRows::Tab& awardsTab()
{
    // Keyed by member, award date and sequence, and listed by award code, then date.
    static const CardRows::Tab tab{.table = QStringLiteral("T_상장지급"),
                                   .columns = {kMember, QStringLiteral("지급일자"), QStringLiteral("상장코드"), kSequence,
                                               QStringLiteral("비고"), QStringLiteral("비고2")},
                                   .keys = {kMember, QStringLiteral("지급일자"), kSequence},
                                   .order = {QStringLiteral("상장코드"), QStringLiteral("지급일자")},
                                   .entryCode = QStringLiteral("상장코드")};
    return tab;
}

// The points of a point's item show beside it, also once the item is gone.
const CardRows::Tab& pointsTab()
{
    static const CardRows::Tab tab{.table = QStringLiteral("T_벌점"),
                                   .columns = {kMember, kSequence, QStringLiteral("벌점일자"), QStringLiteral("벌점코드"),
                                               QStringLiteral("비고2")},
                                   .keys = {kMember, kSequence, QStringLiteral("벌점일자")},
                                   .order = {QStringLiteral("벌점일자 asc"), kSequence},
                                   .dayColumn = QStringLiteral("벌점일자"),
                                   .entryCode = QStringLiteral("벌점코드"),
                                   .lookup = {QStringLiteral("T_벌점항목"), QStringLiteral("벌점코드"), QStringLiteral("벌점수")}};
    return tab;
}

const CardRows::Tab& concentrationTab()
{
    // Only the date and the twelve average columns, with no keys set.
    static const CardRows::Tab tab{.table = QStringLiteral("T_집중도"),
                                   .columns = QStringList{QStringLiteral("측정일자")} + concentrationColumns(),
                                   .order = {QStringLiteral("측정일자 Desc")}};
    return tab;
}
}

std::unique_ptr<CachedTable> notesTable(Session& session, Notes kind)
{
    return CardRows::table(session, notesTab(kind));
}

void readNotes(Session& session, CachedTable& rows, Notes kind, const QString& memberNumber)
{
    CardRows::read(session, rows, notesTab(kind), memberNumber);
}

QStringList phrases(Session& session, Notes kind)
{
    // Only life records and notices have stock phrases; any other kind gets an empty list.
    if (kind == Notes::LifeRecords)
        return CardRows::texts(session, QStringLiteral("select 생활기록문항 from T_생활기록문항 ORDER BY 생활기록문항"));
    if (kind == Notes::Notices)
        return CardRows::texts(session, QStringLiteral("select 심사평가공지사항 from T_심사평가공지사항문항 ORDER BY 심사평가공지사항"));
    return {};
}

std::unique_ptr<CachedTable> awardsTable(Session& session)
{
    return CardRows::table(session, awardsTab());
}

void readAwards(Session& session, CachedTable& rows, const QString& memberNumber)
{
    CardRows::read(session, rows, awardsTab(), memberNumber);
}

QStringList awardEntries(Session& session)
{
    return CardRows::entries(session, QStringLiteral("T_상장목록"), QStringLiteral("상장코드"), QStringLiteral("상장명"));
}

std::unique_ptr<CachedTable> pointsTable(Session& session)
{
    return CardRows::table(session, pointsTab());
}

void readPoints(Session& session, CachedTable& rows, const QString& memberNumber, const QString& month)
{
    CardRows::read(session, rows, pointsTab(), memberNumber, month);
}

QStringList pointEntries(Session& session)
{
    return CardRows::entries(session, QStringLiteral("T_벌점항목"), QStringLiteral("벌점코드"), QStringLiteral("벌점명"));
}

int pointsOfEntry(Session& session, const QString& entry)
{
    Query query(session, QStringLiteral("SELECT 벌점수 FROM T_벌점항목 WHERE 벌점코드 =:벌점코드 "));
    // The entry text holds the code before its first ')', so "03)  지각" looks up "03".
    query.setText(QStringLiteral("벌점코드"), entry.section(QLatin1Char(')'), 0, 0).trimmed());
    return query.scalar().toInt();
}

PointSummary pointSummary(Session& session, const QString& memberNumber, int year)
{
    Query query(session);
    // Groups the points of every year by year and month, reading 벌점일자 as "yyyy-mm-…": characters
    // 1–4 give the year and 6–7 the month, so "2009-03-15" gives 2009 and 3.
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
        // total sums the points of all years; only rows of `year` fill the months and yearSum.
        total += points;
        const int month = int(query.integer(QStringLiteral("월")));
        if (query.integer(QStringLiteral("년")) == year && month >= 1 && month <= 12) {
            summary.months[month - 1] = points;
            yearSum += points;
        }
    }
    // The heading shows the all-years total first and the year's sum second.
    summary.heading = QStringLiteral("년 : %1  누적 : %2").arg(total).arg(yearSum);
    return summary;
}

const QStringList& concentrationColumns()
{
    static const QStringList columns = [] {
        QStringList list;
        // Kind is the outer loop, giving 12 names in the order 시각본인평균, 시각나이평균 … 종합전체평균.
        for (const char* kind : {"시각", "청각", "종합"})
            for (const char* against : {"본인", "나이", "기간", "전체"})
                list << QString::fromUtf8(kind) + QString::fromUtf8(against) + QStringLiteral("평균");
        return list;
    }();
    return columns;
}

void readConcentration(Session& session, CachedTable& rows, const QString& memberNumber)
{
    CardRows::read(session, rows, concentrationTab(), memberNumber);
}

int nextSequence(Session& session, RecordRules::MemberSequence table, const QString& memberNumber, const CachedTable& rows)
{
    // The stored next sequence does not count unsaved rows; taking the maximum with each row's 순번
    // + 1 keeps a number from being used twice. Example: a stored next of 5 and a new row numbered
    // 7 give 8.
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
