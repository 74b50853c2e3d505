#pragma once
#include <QList>
#include <QString>

class Session;

// The receipt ("납부영수증"): for each ticked receipt row with an e-mail
// address and an amount other than "0", the payment date, amount and month.
namespace ReceiptFile {

struct Row {
    QString name;
    QString paymentDate;   // "YYYY-MM-DD"
    QString amount;        // as the list shows it ("130,000")
    QString feeMonth;      // "yyyymm"
    QString email;
    QString mobile;
};

// Writes the ticked rows (in list order) and returns the path written.
QString write(Session& session, const QList<Row>& ticked);

}
