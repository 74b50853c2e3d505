/*
 * Writes the payment-notice file. write keeps the ticked rows that have an e-mail address, reads
 * the dojang values and the payments of those members in at most two queries, then builds one
 * letter per row in list order and hands each one to a NoticeFile as soon as it is made. Phrases
 * holds the text every letter shares and formats each amount only once, so a letter adds just its
 * own name, dates and amounts. NoticeMonths::account turns a member's ledger into the month
 * statuses, last year's arrears and the amount due, and addStatus writes them.
 */
#include "exchange/PaymentNoticeFile.h"

#include "common/DateText.h"
#include "common/JsonList.h"
#include "common/MonthKey.h"
#include "common/NumberFormat.h"
#include "datastore/Query.h"
#include "exchange/NoticeFile.h"
#include "fees/NoticeMonths.h"

#include <QHash>

namespace PaymentNoticeFile {
namespace {

// The query returns every member's payments in the months from `from` to `to`. Rows of members
// missing from `paid` are dropped here, so each recipient must be inserted into `paid` before the
// first reading. Columns are read in the order the SELECT in paymentsOf lists them: member, month,
// payment date, amount.
void readPayments(Query& query, QHash<QString, NoticeMonths::Ledger>& paid, const QString& from, const QString& to)
{
    query.setText(QStringLiteral("from"), from).setText(QStringLiteral("to"), to);
    query.setForwardOnly(true);
    query.open();
    // Tens of thousands of rows: read by position, not by name.
    for (bool more = query.first(); more; more = query.next()) {
        const auto member = paid.find(query.value(0).toString());
        if (member != paid.end())
            member->add(query.value(1).toString(), {DateText::toDate(query.value(2).toString()), query.value(3).toLongLong()});
    }
}

// The payments over the months the letters examine, by member, in at most
// two readings however many members there are: the months every letter
// looks at, and the earlier months of last year only for those who joined
// then (a letter of May looks no further back than January but for them).
QHash<QString, NoticeMonths::Ledger> paymentsOf(Session& session, const QList<Row>& rows, const QDate& current)
{
    // The start of the window for a member who joined on 1 January of the year before last. The
    // first reading begins here for everyone.
    const QString everyonesFrom = NoticeMonths::window(QDate(current.year() - 2, 1, 1), current).first;
    QHash<QString, NoticeMonths::Ledger> paid;
    paid.reserve(rows.size());
    QStringList joinedEarlier;
    for (const Row& row : rows) {
        // Every recipient gets a ledger, even an empty one, so readPayments keeps that member's
        // rows. A member whose own window starts before everyonesFrom (month keys compared as
        // text) also needs the second reading.
        paid.insert(row.memberNumber, {});
        if (NoticeMonths::window(DateText::toDate(row.joined), current).first < everyonesFrom)
            joinedEarlier << row.memberNumber;
    }
    // The column order here is the one readPayments relies on.
    const QString columns = QStringLiteral("SELECT 회원번호, 년월분, 납부일자, 납부액 FROM T_수련비납부 WHERE 년월분 BETWEEN :from AND :to");
    Query all(session, columns);
    readPayments(all, paid, everyonesFrom, MonthKey::fromDate(current));
    if (!joinedEarlier.isEmpty()) {
        // The member numbers go in as one JSON array that SQLite's json_each expands, so the
        // statement keeps a single parameter however many members are listed.
        Query earlier(session, columns + QStringLiteral(" AND 회원번호 IN (SELECT value FROM json_each(:numbers))"));
        earlier.setText(QStringLiteral("numbers"), JsonList::of(joinedEarlier));
        readPayments(earlier, paid, QString::number(current.year() - 1) + QStringLiteral("01"), MonthKey::previous(everyonesFrom));
    }
    return paid;
}

// The indented "*." bullet that starts every status line.
const QString kIndent = QStringLiteral("&nbsp;&nbsp;*.");

// What every letter of a run says alike, each piece with its line ends,
// made once per file rather than once per member: a letter has only the
// name, the dates and the amounts of its own.
struct Phrases {
    // beforeFirstName, afterFirstName and afterSecondName each end with text rather than line. The
    // name or the joining date that follows therefore continues the same logical line.
    QString beforeFirstName;
    QString afterFirstName;     // the due day and the next lines up to the name again
    QString afterSecondName;    // up to the joining date
    QString payDay;
    QString monthLabels[12];    // "1월 : "
    QString lastYearLabel;      // "2008년 미납월 : "
    QString currentFeeLabel;    // "당월회비: 4 월분 / "
    QString dueLabel;
    QString closing;            // the due date, the bank
    // Cache for won, keyed by the raw amount.
    QHash<qint64, QString> amounts;

    Phrases(const Settings& settings, const NoticeDojang& dojang);
    const QString& won(qint64 amount);
};

Phrases::Phrases(const Settings& settings, const NoticeDojang& dojang)
{
    // Example: issued 2003-05-14 with the default 3 days gives "5월17일" in the second paragraph and
    // "2003년 5월 17일" in the closing.
    const QDate due = settings.issued.addDays(settings.daysUntilPayment);
    beforeFirstName = NoticeRecord()
                          .line(QString())
                          .line(QStringLiteral("<font color=\"#585F08\">안녕 하세요. 항상 본 체육관에 많은 관심을 가지고 성원하여 주시는 부모님께 진심으로 감사를"))
                          .line(QStringLiteral("드립니다. 그러한 부모님의 성원에 보답 드리고자 항상 수련생지도에 최선의 노력을 다 하도록 "))
                          .text(QStringLiteral("하겠습니다. 다름이 아니라 "))
                          .str();
    afterFirstName = NoticeRecord()
                         .line(QStringLiteral(" 군(양)의<font color=\"fuchsia\"> 수련비 납부일</font>이 오는<font color=\"blue\">")
                               + QStringLiteral("%1월%2일</font> 임을 알려 드립니다.").arg(due.month()).arg(due.day()))
                         .line(QString())
                         .line(QStringLiteral("납부내역은 아래와 같습니다. 궁금하신 점이 있으시면 체육관으로 연락해 주시면 자세히 안내"))
                         .text(QStringLiteral("해 드리도록 하겠습니다. 아울러 "))
                         .str();
    afterSecondName = NoticeRecord()
                          .line(QStringLiteral(" 군(양)의 체육관에서의 생활에 관한 모든 자료는 홈페"))
                          .line(QStringLiteral("이지에서 열람하시거나 연락을 주시면 바로 자료를 보내(e-mail로) 드리도록 하겠습니다.</font>"))
                          .line(QString())
                          .line(QStringLiteral("<font color=\"#DE200F\">※.수련비 납부현황"))
                          .text(kIndent + QStringLiteral("입관일자 : "))
                          .str();
    payDay = kIndent + QStringLiteral("납부일자 : ");
    for (int m = 1; m <= 12; ++m)
        monthLabels[m - 1] = kIndent + QString::number(m) + QStringLiteral("월 : ");
    // The year before the notice's: for a notice about 2009-04 this gives "2008년 미납월 : ", and
    // currentFeeLabel gives "당월회비: 4 월분 / ".
    lastYearLabel = kIndent + QString::number(settings.current.year() - 1) + QStringLiteral("년 미납월 : ");
    currentFeeLabel = kIndent + QStringLiteral("당월회비: ") + QString::number(settings.current.month()) + QStringLiteral(" 월분 / ");
    dueLabel = kIndent + QStringLiteral("납부금액 : ");
    closing = NoticeRecord()
                  .line(QStringLiteral("<font color=\"fuchsia\">※.위의 수련비를&nbsp;<font color=\"blue\">")
                        + NoticeText::longDate(due.year(), due.month(), due.day())
                        + QStringLiteral("</font>&nbsp;까지 납부하여 주시기 바랍니다.</font>"))
                  .line(QString())
                  .line(QStringLiteral("<font color=\"green\">※.납부은행 : ") + dojang.bank + QStringLiteral("</font>"))
                  .str();
}

// Amounts repeat across a run (a few fees and their multiples): each is
// formatted once.
const QString& Phrases::won(qint64 amount)
{
    // Each amount is formatted with ",##0" and " 원" the first time it is asked for. The returned
    // reference points into `amounts`, so every caller appends it before asking for another
    // amount.
    auto found = amounts.find(amount);
    if (found == amounts.end())
        found = amounts.insert(amount, NumberFormat::format(double(amount), QStringLiteral(",##0")) + QStringLiteral(" 원"));
    return *found;
}

void addStatus(NoticeRecord& record, const Row& row, const NoticeMonths::Account& account, qint64 fee, Phrases& phrases)
{
    // This ends the line that afterSecondName left open at "입관일자 : ".
    record.line(NoticeText::value(row.joined));
    record.text(phrases.payDay);
    // A NULL pay day writes the label followed directly by "일".
    if (!row.payDay.isNull())
        record.text(NoticeText::value(row.payDay.toString()));
    record.line(QStringLiteral("일"));
    // Only months whose status text is not empty get a line; monthLabels is indexed from 0, hence
    // m - 1.
    for (int m = 1; m <= 12; ++m)
        if (!account.status[m - 1].isEmpty())
            record.text(phrases.monthLabels[m - 1]).line(account.status[m - 1]);
    // The arrears line appears only when last year's unpaid total is above zero.
    if (account.lastYearTotal > 0)
        record.text(phrases.lastYearLabel)
            .text(account.lastYearLabels())
            .text(QStringLiteral(" / "))
            .line(phrases.won(account.lastYearTotal));
    // The current fee line is always written, showing 0 원 when the member's fee is NULL.
    record.text(phrases.currentFeeLabel).line(phrases.won(fee));
    // "</font>" closes the red font opened in afterSecondName, and a blank line separates the
    // status block from the closing.
    record.text(phrases.dueLabel).text(phrases.won(account.due())).line(QStringLiteral("</font>")).line(QString());
}

NoticeRecord record(const Row& row, const NoticeMonths::Ledger& paid, const Settings& settings, const NoticeDojang& dojang,
                    Phrases& phrases)
{
    const qint64 fee = row.monthlyFee.isNull() ? 0 : row.monthlyFee.toLongLong();
    // Escaped once and written twice into the body. LetterHead::add receives the raw name.
    const QString name = NoticeText::value(row.name);
    NoticeRecord out;
    LetterHead::add(out, row.email, dojang, row.name);
    out.text(phrases.beforeFirstName).text(name).text(phrases.afterFirstName).text(name).text(phrases.afterSecondName);
    const NoticeMonths::Account account = NoticeMonths::account(DateText::toDate(row.joined), fee, paid, settings.current);
    addStatus(out, row, account, fee, phrases);
    // The mobile number ends the record without a "☆".
    out.text(phrases.closing).text(NoticeText::value(row.mobile));
    return out;
}

}

QString write(Session& session, const QList<Row>& ticked, const Settings& settings)
{
    // Rows without an e-mail address are dropped before anything is read, so their payments are
    // never queried.
    QList<Row> recipients;
    for (const Row& row : ticked)
        if (LetterHead::hasEmail(row.email))
            recipients << row;
    const NoticeDojang dojang = NoticeDojang::read(session);
    const QHash<QString, NoticeMonths::Ledger> paid = paymentsOf(session, recipients, settings.current);
    Phrases phrases(settings, dojang);
    NoticeFile file(NoticeKind::PaymentNotice);
    for (const Row& row : recipients)
        file.add(record(row, paid.value(row.memberNumber), settings, dojang, phrases));
    return file.write();
}

}
