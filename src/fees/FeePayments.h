#pragma once
#include <QDate>
#include <QString>

#include <optional>

class Session;

// A monthly fee payment and its line in the cash book are one fact: they are
// written, corrected and deleted together, in one transaction. The cash line
// carries the link member number + "-" + the payment's running number in
// four digits; the running number is chosen so that no two cash lines of one
// day carry the same link, and a payment is always addressed by its key
// (member number, fee month).
//
// No payment is written, changed or deleted in a closed month: each save
// reads the closed month stored in the file inside its own transaction, so a
// month closed meanwhile by another copy of the program is honoured. A
// refusal throws ClosedMonth::Refused; other refusals throw UserError.
namespace FeePayments {

struct Payment {
    QString memberNumber;
    QString memberName;     // written as the cash line's item
    QString feeMonth;       // "yyyymm"
    QDate paidOn;
    qint64 amount = 0;      // 0: waived or settled, no cash line
    QString remark;
};

struct Stored {
    QString memberNumber;
    QString feeMonth;
    int sequence = 0;       // the running number within the fee month
    QDate paidOn;
    qint64 amount = 0;
    QString remark;
};

QString link(const QString& memberNumber, int sequence);   // "200903001-0003"

// Saves a new payment (and its cash line when it carries money); returns its
// running number within the fee month.
int add(Session& session, const Payment& payment);
// The same inside the caller's open transaction, without one of its own: a
// caller's savepoint can then undo the payment alone.
int addWithinSave(Session& session, const Payment& payment);
// Rewrites the payment keyed by (member, fee month) with the new date,
// amount and remark. Its cash line is updated where it stands (same day and
// line number) while the day stays; a waived payment given money gains a
// line, one corrected to 0 loses it.
void correct(Session& session, const Payment& payment);
// Deletes the payment and its cash line.
void remove(Session& session, const QString& memberNumber, const QString& feeMonth);
// Deletes a cash-book line; a fee line takes its payment with it.
void removeCashLine(Session& session, const QString& day, int daySequence);

std::optional<Stored> find(Session& session, const QString& memberNumber, const QString& feeMonth);
// The line number the next cash-book line of the day gets.
int nextCashLineNumber(Session& session, const QDate& day);

}
