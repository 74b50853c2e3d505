#pragma once
#include "common/SqlCondition.h"
#include "common/UserError.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Session;

// The payment register: months proposed for payment, confirmed, looked up,
// corrected and deleted. Every write goes through FeePayments, one
// transaction per payment, so a failed row never takes a saved one with it.
namespace FeeRegister {

struct Filter {
    QString name;             // typed prefix of the member name
    SqlCondition division;    // on the column m.부별코드
    QDate from;
    QDate to;
};

enum class Marker { Proposed, Saved, Failed, None };

struct Row {
    QString memberNumber;
    QString memberName;
    QString division;
    QString paymentDay;       // the member's day of the month, for information
    QDate paidOn;
    QString bank;
    std::optional<qint64> amount;   // empty for a member without a fee
    QString feeMonth;               // "yyyymm", editable
    QString remark;
    bool ticked = false;
    Marker marker = Marker::None;
    // As stored: the key and values a correction compares with. Empty
    // storedMonth marks a row that is not in the file.
    QString storedMonth;
    qint64 storedAmount = 0;
    QString storedRemark;

    bool isStored() const { return !storedMonth.isEmpty(); }
    bool isChanged() const;
};

enum class Field { Amount, FeeMonth };

// A confirmation stopped before anything was written; `row` and `field`
// say where the user must look.
class RowRefused : public UserError {
public:
    RowRefused(const QString& message, const QString& caption, int row, Field field)
        : UserError(message), caption(caption), row(row), field(field) {}
    QString caption;
    int row;
    Field field;
};

inline const QString kYearsDiffer = QStringLiteral("납부기간의 연도를 통일하세요.");
inline const QString kReversed = QStringLiteral("납부 기간의 시작일이 종료일보다 늦습니다.");
inline const QString kSaveFailed = QStringLiteral("저장 에러 입니다.");
inline const QString kDeleteFailed = QStringLiteral("삭제 에러 입니다.");
inline const QString kDeleteQuestion =
    QStringLiteral("삭제하시겠습니까?\r\r수련비와 금전출납의 해당 데이터가 모두 지워집니다.!");

// Every unpaid month of the period after each active member's joining month,
// at the member's own fee, dated the to-date and unticked. Throws UserError
// (kYearsDiffer, kReversed) for a period it cannot propose.
QList<Row> propose(Session& session, const Filter& filter);
// The payments made within the period, ticked.
QList<Row> lookUp(Session& session, const Filter& filter);

// After a confirmation or a correction: the names of the rows that failed,
// each row's marker telling what became of it.
struct Outcome {
    QStringList failed;
    QString message() const;   // empty when nothing failed
};

// Saves the ticked proposed rows. Every ticked row is checked first (amount,
// fee month, closed month): one refusal throws RowRefused and nothing is
// written. Then each row is saved on its own.
Outcome confirmEntry(Session& session, QList<Row>& rows);
// Writes the ticked stored rows whose amount, fee month or remark changed.
Outcome confirmCorrection(Session& session, QList<Row>& rows);

// Empty when the row may be deleted; otherwise the refusal (caption "오류").
QString deletionRefusal(Session& session, const Row& row);
// Deletes the stored payment of the row with its cash line; nothing for a
// proposed row. Throws UserError or DbError.
void remove(Session& session, const Row& row);

// The names of the members not left (resting ones included), in name
// order: the name selectors' lists, their number the screen's "총 원".
QStringList memberNames(Session& session);

}
