/*
 * Issues completion certificates and lets the inquiry screen list and delete them. issue reads the
 * dojang name, the master and the last number given from the dojang record. It then numbers each
 * certificate on from that number, inserts its issue row, writes the number and the five lines
 * back, and queues one Print row per certificate. Those steps run inside one Transaction that is
 * committed after the Print writer. The inquiry side counts all issue rows, lists them by name
 * prefix and an optional date condition, and deletes one by its number.
 */
#include "documents/CompletionCertificates.h"

#include "common/DateText.h"
#include "datastore/PrintTable.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "documents/SpacedName.h"

namespace CompletionCertificates {
namespace {
// Lists given to issue with fewer entries are padded to this count with empty strings.
const int kLineCount = 5;

QString lineColumn(int index)
{
    // The index counts from 0, so index 0 names 수료증내용1.
    return QStringLiteral("수료증내용%1").arg(index + 1);
}

// Lines 1 and 2 go to f03 and f04, lines 3 to 5 to 가정통신3 … 5.
const QStringList& pageColumns()
{
    // The order must match the value list built in issue: seqno takes the list position, 구분1 the
    // title, f01 the number, f02 the spaced name, then the five lines, f05 the date, f06 the
    // dojang name and f07 the master.
    static const QStringList columns{QStringLiteral("seqno"), QStringLiteral("구분1"), QStringLiteral("f01"), QStringLiteral("f02"),
                                     QStringLiteral("f03"), QStringLiteral("f04"), QStringLiteral("가정통신3"),
                                     QStringLiteral("가정통신4"), QStringLiteral("가정통신5"), QStringLiteral("f05"),
                                     QStringLiteral("f06"), QStringLiteral("f07")};
    return columns;
}
}

QStringList storedLines(Session& session)
{
    Query query(session, QStringLiteral("SELECT 수료증내용1, 수료증내용2, 수료증내용3, 수료증내용4, 수료증내용5 FROM T_도장정보"));
    query.open();
    QStringList lines;
    // With no row in the table, five empty strings come back, so callers always get five entries.
    const bool found = query.first();
    for (int i = 0; i < kLineCount; ++i)
        lines << (found ? query.text(lineColumn(i)) : QString());
    return lines;
}

QString printedDate(const QDate& date)
{
    // No zero padding: 5 March 2009 gives "2009년3월5일".
    return QStringLiteral("%1년%2월%3일").arg(date.year()).arg(date.month()).arg(date.day());
}

QString certificateTemplate(bool formatted)
{
    return formatted ? QStringLiteral("report\\수료증1.rpt") : QStringLiteral("report\\수료증2.rpt");
}

QList<int> issue(Session& session, const QList<Issue>& issues, const QStringList& lines, const QDate& today)
{
    QStringList trimmed;
    for (int i = 0; i < kLineCount; ++i)
        trimmed << lines.value(i).trimmed();
    Transaction transaction(session);
    PrintTable::Writer writer(session);
    Query dojang(session, QStringLiteral("SELECT 도장명, 관장명, 수료증발부 FROM T_도장정보"));
    dojang.open();
    dojang.first();
    const QString dojangName = dojang.text(QStringLiteral("도장명")).trimmed();
    const QString master = dojang.text(QStringLiteral("관장명")).trimmed();
    // The stored count is the last number already given, and the loop increments before use: with
    // 12 stored, the first certificate gets 13.
    int number = int(dojang.integer(QStringLiteral("수료증발부")));
    dojang.close();

    Query insert(session, QStringLiteral("INSERT INTO T_수료증지급 (회원번호, 수료번호, 회원명, 지급일자,비고) "
                                         "VALUES (:회원번호, :수료번호, :회원명, :지급일자, :비고)"));
    // There is no WHERE, so every row of T_도장정보 is updated, which storedLines reads as a single
    // record.
    Query update(session, QStringLiteral("UPDATE T_도장정보 SET 수료증발부 = :N, 수료증내용1 = :l1, 수료증내용2 = :l2, "
                                         "수료증내용3 = :l3, 수료증내용4 = :l4, 수료증내용5 = :l5"));
    QList<int> numbers;
    for (const Issue& one : issues) {
        ++number;
        insert.setText(QStringLiteral("회원번호"), one.memberNumber)
            .setInt(QStringLiteral("수료번호"), number)
            .setText(QStringLiteral("회원명"), one.name)
            .setDate(QStringLiteral("지급일자"), today)
            .setText(QStringLiteral("비고"), one.remark);
        insert.exec();
        // The count is rewritten after each insert, so after the loop it holds the last number
        // given: two issues starting from 12 leave 14.
        update.setInt(QStringLiteral("N"), number);
        for (int i = 0; i < kLineCount; ++i)
            update.setText(QStringLiteral("l%1").arg(i + 1), trimmed[i]);
        update.exec();
        // listPosition goes into seqno, so a page keeps its place in the whole listing and
        // unticked rows leave gaps.
        writer.add(pageColumns(), {one.listPosition, QStringLiteral("수 료 증"),
                                   QString::number(number), SpacedName::spaced(one.name), trimmed[0], trimmed[1], trimmed[2],
                                   trimmed[3], trimmed[4], printedDate(today), dojangName, master});
        numbers << number;
    }
    // The end row follows the last certificate row.
    writer.addEndRow();
    writer.commit();
    transaction.commit();
    return numbers;
}

// Counts every issue row, with no name or date filter.
int issuedTotal(Session& session)
{
    return Query(session, QStringLiteral("SELECT COUNT(*) FROM T_수료증지급")).scalar().toInt();
}

QList<Issued> issued(Session& session, const QString& namePrefix, const SqlCondition& dates)
{
    Query query(session);
    // The dates condition supplies both the clause here and the values bound below, so both come
    // from the same object.
    query.add(QStringLiteral("SELECT 수료번호, 회원명, 지급일자 FROM T_수료증지급 "))
        .add(QStringLiteral("WHERE 회원명 Like :name") + QLatin1String(SqlText::kLikeEscape))
        .add(dates.andClause())
        .add(QStringLiteral("ORDER BY 수료번호"));
    query.setText(QStringLiteral("name"), SqlText::likePrefix(namePrefix)).bind(dates);
    query.open();
    QList<Issued> list;
    // Rows arrive in number order.
    for (bool more = query.first(); more; more = query.next())
        list.append({int(query.integer(QStringLiteral("수료번호"))), query.text(QStringLiteral("회원명")),
                     query.text(QStringLiteral("지급일자"))});
    return list;
}

void removeIssued(Session& session, int number)
{
    // Deleting does not lower 수료증발부, so issue never hands out a removed number again.
    Query remove(session, QStringLiteral("DELETE FROM T_수료증지급 WHERE 수료번호 = :no"));
    remove.setInt(QStringLiteral("no"), number);
    remove.exec();
}

}
