#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Session;

// The day's lines of the cash book. Three kinds share the table, told apart
// by their category: fee lines (written with their payment by FeePayments),
// vendor lines (carrying the total of a day's transactions with a vendor)
// and ordinary lines typed under an income or expense category. Only
// ordinary lines are typed, changed and deleted alone; the other two are
// deleted with what hangs on them, in one transaction. The cash book writes
// into closed months too: a closing freezes its totals, not its lines.
namespace CashBook {

inline const QString kFeeCategory = QStringLiteral("수련비");
inline const QString kVendorCategory = QStringLiteral("거래처출납관리");

enum class LineKind { Fee, Vendor, Ordinary };
LineKind kindOf(const QString& category);

struct Line {
    int number = 0;
    QString category;        // 대항목
    QString item;            // 소항목
    qint64 income = 0;       // NULL counts as 0
    qint64 expense = 0;
    QString remark;
    QString feeLink;         // 수련비순번, empty on other lines
    LineKind kind() const { return kindOf(category); }
    bool isIncome() const { return income > 0; }
};

struct Totals {
    qint64 income = 0;
    qint64 expense = 0;
    qint64 balance() const { return income - expense; }
};

// An ordinary line as typed.
struct Entry {
    QString category;
    QString item;
    bool income = false;
    QString amount;          // as typed; a whole number of won
    QString remark;
};

QList<Line> dayLines(Session& session, const QDate& day);   // by line number
Totals dayTotals(Session& session, const QDate& day);
QStringList categories(Session& session);                    // groups "000" to "999", in code order
QStringList itemsOf(Session& session, const QString& category);

// A category, item or amount left empty: the confirmation does nothing.
bool isComplete(const Entry& entry);
// The refusal of an entry that is complete but cannot be stored: a
// reserved category (a fee or vendor line must come with its payment or
// transactions) or an amount that is not a whole number. Empty: storable.
QString entryRefusal(const Entry& entry);

// Both throw UserError with entryRefusal's text; add returns the new line's number.
int add(Session& session, const QDate& day, const Entry& entry);
void change(Session& session, const QDate& day, int number, const Entry& entry);

// The question asked before a line of this kind is deleted.
QString deletionQuestion(LineKind kind);
inline const QString kNothingToDelete = QStringLiteral("확인 : 지울수 없는 줄 입니다. ");
inline const QString kDeletionFailed = QStringLiteral("삭제 에러 입니다.");
// Deletes the line with what hangs on it: a fee line its payment (whatever
// the month), a vendor line its transactions.
void remove(Session& session, const QDate& day, int number);

// The paying member of a fee line, for the member panel.
struct FeePayment {
    QString feeMonth;        // "yyyymm"
    QString paidOn;          // "YYYY-MM-DD"
    qint64 amount = 0;
};
struct Member {
    QString number, name, sex, division, grade, birthday, phone;
    qint64 fee = 0;
    QList<FeePayment> payments;   // newest fee month first
};
Member memberOf(Session& session, const QString& feeLink);

// The transactions hanging on a vendor line.
struct Transaction {
    int number = 0;
    QString article, size, remark;
    qint64 quantity = 0, unitPrice = 0, supplyValue = 0, tax = 0;
};
QList<Transaction> transactionsOf(Session& session, const QDate& day, int lineNumber);

// The calendar's month buttons: the day never becomes invalid, and a month
// longer than the one moved to lands on that month's last day.
QDate monthForward(const QDate& day);
QDate monthBack(const QDate& day);

}
