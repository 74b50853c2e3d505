#pragma once
#include "fees/UnpaidStatus.h"

#include <QDate>
#include <QList>
#include <QString>

class Session;

// Printed payment notices of the ticked members of the unpaid list, in seven
// variants, each with a full form ("형식출력") and a data-only form for
// pre-printed paper ("Forms출력").
namespace PaymentNotices {

enum class Variant { Measurements, Correspondence, Guidance, Notice, Unpaid, Concentration, Receipt };
enum class Letter { PersonalAll, Everyone, PersonalEach };   // 개인전체공지, 전체공지, 개인개별공지

struct VariantInfo {
    Variant variant;
    QString name;           // as the screen offers it: "측정표" …
    QString formTemplate;   // "fee11.rpt"
    QString dataTemplate;   // "fee12.rpt"
    QString title;          // the preview window's title
};
const QList<VariantInfo>& variants();
const VariantInfo& info(Variant variant);

struct Settings {
    QDate reference;          // the page's "현재 일자"
    QDate issueDate;          // "발행날짜"
    int daysUntilDue = 3;     // the due date is the issue date plus these days
    Variant variant = Variant::Measurements;
    Letter letter = Letter::PersonalAll;
    QString letterText;       // the correspondence box
    QDate today;              // month of the notice numbers

    QDate dueDate() const { return issueDate.addDays(daysUntilDue); }
};

// Rebuilds T_Temp with the ticked numbers and Print with one row per
// ticked member (in list order) and the end row, in one transaction:
// a failure leaves both as they were and takes no notice number.
void fillPrint(Session& session, const QList<UnpaidStatus::Row>& ticked, const Settings& settings);

// Notices share a page three by three in the "통지서" and "영수증" variants.
int seqno(Variant variant, int memberIndex);
// The correspondence lines: 16, each at most 110 characters; missing ones empty (NULL).
QStringList letterLines(const QString& text);
// This month's payment day and next month's: "3월25일 ~ 4월25일"; empty without a day.
QString paymentDays(const QString& paymentDay, const QDate& reference);

}
