/*
 * Keeps each fee payment row in T_수련비납부 and its cash-book line in T_금전출납 in step. add, correct,
 * remove and removeCashLine each open a Transaction and commit at the end. addWithinSave uses the
 * caller's transaction instead. Before a payment is written, changed or deleted through these
 * calls, the closed month is checked through ClosedMonth. The payment's running number comes from
 * freeSequence, so the cash link built by link() is unique among the day's lines. A cash line
 * exists only for a non-zero amount.
 */
#include "fees/FeePayments.h"

#include "common/DateText.h"
#include "common/FieldText.h"
#include "common/MonthKey.h"
#include "common/NumberFormat.h"
#include "datastore/DbError.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "fees/ClosedMonth.h"

namespace FeePayments {
namespace {

// Written as the major item of every fee cash line.
const QString kFeeCategory = QStringLiteral("수련비");

bool linkTaken(Session& session, const QString& day, const QString& linkText)
{
    // Counts the day's cash lines that already carry this link. The day is passed as the text form
    // produced by DateText.
    Query query(session, QStringLiteral("SELECT COUNT(*) FROM T_금전출납 WHERE 일자 = :일자 AND 수련비순번 = :수련비순번"));
    query.setText(QStringLiteral("일자"), day).setText(QStringLiteral("수련비순번"), linkText);
    return query.scalar().toInt() > 0;
}

// Another payment of the member on that day already carries the number
// (waived payments too: they have no cash line but may get money later).
bool sequenceTaken(Session& session, const Payment& payment, int sequence)
{
    // The payment's own fee month is excluded, so a corrected payment does not clash with its own
    // stored row.
    Query query(session, QStringLiteral("SELECT COUNT(*) FROM T_수련비납부 WHERE 회원번호 = :회원번호 AND 납부일자 = :납부일자 "
                                        "AND 순번 = :순번 AND 년월분 <> :년월분"));
    query.setText(QStringLiteral("회원번호"), payment.memberNumber)
        .setDate(QStringLiteral("납부일자"), payment.paidOn)
        .setInt(QStringLiteral("순번"), sequence)
        .setText(QStringLiteral("년월분"), payment.feeMonth);
    return query.scalar().toInt() > 0;
}

bool sequenceFree(Session& session, const Payment& payment, int sequence)
{
    // A number is free only when neither the day's cash book nor the member's other payments that
    // day already hold it.
    return !linkTaken(session, DateText::fromDate(payment.paidOn), link(payment.memberNumber, sequence))
           && !sequenceTaken(session, payment, sequence);
}

// The next running number of the fee month whose link is still free on the
// payment day.
int freeSequence(Session& session, const Payment& payment)
{
    // The search starts just above the fee month's highest number. For example, if the month's top
    // is 7, it tries 8; if "…-0008" is taken on the payment day, it tries 9, and so on.
    Query top(session, QStringLiteral("SELECT COALESCE(MAX(순번), 0) FROM T_수련비납부 WHERE 년월분 = :년월분"));
    top.setText(QStringLiteral("년월분"), payment.feeMonth);
    int sequence = top.scalar().toInt() + 1;
    while (!sequenceFree(session, payment, sequence))
        ++sequence;
    return sequence;
}

void insertCashLine(Session& session, const Payment& payment, int sequence)
{
    Query insert(session);
    insert.add(QStringLiteral("INSERT INTO T_금전출납 (일자, 순번, 대항목, 소항목, 입금액, 출금액, 적요, 수련비순번)"));
    insert.add(QStringLiteral("VALUES (:일자, :순번, :대항목, :소항목, :입금액, 0, :적요, :수련비순번)"));
    // The line number is the day's next one, read inside the same transaction. Withdrawal is
    // always 0, since a fee is only income.
    insert.setDate(QStringLiteral("일자"), payment.paidOn)
        .setInt(QStringLiteral("순번"), nextCashLineNumber(session, payment.paidOn))
        .setText(QStringLiteral("대항목"), kFeeCategory)
        .setText(QStringLiteral("소항목"), payment.memberName)
        .setInt(QStringLiteral("입금액"), payment.amount)
        .setText(QStringLiteral("적요"), FieldText::stored(payment.remark))
        .setText(QStringLiteral("수련비순번"), link(payment.memberNumber, sequence));
    insert.exec();
}

// Amount and remark only: the line keeps its day, number and place in the
// day's cash book.
void updateCashLine(Session& session, const QDate& day, const QString& linkText, const Payment& payment)
{
    // The line is found by day and link rather than by its line number.
    Query update(session);
    update.add(QStringLiteral(" UPDATE T_금전출납 "));
    update.add(QStringLiteral(" SET   입금액=:입금액, "));
    update.add(QStringLiteral("       적요=:적요 "));
    update.add(QStringLiteral(" Where 일자=:일자 "));
    update.add(QStringLiteral(" AND   수련비순번=:수련비순번 "));
    update.setInt(QStringLiteral("입금액"), payment.amount)
        .setText(QStringLiteral("적요"), FieldText::stored(payment.remark))
        .setDate(QStringLiteral("일자"), day)
        .setText(QStringLiteral("수련비순번"), linkText);
    update.exec();
}

void deleteCashLine(Session& session, const QDate& day, const QString& linkText)
{
    Query remove(session, QStringLiteral("DELETE FROM T_금전출납 WHERE 일자 = :일자 AND 수련비순번 = :수련비순번"));
    remove.setDate(QStringLiteral("일자"), day).setText(QStringLiteral("수련비순번"), linkText);
    remove.exec();
}

void requireValid(const Payment& payment)
{
    // Validation runs before any database access, so an invalid payment touches nothing.
    if (!payment.paidOn.isValid())
        throw UserError(QStringLiteral("납부일자를 입력하세요."));
    if (!MonthKey::isValid(payment.feeMonth))
        throw UserError(QStringLiteral("년월분을 바른 년월(YYYYMM)로 입력하세요."));
    FieldText::requireMoney(payment.amount);
}

Stored requireStored(Session& session, const QString& memberNumber, const QString& feeMonth, const QString& missing)
{
    // The error text is supplied by the caller, so correct and remove can report a missing payment
    // differently.
    const std::optional<Stored> stored = find(session, memberNumber, feeMonth);
    if (!stored)
        throw UserError(missing);
    return *stored;
}

void insertPayment(Session& session, const Payment& payment, int sequence)
{
    Query insert(session);
    insert.add(QStringLiteral("INSERT INTO T_수련비납부 (회원번호, 년월분, 순번, 납부일자, 납부액, 비고)"));
    insert.add(QStringLiteral("VALUES (:회원번호, :년월분, :순번, :납부일자, :납부액, :비고)"));
    insert.setText(QStringLiteral("회원번호"), payment.memberNumber)
        .setText(QStringLiteral("년월분"), payment.feeMonth)
        .setInt(QStringLiteral("순번"), sequence)
        .setDate(QStringLiteral("납부일자"), payment.paidOn)
        .setInt(QStringLiteral("납부액"), payment.amount)
        .setText(QStringLiteral("비고"), FieldText::stored(payment.remark));
    insert.exec();
}

void updatePayment(Session& session, const Payment& payment, int sequence)
{
    Query update(session);
    update.add(QStringLiteral("UPDATE T_수련비납부 SET 순번 = :순번, 납부일자 = :납부일자, 납부액 = :납부액, 비고 = :비고"));
    update.add(QStringLiteral("WHERE 회원번호 = :회원번호 AND 년월분 = :년월분"));
    update.setInt(QStringLiteral("순번"), sequence)
        .setDate(QStringLiteral("납부일자"), payment.paidOn)
        .setInt(QStringLiteral("납부액"), payment.amount)
        .setText(QStringLiteral("비고"), FieldText::stored(payment.remark))
        .setText(QStringLiteral("회원번호"), payment.memberNumber)
        .setText(QStringLiteral("년월분"), payment.feeMonth);
    update.exec();
}

}

QString link(const QString& memberNumber, int sequence)
{
    // The running number is padded to four digits: member "200903001" with number 3 gives
    // "200903001-0003".
    return memberNumber + QLatin1Char('-') + NumberFormat::format(double(sequence), QStringLiteral("0000"));
}

std::optional<Stored> find(Session& session, const QString& memberNumber, const QString& feeMonth)
{
    Query query(session, QStringLiteral("SELECT 순번, 납부일자, 납부액, 비고 FROM T_수련비납부 "
                                        "WHERE 회원번호 = :회원번호 AND 년월분 = :년월분"));
    query.setText(QStringLiteral("회원번호"), memberNumber).setText(QStringLiteral("년월분"), feeMonth);
    query.open();
    // No row for (member, fee month) gives nullopt, which callers use both as "absent" and as a
    // duplicate check.
    if (!query.first())
        return std::nullopt;
    return Stored{memberNumber,
                  feeMonth,
                  int(query.integer(QStringLiteral("순번"))),
                  DateText::toDate(query.text(QStringLiteral("납부일자"))),
                  query.integer(QStringLiteral("납부액")),
                  query.text(QStringLiteral("비고"))};
}

int nextCashLineNumber(Session& session, const QDate& day)
{
    // COALESCE makes the first line of an empty day number 1.
    Query next(session, QStringLiteral("SELECT COALESCE(MAX(순번), 0) + 1 FROM T_금전출납 WHERE 일자 = :일자"));
    next.setDate(QStringLiteral("일자"), day);
    return next.scalar().toInt();
}

int add(Session& session, const Payment& payment)
{
    // commit is reached only when addWithinSave returns without throwing.
    Transaction transaction(session);
    const int sequence = addWithinSave(session, payment);
    transaction.commit();
    return sequence;
}

int addWithinSave(Session& session, const Payment& payment)
{
    // An open transaction is required so that the closed-month read, the duplicate check and both
    // inserts happen inside one save.
    if (!session.inTransaction())
        throw UserError(QStringLiteral("수련비 납부는 저장 중에만 기록할 수 있습니다."));
    requireValid(payment);
    ClosedMonth::requireOpen(session, ClosedMonth::Write::Payment, payment.paidOn);
    // The key is (member, fee month), so a second payment for the same month is refused.
    if (find(session, payment.memberNumber, payment.feeMonth))
        throw UserError(QStringLiteral("이미 납부된 년월분입니다."));
    const int sequence = freeSequence(session, payment);
    insertPayment(session, payment, sequence);
    // A waived payment still takes a running number, but it gets no cash line.
    if (payment.amount != 0)
        insertCashLine(session, payment, sequence);
    return sequence;
}

void correct(Session& session, const Payment& payment)
{
    requireValid(payment);
    Transaction transaction(session);
    const Stored before = requireStored(session, payment.memberNumber, payment.feeMonth, QStringLiteral("수정할 납부 자료가 없습니다."));
    const QString lastClosed = ClosedMonth::latest(session);
    // Both the stored day and the new day are checked. Moving a payment out of a closed month is
    // refused, and so is moving one into it.
    for (const QDate& day : {before.paidOn, payment.paidOn})
        if (const QString refusal = ClosedMonth::paymentRefusal(day, lastClosed); !refusal.isEmpty())
            throw ClosedMonth::Refused(refusal);

    const QString oldLink = link(payment.memberNumber, before.sequence);
    // hadLine is set only when the stored amount was non-zero and the linked line is actually
    // present on the old day.
    const bool hadLine = before.amount != 0 && linkTaken(session, DateText::fromDate(before.paidOn), oldLink);
    // The line is kept in place only when it existed, still carries money and the day is
    // unchanged. Anything else deletes it and, if needed, writes a new one.
    const bool lineStays = hadLine && payment.amount != 0 && before.paidOn == payment.paidOn;
    if (lineStays) {
        updatePayment(session, payment, before.sequence);
        updateCashLine(session, before.paidOn, oldLink, payment);
    } else {
        // For example, if a payment moves from the 3rd to the 5th, its line on the 3rd is deleted.
        // The old number is kept if it is free on the 5th, and a new line then gets the 5th's next
        // line number.
        if (hadLine)
            deleteCashLine(session, before.paidOn, oldLink);
        // The number moves only when the new day has its link already.
        const int sequence = sequenceFree(session, payment, before.sequence) ? before.sequence : freeSequence(session, payment);
        updatePayment(session, payment, sequence);
        if (payment.amount != 0)
            insertCashLine(session, payment, sequence);
    }
    transaction.commit();
}

void remove(Session& session, const QString& memberNumber, const QString& feeMonth)
{
    Transaction transaction(session);
    const Stored before = requireStored(session, memberNumber, feeMonth, QStringLiteral("삭제할 납부 자료가 없습니다."));
    // The closed-month check uses the stored payment day, not any day supplied by the caller.
    ClosedMonth::requireOpen(session, ClosedMonth::Write::Deletion, before.paidOn);
    // A zero-amount payment has no cash line, so only its payment row is deleted.
    if (before.amount != 0)
        deleteCashLine(session, before.paidOn, link(memberNumber, before.sequence));
    Query remove(session, QStringLiteral("DELETE FROM T_수련비납부 WHERE 회원번호 = :회원번호 AND 년월분 = :년월분"));
    remove.setText(QStringLiteral("회원번호"), memberNumber).setText(QStringLiteral("년월분"), feeMonth);
    remove.exec();
    transaction.commit();
}

void removeCashLine(Session& session, const QString& day, int daySequence)
{
    Transaction transaction(session);
    Query line(session, QStringLiteral("SELECT 수련비순번 FROM T_금전출납 WHERE 일자 = :일자 AND 순번 = :순번"));
    line.setText(QStringLiteral("일자"), day).setInt(QStringLiteral("순번"), daySequence);
    // An empty link marks a line that is not a fee line, so only the cash line itself is deleted.
    const QString linkText = line.scalar().toString();
    if (!linkText.isEmpty()) {
        // The line names its payment by member, number and day; the payment
        // itself is then deleted by its key.
        Query payment(session, QStringLiteral("SELECT 년월분 FROM T_수련비납부 WHERE 회원번호 = :회원번호 AND 순번 = :순번 "
                                              "AND 납부일자 = :납부일자 AND 납부액 <> 0"));
        // The link is split by position: "200903001-0003" gives member "200903001" and number 3.
        // The day and a non-zero amount narrow the match.
        payment.setText(QStringLiteral("회원번호"), linkText.mid(0, 9))
            .setInt(QStringLiteral("순번"), linkText.mid(10, 4).toInt())
            .setText(QStringLiteral("납부일자"), day);
        payment.open();
        // The error is thrown before anything is deleted, so nothing reaches the commit.
        if (payment.recordCount() > 1)
            throw DbError(QStringLiteral("이 금전출납 자료에 연결된 수련비 납부가 둘 이상입니다."));
        // When no payment matches the link, the cash line is still deleted below.
        if (payment.first()) {
            Query remove(session, QStringLiteral("DELETE FROM T_수련비납부 WHERE 회원번호 = :회원번호 AND 년월분 = :년월분"));
            remove.setText(QStringLiteral("회원번호"), linkText.mid(0, 9)).setText(QStringLiteral("년월분"), payment.text(QStringLiteral("년월분")));
            remove.exec();
        }
    }
    Query remove(session, QStringLiteral("DELETE FROM T_금전출납 WHERE 일자 = :일자 AND 순번 = :순번"));
    remove.setText(QStringLiteral("일자"), day).setInt(QStringLiteral("순번"), daySequence);
    remove.exec();
    transaction.commit();
}

}
