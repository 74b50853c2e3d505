/*
 * Stores and reads the cash book's daily lines and what hangs on them. A typed entry passes
 * requireStorable (completeness, then entryRefusal) before any transaction opens; change then also
 * checks the stored line's kind. Deletion branches on the stored category: a vendor line goes here
 * together with its transactions, while fee and ordinary lines go through FeePayments. Line
 * numbers for a day come from FeePayments, so typed lines and fee lines share one numbering. It
 * also reads the member behind a fee link, a vendor line's transactions and the calendar's month
 * steps.
 */
#include "cashbook/CashBook.h"

#include "common/DateText.h"
#include "common/FieldText.h"
#include "common/UserError.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "fees/FeePayments.h"

namespace CashBook {
namespace {

// Read only once entryRefusal has let the entry pass.
std::optional<qint64> amountOf(const QString& typed)
{
    // Parsed by the money rule; the result is empty when the text is not a whole number, which is
    // why it is read only after entryRefusal passes.
    return FieldText::wholeNumber(typed, FieldText::kMoney);
}

QString trimmedOf(const QString& text)
{
    return text.trimmed();
}

// The kind comes from the category as stored, not as typed; a day and number with no line throws
// UserError.
LineKind storedKind(Session& session, const QDate& day, int number)
{
    Query query(session, QStringLiteral("SELECT 대항목 FROM T_금전출납 WHERE 일자 = :일자 AND 순번 = :순번"));
    query.setDate(QStringLiteral("일자"), day).setInt(QStringLiteral("순번"), number);
    query.open();
    if (!query.first())
        throw UserError(QStringLiteral("해당 금전출납 자료가 없습니다."));
    return kindOf(query.text(QStringLiteral("대항목")));
}

void bindEntry(Query& query, const Entry& entry)
{
    // The dereference relies on requireStorable having already checked the amount.
    const qint64 amount = *amountOf(entry.amount);
    // The amount goes to one side and the other gets 0: an expense of 5000 stores 입금액 0 and 출금액
    // 5000.
    query.setText(QStringLiteral("대항목"), trimmedOf(entry.category))
        .setText(QStringLiteral("소항목"), trimmedOf(entry.item))
        .setInt(QStringLiteral("입금액"), entry.income ? amount : 0)
        .setInt(QStringLiteral("출금액"), entry.income ? 0 : amount)
        .setText(QStringLiteral("적요"), FieldText::stored(entry.remark));
}

void requireStorable(const Entry& entry)
{
    // Completeness is tested first, so missing fields give the generic prompt before any category
    // or amount refusal.
    if (!isComplete(entry))
        throw UserError(QStringLiteral("주항목, 소항목, 금액을 입력하세요."));
    if (const QString refusal = entryRefusal(entry); !refusal.isEmpty())
        throw UserError(refusal);
}

void deleteVendorLine(Session& session, const QDate& day, int number)
{
    ::Transaction transaction(session);
    // The line and the transactions linked to it through 금전출납순번 are deleted in one transaction.
    Query line(session, QStringLiteral("DELETE FROM T_금전출납 WHERE 일자 = :일자 AND 순번 = :순번"));
    line.setDate(QStringLiteral("일자"), day).setInt(QStringLiteral("순번"), number);
    line.exec();
    Query details(session, QStringLiteral("DELETE FROM T_거래 WHERE 일자 = :일자 AND 금전출납순번 = :순번"));
    details.setDate(QStringLiteral("일자"), day).setInt(QStringLiteral("순번"), number);
    details.exec();
    transaction.commit();
}

int monthLength(int year, int month)
{
    return QDate(year, month, 1).daysInMonth();
}

// The day moved to a month: kept, unless this month is longer than that one.
QDate moved(const QDate& day, int year, int month)
{
    // The day is kept only when its month is no longer than the target month; otherwise the
    // target's last day is used, so 10 March moved to February 2023 gives 28 February, and 30
    // April moved to March keeps 30.
    const int dayOfMonth = day.daysInMonth() > monthLength(year, month) ? monthLength(year, month) : day.day();
    return QDate(year, month, dayOfMonth);
}

}

// Matching is on the trimmed category, and any other text, including an empty one, is ordinary.
LineKind kindOf(const QString& category)
{
    const QString name = category.trimmed();
    if (name == kFeeCategory)
        return LineKind::Fee;
    if (name == kVendorCategory)
        return LineKind::Vendor;
    return LineKind::Ordinary;
}

QList<Line> dayLines(Session& session, const QDate& day)
{
    Query query(session);
    query.add(QStringLiteral("SELECT 순번, 대항목, 소항목, 입금액, 출금액, 적요, 수련비순번 FROM T_금전출납"));
    query.add(QStringLiteral("WHERE 일자 = :일자 ORDER BY 순번"));
    query.setDate(QStringLiteral("일자"), day);
    query.open();
    QList<Line> lines;
    for (bool more = query.first(); more; more = query.next())
        lines.append({int(query.integer(QStringLiteral("순번"))), query.text(QStringLiteral("대항목")),
                      query.text(QStringLiteral("소항목")), query.integer(QStringLiteral("입금액")),
                      query.integer(QStringLiteral("출금액")), query.text(QStringLiteral("적요")),
                      query.text(QStringLiteral("수련비순번"))});
    return lines;
}

// Each column is summed on its own: a vendor line holds NULL on one side.
Totals dayTotals(Session& session, const QDate& day)
{
    // COALESCE makes a day with no lines total 0 and 0.
    Query query(session, QStringLiteral("SELECT COALESCE(SUM(입금액), 0), COALESCE(SUM(출금액), 0) FROM T_금전출납 WHERE 일자 = :일자"));
    query.setDate(QStringLiteral("일자"), day);
    query.open();
    // An aggregate query always returns one row, so first() is not checked.
    query.first();
    return {query.value(0).toLongLong(), query.value(1).toLongLong()};
}

QStringList categories(Session& session)
{
    // Categories are the groups whose codes fall between "000" and "999" by text comparison.
    Query query(session, QStringLiteral("SELECT 구분이름 FROM T_코드구분 WHERE 구분코드 BETWEEN '000' AND '999' ORDER BY 구분코드"));
    query.open();
    QStringList names;
    for (bool more = query.first(); more; more = query.next())
        names << query.text(QStringLiteral("구분이름"));
    return names;
}

QStringList itemsOf(Session& session, const QString& category)
{
    Query query(session);
    query.add(QStringLiteral("SELECT 상세이름 FROM T_코드상세"));
    // The group is found by name; when several groups share the name, the one with the lowest code
    // is used, and an unknown name gives no items.
    query.add(QStringLiteral("WHERE 구분코드 = (SELECT 구분코드 FROM T_코드구분 WHERE 구분이름 = :구분이름 ORDER BY 구분코드 LIMIT 1)"));
    query.add(QStringLiteral("ORDER BY 상세코드"));
    query.setText(QStringLiteral("구분이름"), category);
    query.open();
    QStringList names;
    for (bool more = query.first(); more; more = query.next())
        names << query.text(QStringLiteral("상세이름"));
    return names;
}

bool isComplete(const Entry& entry)
{
    return !entry.category.trimmed().isEmpty() && !entry.item.trimmed().isEmpty() && !FieldText::isBlankNumber(entry.amount);
}

QString entryRefusal(const Entry& entry)
{
    // A reserved category is refused before the amount is looked at.
    switch (kindOf(entry.category)) {
    case LineKind::Fee:
        return QStringLiteral("주항목 \"수련비\"는 수련비 납부 화면에서 입력하세요.\r\r수련비 납부와 함께 금전출납에 기록됩니다.");
    case LineKind::Vendor:
        return QStringLiteral("주항목 \"거래처출납관리\"는 거래 내역 화면에서 입력하세요.\r\r거래 내역의 합계가 금전출납에 기록됩니다.");
    case LineKind::Ordinary:
        break;
    }
    // For an ordinary line, the amount check decides; empty means storable.
    return FieldText::moneyRefusal(entry.amount);
}

int add(Session& session, const QDate& day, const Entry& entry)
{
    // Validation happens before the transaction opens, so a refused entry touches nothing.
    requireStorable(entry);
    ::Transaction transaction(session);
    // The number is taken inside the transaction from FeePayments, which fee lines also use for
    // their day.
    const int number = FeePayments::nextCashLineNumber(session, day);
    Query insert(session);
    insert.add(QStringLiteral("INSERT INTO T_금전출납 (일자, 순번, 대항목, 소항목, 입금액, 출금액, 적요)"));
    insert.add(QStringLiteral("VALUES (:일자, :순번, :대항목, :소항목, :입금액, :출금액, :적요)"));
    insert.setDate(QStringLiteral("일자"), day).setInt(QStringLiteral("순번"), number);
    bindEntry(insert, entry);
    insert.exec();
    transaction.commit();
    return number;
}

void change(Session& session, const QDate& day, int number, const Entry& entry)
{
    requireStorable(entry);
    ::Transaction transaction(session);
    // A typed reserved category is already refused above; this check covers an existing fee or
    // vendor line being overwritten.
    if (storedKind(session, day, number) != LineKind::Ordinary)
        throw UserError(QStringLiteral("수련비와 거래처 자료는 이 화면에서 고칠 수 없습니다."));
    Query update(session);
    update.add(QStringLiteral("UPDATE T_금전출납 SET 대항목 = :대항목, 소항목 = :소항목, 입금액 = :입금액, 출금액 = :출금액, 적요 = :적요"));
    update.add(QStringLiteral("WHERE 일자 = :일자 AND 순번 = :순번"));
    update.setDate(QStringLiteral("일자"), day).setInt(QStringLiteral("순번"), number);
    bindEntry(update, entry);
    update.exec();
    transaction.commit();
}

QString deletionQuestion(LineKind kind)
{
    switch (kind) {
    case LineKind::Vendor:
        return QStringLiteral("삭제하시겠습니까?\r\r거래 내역의 내용도 모두 지워집니다.!");
    case LineKind::Fee:
        return QStringLiteral("삭제하시겠습니까?\r\r수련비납부의 내용도 지워집니다.!");
    case LineKind::Ordinary:
        break;
    }
    return QStringLiteral("삭제하시겠습니까?");
}

void remove(Session& session, const QDate& day, int number)
{
    // The stored category decides the branch; a missing line throws UserError from storedKind.
    switch (storedKind(session, day, number)) {
    case LineKind::Vendor:
        deleteVendorLine(session, day, number);
        break;
    case LineKind::Fee:
    case LineKind::Ordinary:
        // An ordinary line has no link, so this deletes the line alone.
        FeePayments::removeCashLine(session, DateText::fromDate(day), number);
        break;
    }
}

Member memberOf(Session& session, const QString& feeLink)
{
    Member member;
    // The member number is the first nine characters of the fee link.
    member.number = feeLink.left(9);
    Query query(session);
    query.add(QStringLiteral("SELECT m.회원명, m.성별, m.생년월일, m.전화번호, m.수련비, d.부명, g.급품명"));
    query.add(QStringLiteral("FROM T_회원 m LEFT JOIN T_부별코드 d ON d.부별코드 = m.부별코드"));
    query.add(QStringLiteral("LEFT JOIN T_급품코드 g ON g.급품코드 = m.급품코드"));
    query.add(QStringLiteral("WHERE m.회원번호 = :회원번호"));
    query.setText(QStringLiteral("회원번호"), member.number);
    query.open();
    // An unknown member keeps only the number, and their payments are still read.
    if (query.first()) {
        member.name = query.text(QStringLiteral("회원명"));
        member.sex = query.text(QStringLiteral("성별"));
        member.birthday = DateText::display(query.value(QStringLiteral("생년월일")));
        member.phone = query.text(QStringLiteral("전화번호"));
        member.fee = query.integer(QStringLiteral("수련비"));
        member.division = query.text(QStringLiteral("부명"));
        member.grade = query.text(QStringLiteral("급품명"));
    }
    // Payments run newest fee month first.
    Query payments(session, QStringLiteral("SELECT 년월분, 납부일자, 납부액 FROM T_수련비납부 WHERE 회원번호 = :회원번호 ORDER BY 년월분 DESC"));
    payments.setText(QStringLiteral("회원번호"), member.number);
    payments.open();
    for (bool more = payments.first(); more; more = payments.next())
        member.payments.append({payments.text(QStringLiteral("년월분")), DateText::display(payments.value(QStringLiteral("납부일자"))),
                                payments.integer(QStringLiteral("납부액"))});
    return member;
}

QList<Transaction> transactionsOf(Session& session, const QDate& day, int lineNumber)
{
    Query query(session);
    query.add(QStringLiteral("SELECT 순번, 품목, 규격, 수량, 단가, 공급가액, 세액, 적요 FROM T_거래"));
    query.add(QStringLiteral("WHERE 일자 = :일자 AND 금전출납순번 = :금전출납순번 ORDER BY 순번"));
    query.setDate(QStringLiteral("일자"), day).setInt(QStringLiteral("금전출납순번"), lineNumber);
    query.open();
    QList<Transaction> list;
    for (bool more = query.first(); more; more = query.next())
        list.append({int(query.integer(QStringLiteral("순번"))), query.text(QStringLiteral("품목")),
                     query.text(QStringLiteral("규격")), query.text(QStringLiteral("적요")),
                     query.integer(QStringLiteral("수량")), query.integer(QStringLiteral("단가")),
                     query.integer(QStringLiteral("공급가액")), query.integer(QStringLiteral("세액"))});
    return list;
}

// December and January keep the day: both have 31 days.
QDate monthForward(const QDate& day)
{
    // December steps to January of the next year with the day kept.
    if (day.month() == 12)
        return QDate(day.year() + 1, 1, day.day());
    return moved(day, day.year(), day.month() + 1);
}

QDate monthBack(const QDate& day)
{
    // January steps back to December of the previous year with the day kept.
    if (day.month() == 1)
        return QDate(day.year() - 1, 12, day.day());
    return moved(day, day.year(), day.month() - 1);
}

}
