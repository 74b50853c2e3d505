#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

class Session;

// The payment notice ("납부통지서"): for each ticked row of the unpaid-fees
// list with an e-mail address, a letter naming the due date, the status of
// every examined month, last year's arrears and the amount due.
namespace PaymentNoticeFile {

struct Row {
    QString memberNumber;
    QString name;
    QString joined;        // 입관일 as stored, "YYYY-MM-DD"
    QVariant payDay;       // T_회원.납부일자 (day of month), NULL writes nothing before "일"
    QVariant monthlyFee;   // T_회원.수련비; NULL counts 0
    QString email;
    QString mobile;
};

struct Settings {
    QDate current;          // "현재 일자": the year and month the notice is about
    QDate issued;           // "발행날짜"
    int daysUntilPayment = 3;
};

// Writes the ticked rows (in list order) and returns the path written.
QString write(Session& session, const QList<Row>& ticked, const Settings& settings);

}
