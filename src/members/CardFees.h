#pragma once
#include <QDate>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class CachedTable;
class Session;

// The personal card's fee tab: the member's payments of one year, latest fee
// month first. Rows are written only through FeePayments, so every payment
// goes with its cash line; a stored row changes only its remark, and a
// deletion is written at once, leaving the edit's other pending rows pending.
namespace CardFees {

std::unique_ptr<CachedTable> table(Session& session);
void read(Session& session, CachedTable& rows, const QString& memberNumber, int year);

// A new row: this month's fee, paid today, at the member's monthly fee (0
// when he has none).
void fillNewRow(CachedTable& rows, int row, const QString& memberNumber, std::optional<qint64> monthlyFee, const QDate& today);

// What "확     인" must refuse before anything is written: a new row whose
// fee month is not a month or is paid already (in the rows or stored
// outside them), a new or changed row whose amount no money column holds,
// a new or changed row dated in a closed month.
struct Refusal {
    int row = -1;
    QString column;    // the field to show
    QString message;
    QString caption;
    bool refused() const { return row >= 0; }
};
Refusal check(Session& session, const CachedTable& rows, const QString& memberNumber);

// Why the row may not be deleted ("" when it may; a row never saved may
// always go). Shown with ClosedMonth::kRefusalCaption.
QString deletionRefusal(Session& session, const CachedTable& rows, int row);
inline const QString kDeleteQuestion =
    QStringLiteral("삭제하시겠습니까?\r\r수련비와 금전출납의 해당 데이터가 모두 지워집니다.!");
inline const QString kDeleteFailed = QStringLiteral("삭제 에러 입니다.");
// Deletes the row now: a stored payment with its cash line in its own
// transaction, then the year is read again with the edit's pending rows put
// back; a row never saved only leaves the working copy. On failure nothing
// changes, in the file or in the rows.
void removeAtOnce(Session& session, CachedTable& rows, int row, const QString& memberNumber, int year);

// "V" under each month of the year that holds exactly one payment.
struct Summary {
    QString heading;                  // "2009 년"
    std::array<bool, 12> paid = {};
};
Summary summary(Session& session, const QString& memberNumber, int year);

}
