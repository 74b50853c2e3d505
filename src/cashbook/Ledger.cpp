/*
 * Builds the cash-book ledger lists and writes them to the print table. A balance starts from the
 * latest month closed with 마감여부 '1' before the day and adds the lines after that month; with no
 * closed month, only the day's own month is summed. byDate walks the range's lines in day order
 * with a running balance and puts in carried rows where a closed month's balance takes over.
 * byItem lists filtered lines newest first with totals and the balance at the range's end.
 * writePrint turns either Result into print rows that repeat the totals, plus a closing row.
 */
#include "cashbook/Ledger.h"

#include "common/DateText.h"
#include "common/MonthKey.h"
#include "common/NumberFormat.h"
#include "common/SqlCondition.h"
#include "common/UserError.h"
#include "datastore/DojangRecord.h"
#include "datastore/PrintTable.h"
#include "datastore/Query.h"
#include "datastore/Session.h"

namespace Ledger {
namespace {

// The latest month closed before the day's month, "" when none.
QString closedBefore(Session& session, const QDate& day)
{
    Query query(session, QStringLiteral("SELECT MAX(마감연월) FROM T_금전출납마감 WHERE 마감여부 = '1' AND 마감연월 < :마감연월"));
    query.setText(QStringLiteral("마감연월"), MonthKey::fromDate(day));
    return query.scalar().toString();
}

qint64 closedBalance(Session& session, const QString& month)
{
    // A closed month's balance is its debit total minus its credit total.
    Query query(session, QStringLiteral("SELECT 차변누계금액 - 대변누계금액 FROM T_금전출납마감 WHERE 마감여부 = '1' AND 마감연월 = :마감연월"));
    query.setText(QStringLiteral("마감연월"), month);
    return query.scalar().toLongLong();
}

// The range starts at the given day text; whether the end day itself counts is chosen by
// toIncluded.
qint64 linesBalance(Session& session, const QString& from, const QDate& to, bool toIncluded)
{
    Query query(session);
    query.add(QStringLiteral("SELECT COALESCE(SUM(입금액), 0) - COALESCE(SUM(출금액), 0) FROM T_금전출납"));
    query.add(toIncluded ? QStringLiteral("WHERE 일자 >= :FromDate AND 일자 <= :ToDate")
                         : QStringLiteral("WHERE 일자 >= :FromDate AND 일자 < :ToDate"));
    query.setText(QStringLiteral("FromDate"), from).setDate(QStringLiteral("ToDate"), to);
    return query.scalar().toLongLong();
}

// The balance before the day, or at its end when the day is included.
qint64 balanceAt(Session& session, const QDate& day, bool dayIncluded)
{
    // With January the latest month closed before 15 March, the result is January's balance plus
    // the lines from 1 February to 15 March.
    const QString closed = closedBefore(session, day);
    if (closed.isEmpty())
        return linesBalance(session, MonthKey::firstDayText(MonthKey::fromDate(day)), day, dayIncluded);
    return closedBalance(session, closed) + linesBalance(session, MonthKey::firstDayText(MonthKey::next(closed)), day, dayIncluded);
}

// The closed months' balances carried to the first of the month after
// each, numbered in month order; only those within the range are kept.
QList<Row> carryRows(Session& session, const QDate& from, const QDate& to)
{
    Query closed(session, QStringLiteral("SELECT 마감연월, 차변누계금액 - 대변누계금액 AS 잔액 FROM T_금전출납마감 WHERE 마감여부 = '1' ORDER BY 마감연월"));
    closed.open();
    const QString first = DateText::fromDate(from);
    const QString last = DateText::fromDate(to);
    QList<Row> rows;
    int number = 0;
    for (bool more = closed.first(); more; more = closed.next()) {
        // The number counts every closed month, including those outside the range, since it is
        // raised before the range test.
        ++number;
        const QString day = MonthKey::firstDayText(MonthKey::next(closed.text(QStringLiteral("마감연월"))));
        // Day texts are compared as strings to select carried rows within the range.
        if (day < first || day > last)
            continue;
        // A carried row has no amounts, only the carried balance.
        Row row{day, number, kCarried};
        row.carried = true;
        row.balance = closed.integer(QStringLiteral("잔액"));
        rows.append(row);
    }
    return rows;
}

// The lines of the range in day order, a day's lines by number. Each gets
// its place counted from the newest day down, as the list numbers them.
QList<Row> rangeLines(Session& session, const QDate& from, const QDate& to)
{
    Query lines(session);
    lines.add(QStringLiteral("SELECT 일자, 대항목, 소항목, 입금액, 출금액, 적요 FROM T_금전출납"));
    lines.add(QStringLiteral("WHERE 일자 BETWEEN :SDate AND :EDate ORDER BY 일자, 순번"));
    lines.setDate(QStringLiteral("SDate"), from).setDate(QStringLiteral("EDate"), to);
    // The rows are read once, front to back.
    lines.setForwardOnly(true);
    lines.open();
    QList<Row> rows;
    for (; !lines.eof(); lines.next())
        rows.append({lines.value(0).toString(), 0, lines.value(1).toString(), lines.value(2).toString(),
                     lines.value(5).toString(), lines.value(3).toLongLong(), lines.value(4).toLongLong()});
    // Numbering runs from the newest day down, and within a day in line order: for days A, A, B
    // with A earlier, B's line gets 1 and A's lines get 2 and 3.
    qsizetype later = 0;
    for (qsizetype end = rows.size(); end > 0;) {
        qsizetype begin = end - 1;
        while (begin > 0 && rows[begin - 1].day == rows[end - 1].day)
            --begin;
        for (qsizetype i = begin; i < end; ++i)
            rows[i].number = int(later + (i - begin) + 1);
        later += end - begin;
        end = begin;
    }
    return rows;
}

// An empty text is printed as a single space.
QString spaceWhenEmpty(const QString& text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

QString money(qint64 amount)
{
    return NumberFormat::format(double(amount), QStringLiteral(",##0"));
}

// Contains the chosen text; "전체" or blank puts no condition.
void addContains(Query& query, const QString& column, const QString& chosen)
{
    const QString text = chosen.trimmed();
    // Both a blank choice and kAll leave the query unfiltered.
    if (text.isEmpty() || text == kAll)
        return;
    // The pattern is bound as contains-text with the escape clause appended, so wildcard
    // characters in the text match literally.
    query.add(QStringLiteral("AND %1 LIKE :%1").arg(column) + QLatin1String(SqlText::kLikeEscape));
    query.setText(column, SqlText::likeContains(text));
}

}

qint64 balanceBefore(Session& session, const QDate& day)
{
    return balanceAt(session, day, false);
}

Result byDate(Session& session, const QDate& from, const QDate& to)
{
    const QList<Row> carried = carryRows(session, from, to);
    QList<Row> lines = rangeLines(session, from, to);
    Result result;
    // Found counts the range's lines only, not carried rows.
    result.found = int(lines.size());
    result.rows.reserve(carried.size() + lines.size());
    // The running balance starts at the close of the day before from.
    qint64 balance = balanceBefore(session, from);
    auto carry = carried.cbegin();
    for (Row& line : lines) {
        // Within a day the carried balance comes before the day's lines.
        for (; carry != carried.cend() && carry->day <= line.day; ++carry) {
            balance = *carry->balance;
            result.rows.append(*carry);
        }
        result.income += line.income;
        result.expense += line.expense;
        balance += line.income - line.expense;
        line.balance = balance;
        result.rows.append(std::move(line));
    }
    // Carried rows after the last line are still listed, and the last of them sets the current
    // balance.
    for (; carry != carried.cend(); ++carry) {
        balance = *carry->balance;
        result.rows.append(*carry);
    }
    result.current = balance;
    return result;
}

Result byItem(Session& session, const QDate& from, const QDate& to, const ItemFilter& filter)
{
    Query lines(session);
    lines.add(QStringLiteral("SELECT 일자, 순번, 대항목, 소항목, 입금액, 출금액, 적요 FROM T_금전출납"));
    lines.add(QStringLiteral("WHERE 일자 BETWEEN :SDate AND :EDate"));
    lines.setDate(QStringLiteral("SDate"), from).setDate(QStringLiteral("EDate"), to);
    // Each filter adds an AND after the range condition, so it must come before ORDER BY.
    addContains(lines, QStringLiteral("대항목"), filter.category);
    addContains(lines, QStringLiteral("소항목"), filter.item);
    addContains(lines, QStringLiteral("적요"), filter.remark);
    lines.add(QStringLiteral("ORDER BY 일자 DESC, 순번"));
    lines.setForwardOnly(true);
    lines.open();
    Result result;
    for (; !lines.eof(); lines.next()) {
        Row row{lines.text(QStringLiteral("일자")), int(lines.integer(QStringLiteral("순번"))),
                lines.text(QStringLiteral("대항목")), lines.text(QStringLiteral("소항목")), lines.text(QStringLiteral("적요")),
                lines.integer(QStringLiteral("입금액")), lines.integer(QStringLiteral("출금액"))};
        result.income += row.income;
        result.expense += row.expense;
        result.rows.append(row);
    }
    result.found = int(result.rows.size());
    // The current balance is at the end of the range, whatever the filters leave out.
    result.current = balanceAt(session, to, true);
    return result;
}

void writePrint(Session& session, const Result& result, const QDate& from, const QDate& to)
{
    // An empty result is refused, with no rows written.
    if (result.rows.isEmpty())
        throw UserError(kPrintBeforeInquiry);
    const QString dojang = spaceWhenEmpty(DojangRecord::name(session));
    const QString fromText = DateText::fromDate(from);
    const QString toText = DateText::fromDate(to);
    // The totals are formatted once and repeated on every row.
    const QStringList totals{NumberFormat::won(result.income), NumberFormat::won(result.expense),
                             NumberFormat::won(result.balance()), NumberFormat::won(result.current)};
    static const QStringList kColumns{
        QStringLiteral("seqno"),      QStringLiteral("발부일자"),   QStringLiteral("입관일자"),   QStringLiteral("가정통신1"),
        QStringLiteral("가정통신2"),  QStringLiteral("가정통신3"),  QStringLiteral("가정통신4"),  QStringLiteral("가정통신5"),
        QStringLiteral("가정통신6"),  QStringLiteral("가정통신7"),  QStringLiteral("가정통신8"),  QStringLiteral("가정통신9"),
        QStringLiteral("가정통신10"), QStringLiteral("가정통신11"), QStringLiteral("회원명")};
    PrintTable::Writer writer(session);
    int seqno = 0;
    for (const Row& row : result.rows) {
        // Rows without a balance, such as byItem's, print a space in that column.
        writer.add(kColumns, {++seqno, fromText, toText, row.day, spaceWhenEmpty(row.category), spaceWhenEmpty(row.item),
                              money(row.income), money(row.expense),
                              row.balance ? money(*row.balance) : QStringLiteral(" "), spaceWhenEmpty(row.remark),
                              totals[0], totals[1], totals[2], totals[3], dojang});
    }
    // The closing row is marked with kEndRowSeqNo and "999" and carries the range, totals and
    // dojang name.
    writer.add({QStringLiteral("seqno"), QStringLiteral("G01"), QStringLiteral("발부일자"), QStringLiteral("입관일자"),
                QStringLiteral("가정통신8"), QStringLiteral("가정통신9"), QStringLiteral("가정통신10"),
                QStringLiteral("가정통신11"), QStringLiteral("회원명")},
               {PrintTable::kEndRowSeqNo, QStringLiteral("999"), fromText, toText, totals[0], totals[1], totals[2],
                totals[3], dojang});
    // Nothing is kept until the writer commits.
    writer.commit();
}

}
