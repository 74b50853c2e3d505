/*
 * Implements the closing table of the cash book. `saveOpening` writes the start month, closed,
 * with its opening totals, plus one open month after it. `close` adds up a month's cash lines into
 * that open row, marks it closed and inserts the next open month carrying the new cumulative
 * totals. `cancel` subtracts the month's sums again, reopens the month and deletes every later
 * row. `openMonth` and the refusal methods read the same table, so closing and cancelling run them
 * again inside their own transactions.
 */
#include "fees/MonthClosing.h"

#include "common/FieldText.h"
#include "common/MonthKey.h"
#include "datastore/DbError.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "fees/ClosedMonth.h"

namespace {
bool isWholeNumber(const QString& text)
{
    // Whether the text parses as a whole number under `FieldText::kAnyWhole`.
    return FieldText::wholeNumber(text, FieldText::kAnyWhole).has_value();
}

qint64 wholeNumber(const QString& text)
{
    // Falls back to 0 on unparseable text. `saveOpening` relies on `validateOpening` having
    // accepted the text first.
    return FieldText::wholeNumber(text, FieldText::kAnyWhole).value_or(0);
}

void requireOneRow(int changed)
{
    // An update that matched no row, or more than one, means the table changed since it was read.
    // Throwing here stops the transaction before it commits.
    if (changed != 1)
        throw DbError(QStringLiteral("마감 자료가 바뀌었습니다. 다시 조회하세요."));
}
}

int MonthClosing::count(const QString& condition, const QString& month) const
{
    // `condition` is one of this class's own comparisons.
    Query query(session_, QStringLiteral(" SELECT Count(*) FROM T_금전출납마감 WHERE %1").arg(condition));
    // Every `condition` passed in uses the `:마감연월` parameter, which is bound here.
    query.setText(QStringLiteral("마감연월"), month);
    return query.scalar().toInt();
}

int MonthClosing::rowCount() const
{
    return Query(session_, QStringLiteral("SELECT Count(*) FROM T_금전출납마감")).scalar().toInt();
}

MonthClosing::Opening MonthClosing::firstRow() const
{
    // The earliest month, read as text, is the start month with its opening cumulative totals. An
    // empty table gives an empty Opening.
    Query query(session_, QStringLiteral("SELECT 마감연월, 차변누계금액, 대변누계금액 FROM T_금전출납마감 ORDER BY 마감연월"));
    query.open();
    if (!query.first())
        return {};
    return {query.text(QStringLiteral("마감연월")), query.text(QStringLiteral("차변누계금액")),
            query.text(QStringLiteral("대변누계금액"))};
}

MonthClosing::Refusal MonthClosing::validateOpening(const Opening& opening) const
{
    const QString start = opening.startMonth.trimmed();
    if (start.isEmpty())
        return {QStringLiteral("시작년월일을 입력하세요."), Field::StartMonth};
    // The length is checked before `MonthKey::isValid`, so a wrong length gets its own message.
    if (start.size() != 6)
        return {QStringLiteral("시작년월일을 6자리로 입력하세요."), Field::StartMonth};
    if (!MonthKey::isValid(start))
        return {QStringLiteral("시작년월을 바른 년월(YYYYMM)로 입력하세요."), Field::StartMonth};
    if (opening.income.trimmed().isEmpty())
        return {QStringLiteral("입금 누계를 입력하세요."), Field::Income};
    if (!isWholeNumber(opening.income))
        return {QStringLiteral("입금 누계를 숫자로 입력하세요."), Field::Income};
    if (opening.expense.trimmed().isEmpty())
        return {QStringLiteral("출금 누계를 입력하세요."), Field::Expense};
    if (!isWholeNumber(opening.expense))
        return {QStringLiteral("출금 누계를 숫자로 입력하세요."), Field::Expense};

    // The earliest cash-book date is read as "yyyy-mm-dd" text and turned into "yyyymm" to compare
    // with the start. The start month must lie before the month of the earliest cash line. The
    // refusal names that month in "yyyy-mm" form.
    const QString earliest = Query(session_, QStringLiteral(" SELECT MIN(일자) FROM T_금전출납 ")).scalar().toString();
    if (!earliest.isEmpty() && earliest.left(4) + earliest.mid(5, 2) <= start)
        return {earliest.left(7) + QStringLiteral(" 이전으로 입력하세요."), Field::StartMonth};
    if (rowCount() > 1)
        return {QStringLiteral("1회 이상 마감된 경우에는 수정 불가능 합니다."), Field::None};
    return {};
}

void MonthClosing::insertOpenMonth(const QString& month, qint64 income, qint64 expense)
{
    Query insert(session_);
    insert.add(QStringLiteral("INSERT INTO T_금전출납마감 "));
    insert.add(QStringLiteral("(마감연월, 당월차변금액,  당월대변금액, 차변누계금액,  대변누계금액, 마감여부) "));
    insert.add(QStringLiteral(" VALUES "));
    insert.add(QStringLiteral("(:마감연월, :당월차변금액,  :당월대변금액, :차변누계금액,  :대변누계금액, :마감여부) "));
    // A new open month has zero month sums. Its cumulative totals are the carried-in ones, and
    // `close` later adds the month's sums to them.
    insert.setText(QStringLiteral("마감연월"), month)
        .setInt(QStringLiteral("당월차변금액"), 0)
        .setInt(QStringLiteral("당월대변금액"), 0)
        .setInt(QStringLiteral("차변누계금액"), income)
        .setInt(QStringLiteral("대변누계금액"), expense)
        .setText(QStringLiteral("마감여부"), QStringLiteral("0"));
    insert.exec();
}

// Only the set-up itself (at most the start month, closed or reopened) is
// ever rewritten here, so the whole table is that one row.
void MonthClosing::saveOpening(const Opening& opening)
{
    const QString start = opening.startMonth.trimmed();
    // Parsed before the transaction opens. Invalid text would become 0, but `validateOpening` has
    // already refused it.
    const qint64 income = wholeNumber(opening.income);
    const qint64 expense = wholeNumber(opening.expense);
    Transaction transaction(session_);
    // The row count is checked again inside the transaction, so a closing made elsewhere since
    // validation stops the rewrite.
    if (rowCount() > 1)
        throw DbError(QStringLiteral("1회 이상 마감된 경우에는 수정 불가능 합니다."));
    Query(session_, QStringLiteral(" DELETE FROM  T_금전출납마감 ")).exec();
    insertOpenMonth(start, income, expense);
    // The start month is inserted open and then marked closed, so its month sums stay 0. The next
    // month opens with the same cumulative totals.
    Query(session_, QStringLiteral("UPDATE T_금전출납마감 SET 마감여부 = '1' WHERE 마감연월 = :마감연월"))
        .setText(QStringLiteral("마감연월"), start)
        .exec();
    insertOpenMonth(MonthKey::next(start), income, expense);
    transaction.commit();
}

QString MonthClosing::closeRefusal(const QString& month, const QDate& today) const
{
    const QString current = MonthKey::fromDate(today);
    // Only months before today's month may be closed. The refusal names the month before today's
    // month as the last one allowed.
    if (month >= current)
        return MonthKey::dashed(MonthKey::previous(current)) + QStringLiteral(" 까지만 마감 작업 가능합니다.");
    return openMonthRefusal(month);
}

// Only the one open month may be closed: closing any other would leave two
// open months or a gap in the run.
QString MonthClosing::openMonthRefusal(const QString& month) const
{
    if (count(QStringLiteral("마감연월 = :마감연월 AND 마감여부 = '1'"), month) > 0)
        return MonthKey::dashed(month) + QStringLiteral(" 이미 마감되었습니다.");
    // Besides being the open month, the month must have exactly one open row. A missing row or a
    // duplicated one both give the "close the earlier month first" refusal.
    if (month != openMonth() || count(QStringLiteral("마감연월 = :마감연월 AND 마감여부 = '0'"), month) != 1)
        return QStringLiteral("이전월을 먼저 마감하세요.");
    return {};
}

// The month after the latest closed one; with the start month itself
// reopened nothing is closed, and the open month is the earliest open row.
QString MonthClosing::openMonth() const
{
    const QString latest = ClosedMonth::latest(session_);
    if (MonthKey::isValid(latest))
        return MonthKey::next(latest);
    // With no valid latest closed month, the earliest open row is taken as the open month. It is
    // empty if there is no open row.
    return Query(session_, QStringLiteral("SELECT MIN(마감연월) FROM T_금전출납마감 WHERE 마감여부 = '0'")).scalar().toString();
}

void MonthClosing::close(const QString& month)
{
    // Checked again inside the transaction: another copy of the program may
    // have closed or cancelled a month since the screen asked.
    Transaction transaction(session_);
    if (const QString refusal = openMonthRefusal(month); !refusal.isEmpty())
        throw ClosedMonth::Refused(refusal);
    Query sums(session_);
    // COALESCE gives 0 for a month without cash lines. The month is bounded by its first- and
    // last-day texts, compared with the stored date text.
    sums.add(QStringLiteral(" SELECT COALESCE(SUM(입금액), 0) AS income, COALESCE(SUM(출금액), 0) AS expense "));
    sums.add(QStringLiteral(" FROM   T_금전출납 "));
    sums.add(QStringLiteral(" WHERE   일자  >=:FromDate "));
    sums.add(QStringLiteral(" AND     일자  <=:ToDate "));
    sums.setText(QStringLiteral("FromDate"), MonthKey::firstDayText(month));
    sums.setText(QStringLiteral("ToDate"), MonthKey::lastDayText(month));
    sums.open();
    const qint64 income = sums.integer(QStringLiteral("income"));
    const qint64 expense = sums.integer(QStringLiteral("expense"));

    Query update(session_);
    update.add(QStringLiteral(" UPDATE T_금전출납마감 "));
    update.add(QStringLiteral(" SET 당월차변금액 =:당월차변금액,   "));
    update.add(QStringLiteral("     당월대변금액 =:당월대변금액,   "));
    // The cumulative totals already hold what was carried in. For example, carried income 1000
    // plus month income 200 gives 1200.
    update.add(QStringLiteral("     차변누계금액 =차변누계금액 + :당월차변금액, "));
    update.add(QStringLiteral("     대변누계금액 =대변누계금액 + :당월대변금액, "));
    update.add(QStringLiteral("     마감여부 =:마감여부 "));
    update.add(QStringLiteral(" WHERE  마감연월  =:마감연월 "));
    update.setInt(QStringLiteral("당월차변금액"), income)
        .setInt(QStringLiteral("당월대변금액"), expense)
        .setText(QStringLiteral("마감여부"), QStringLiteral("1"))
        .setText(QStringLiteral("마감연월"), month);
    requireOneRow(update.exec());

    Query totals(session_);
    // Re-reads the cumulative totals just updated. In the example above, the next open month is
    // inserted carrying 1200.
    totals.add(QStringLiteral(" SELECT COALESCE(SUM(차변누계금액), 0) AS income, COALESCE(SUM(대변누계금액), 0) AS expense "));
    totals.add(QStringLiteral(" FROM   T_금전출납마감 "));
    totals.add(QStringLiteral(" WHERE  마감연월  =:마감연월 "));
    totals.setText(QStringLiteral("마감연월"), month);
    totals.open();
    insertOpenMonth(MonthKey::next(month), totals.integer(QStringLiteral("income")), totals.integer(QStringLiteral("expense")));
    transaction.commit();
}

QString MonthClosing::cancelRefusal(const QString& month) const
{
    // A month can be cancelled only if it is closed and no later month is closed, so cancelling
    // goes backwards one month at a time.
    if (count(QStringLiteral("마감연월 = :마감연월 AND 마감여부 = '1'"), month) == 0)
        return MonthKey::dashed(month) + QStringLiteral("은 마감처리된 월이 아니므로 취소할수 없습니다.");
    if (count(QStringLiteral("마감연월 > :마감연월 AND 마감여부 = '1'"), month) > 0)
        return MonthKey::dashed(month) + QStringLiteral(" 이후월부터 순차적으로 마감취소 하세요.");
    return {};
}

void MonthClosing::cancel(const QString& month)
{
    Transaction transaction(session_);
    if (const QString refusal = cancelRefusal(month); !refusal.isEmpty())
        throw ClosedMonth::Refused(refusal);
    Query update(session_);
    update.add(QStringLiteral(" UPDATE T_금전출납마감 "));
    // Undoes what `close` added. The cumulative totals drop by the month's sums, the sums return
    // to 0 and the month is open again.
    update.add(QStringLiteral(" SET 차변누계금액 = 차변누계금액 - 당월차변금액,   "));
    update.add(QStringLiteral("     대변누계금액 = 대변누계금액 - 당월대변금액,   "));
    update.add(QStringLiteral("     당월차변금액 = 0, "));
    update.add(QStringLiteral("     당월대변금액 = 0, "));
    update.add(QStringLiteral("     마감여부 ='0'"));
    update.add(QStringLiteral(" WHERE  마감연월   =:마감연월 "));
    update.setText(QStringLiteral("마감연월"), month);
    requireOneRow(update.exec());
    // Removes the open month that closing this one had created, together with any other later
    // rows, so this month becomes the only open one.
    Query remove(session_, QStringLiteral(" DELETE FROM T_금전출납마감 \n WHERE  마감연월  > :마감연월 "));
    remove.setText(QStringLiteral("마감연월"), month);
    remove.exec();
    transaction.commit();
}

MonthClosing::Gate MonthClosing::gate(const QDate& today) const
{
    if (rowCount() == 0)
        return {Gate::Outcome::NeedsSetUp, {}, QStringLiteral("금전출납 초기값설정을 먼저하세요")};
    // The month before today's, without the dash. For example, if today's month is yyyymm, only
    // its previous month may still be open.
    const QString previous = MonthKey::monthBefore(today).remove(QLatin1Char('-'));
    const QString first = openMonth();
    // The check passes when there is no open month or the open month is after the previous month,
    // that is, the current month itself. Otherwise the open month must be closed first.
    if (first.isEmpty() || first > previous)
        return {};
    return {Gate::Outcome::NeedsClosing, first, MonthKey::dashed(first) + QStringLiteral(" 마감작업을 먼저하세요.")};
}
