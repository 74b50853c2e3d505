/*
 * Looks up fee payments of members who have not left or paused, within a date range, name prefix
 * and division. It then turns the rows the user ticked into receipts. fillPrint writes one
 * print-table row per ticked receipt, taking a document number for each. writeFile passes the same
 * ticked rows to ReceiptFile. Rows whose ticked flag is unset are skipped by both.
 */
#include "fees/FeeReceipts.h"

#include "common/DateText.h"
#include "datastore/PrintTable.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "exchange/ReceiptFile.h"
#include "fees/DocumentCounter.h"
#include "fees/NoticeMonths.h"
#include "common/NumberFormat.h"

#include <QStringList>

namespace FeeReceipts {
namespace {

// The order of these columns must match the order of the values that fillPrint writes for each
// receipt.
const QStringList kPrintColumns{QStringLiteral("seqno"), QStringLiteral("회원명"), QStringLiteral("발부일자"),
                                QStringLiteral("관장명"), QStringLiteral("가정통신1"), QStringLiteral("가정통신2"),
                                QStringLiteral("f01"), QStringLiteral("f02"), QStringLiteral("f03"),
                                QStringLiteral("f04"), QStringLiteral("association")};

QString ownerName(Session& session)
{
    // Only the first dojang-info row is used for the owner's name.
    Query query(session, QStringLiteral("SELECT 관장명 FROM T_도장정보 LIMIT 1"));
    return query.scalar().toString();
}

QString footerLine(const QString& footer, int index)
{
    // Lines are split at '\n' and any '\r' is dropped, so "A\r\nB" gives "A" for index 0 and "B"
    // for index 1. A missing line gives empty text, and every line is cut to kFooterWidth.
    const QStringList lines = footer.split(QLatin1Char('\n'));
    if (index >= lines.size())
        return {};
    QString line = lines[index];
    line.remove(QLatin1Char('\r'));
    return line.left(kFooterWidth);
}

// The fee month's number without a leading zero, then a blank: "3 ".
QString monthNumber(const QString& feeMonth)
{
    // "202403" gives "3 ".
    return QString::number(feeMonth.mid(4, 2).toInt()) + QLatin1Char(' ');
}

}

QString amountText(qint64 amount)
{
    return NumberFormat::format(double(amount), QStringLiteral(",##0"));
}

QList<Row> lookUp(Session& session, const Filter& filter)
{
    Query query(session);
    query.add(QStringLiteral("SELECT m.회원번호, m.회원명, COALESCE(b.부명, '') AS 부명, m.이메일, m.핸드폰번호,"));
    query.add(QStringLiteral(" p.년월분, p.납부일자, p.납부액, p.비고"));
    query.add(QStringLiteral("FROM T_수련비납부 p JOIN T_회원 m ON m.회원번호 = p.회원번호"));
    query.add(QStringLiteral(" LEFT JOIN T_부별코드 b ON b.부별코드 = m.부별코드"));
    // The name is matched as a LIKE prefix with an escape clause, so wildcard characters typed by
    // the user are treated as literal text.
    query.add(QStringLiteral("WHERE p.납부일자 BETWEEN :fromDate AND :toDate AND m.회원명 LIKE :name")
              + QLatin1String(SqlText::kLikeEscape));
    // Members with a leaving day or a pause day are left out. The division filter adds its own
    // clause here and binds its own values below.
    query.add(QStringLiteral(" AND m.퇴관일 IS NULL AND m.휴관일 IS NULL") + filter.division.andClause());
    query.add(QStringLiteral("ORDER BY m.부별코드, m.회원명, p.년월분"));
    query.setDate(QStringLiteral("fromDate"), filter.from).setDate(QStringLiteral("toDate"), filter.to);
    query.setText(QStringLiteral("name"), SqlText::likePrefix(filter.name.trimmed()));
    query.bind(filter.division);
    query.open();
    QList<Row> rows;
    // Rows come out ordered by division code, then name, then fee month.
    for (bool more = query.first(); more; more = query.next())
        rows << Row{query.text(QStringLiteral("회원번호")),   query.text(QStringLiteral("회원명")),
                    query.text(QStringLiteral("부명")),       query.text(QStringLiteral("년월분")),
                    DateText::toDate(query.text(QStringLiteral("납부일자"))),
                    query.integer(QStringLiteral("납부액")),  query.text(QStringLiteral("비고")),
                    query.text(QStringLiteral("이메일")),     query.text(QStringLiteral("핸드폰번호"))};
    return rows;
}

void fillPrint(Session& session, const QList<Row>& rows, const Issue& issue)
{
    PrintTable::Writer writer(session);
    const QString owner = ownerName(session);
    const QString issued = NoticeMonths::spokenDate(issue.today);
    int index = 0;
    for (const Row& row : rows) {
        if (!row.ticked)
            continue;
        // index counts only ticked rows, so the page is index / kReceiptsPerPage + 1. For example,
        // with four receipts per page, the fifth ticked row lands on page 2.
        const int page = index++ / kReceiptsPerPage + 1;
        // Each printed receipt takes its own document number for the issue day through the same
        // session.
        const QString number = DocumentCounter::take(session, DocumentCounter::Kind::Receipt, issue.today);
        writer.add(kPrintColumns, {page, row.memberName, issued, owner, footerLine(issue.footer, 0),
                                   footerLine(issue.footer, 1), number, monthNumber(row.feeMonth),
                                   amountText(row.amount) + QStringLiteral("원"),
                                   NoticeMonths::joiningDate(row.paidOn), issue.dojangName});
    }
    // The end row is added after all receipts and before the single commit.
    writer.addEndRow();
    writer.commit();
}

QString writeFile(Session& session, const QList<Row>& rows)
{
    QList<ReceiptFile::Row> ticked;
    for (const Row& row : rows)
        if (row.ticked)
            ticked << ReceiptFile::Row{row.memberName, DateText::fromDate(row.paidOn), amountText(row.amount),
                                       row.feeMonth, row.email, row.mobile};
    return ReceiptFile::write(session, ticked);
}

}
