/*
 * Writes the receipt file: one record per ticked row with an e-mail address and an amount other
 * than "0", in list order. Each record is a StarDot letter head followed by the payment lines.
 */
#include "exchange/ReceiptFile.h"

#include "exchange/NoticeFile.h"

namespace ReceiptFile {
namespace {

NoticeRecord record(const Row& row, const NoticeDojang& dojang)
{
    const QString rule = LetterHead::kRule35;
    NoticeRecord out;
    LetterHead::add(out, row.email, dojang, row.name, LetterHead::Labels::StarDot);
    out.line(QStringLiteral("<font color=\"#C0230D\">*.납부일 : ") + NoticeText::value(row.paymentDate))
        .line(QStringLiteral("*.납부액 : <font color=\"blue\">") + NoticeText::value(row.amount) + QStringLiteral("</font> 원"))
        .line(QStringLiteral("*.납부월 : ") + NoticeText::value(row.feeMonth.left(4)) + QLatin1Char('-')
              + NoticeText::value(row.feeMonth.mid(4, 2)))
        .text(QStringLiteral("</font>"))
        .line(rule)
        .line(QStringLiteral("*.위와 같이 수련비를 수납하였습니다."))
        .line(rule)
        .text(NoticeText::value(row.mobile));
    return out;
}

}

QString write(Session& session, const QList<Row>& ticked)
{
    const NoticeDojang dojang = NoticeDojang::read(session);
    NoticeFile file(NoticeKind::Receipt);
    for (const Row& row : ticked)
        if (LetterHead::hasEmail(row.email) && row.amount.trimmed() != QLatin1String("0"))
            file.add(record(row, dojang));
    return file.write();
}

}
