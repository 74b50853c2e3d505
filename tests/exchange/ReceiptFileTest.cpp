/*
 * Checks ReceiptFile::write, which turns payment rows into a header line plus one receipt for each
 * row that has an email and a nonzero amount, compared byte for byte with the file the fixture's
 * helpers build.
 */
#include "exchange/ReceiptFile.h"
#include "NoticeFixture.h"

namespace {

class ReceiptFileTest : public NoticeFixture {};

// Rows without e-mail or with the amount "0" are passed over; labels are
// "*." on a receipt.
TEST_F(ReceiptFileTest, WritesTickedRowsWithEmailAndAnAmount)
{
    // Row fields are name, payment date, amount text, month as yyyyMM, email and phone; the name
    // with & comes out as &amp;, 200904 as 2009-04, and the empty phone of the last row adds
    // nothing after its body.
    const QList<ReceiptFile::Row> rows{
        {QStringLiteral("박&민"), QStringLiteral("2009-04-10"), QStringLiteral("130,000"), QStringLiteral("200904"),
         QStringLiteral("park@x.kr"), QStringLiteral("010-5555-6666")},
        {QStringLiteral("없음"), QStringLiteral("2009-04-10"), QStringLiteral("130,000"), QStringLiteral("200904"), QString(),
         QStringLiteral("010")},
        {QStringLiteral("면제"), QStringLiteral("2009-04-10"), QStringLiteral("0"), QStringLiteral("200904"),
         QStringLiteral("zero@x.kr"), QStringLiteral("010")},
        {QStringLiteral("정하나"), QStringLiteral("2009-03-31"), QStringLiteral("90,000"), QStringLiteral("200812"),
         QStringLiteral("jung@x.kr"), QString()},
    };
    // Thirty-five dashes closed by ☆ frame the receipt sentence above and below.
    const QString rule = QString(35, QLatin1Char('-')) + QStringLiteral("☆");
    const auto body = [&](const QString& date, const QString& amount, const QString& month) {
        return QStringLiteral("<font color=\"#C0230D\">*.납부일 : ") + date + QStringLiteral("☆*.납부액 : <font color=\"blue\">")
               + amount + QStringLiteral("</font> 원☆*.납부월 : ") + month + QStringLiteral("☆</font>") + rule
               + QStringLiteral("*.위와 같이 수련비를 수납하였습니다.☆") + rule;
    };
    // Only the first and fourth rows are written: the second has no email and the third has the
    // amount "0".
    EXPECT_EQ(bytesOf(ReceiptFile::write(data.session(), rows)),
              fileOf({QStringLiteral("납부영수증☆"),
                      head(QStringLiteral("park@x.kr"), QStringLiteral("박&amp;민"), QStringLiteral("*."))
                          + body(QStringLiteral("2009-04-10"), QStringLiteral("130,000"), QStringLiteral("2009-04"))
                          + QStringLiteral("010-5555-6666"),
                      head(QStringLiteral("jung@x.kr"), QStringLiteral("정하나"), QStringLiteral("*."))
                          + body(QStringLiteral("2009-03-31"), QStringLiteral("90,000"), QStringLiteral("2008-12"))}));
}

TEST_F(ReceiptFileTest, NobodyWithAnEmailWritesTheHeaderAlone)
{
    // An email of one blank counts as none, so the file is its header alone.
    const QList<ReceiptFile::Row> rows{{QStringLiteral("없음"), QStringLiteral("2009-04-10"), QStringLiteral("130,000"),
                                        QStringLiteral("200904"), QStringLiteral(" "), QStringLiteral("010")}};
    EXPECT_EQ(bytesOf(ReceiptFile::write(data.session(), rows)), fileOf({QStringLiteral("납부영수증☆")}));
}

}
