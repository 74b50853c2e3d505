#include "exchange/PaymentNoticeFile.h"

#include "common/DateText.h"
#include "common/MonthKey.h"
#include "common/NumberFormat.h"
#include "datastore/Query.h"
#include "exchange/NoticeFile.h"
#include "fees/NoticeMonths.h"

#include <QHash>
#include <QSet>

namespace PaymentNoticeFile {
namespace {

using PaidMonths = QHash<QString, NoticeMonths::Payment>;   // by "yyyymm"

QString won(qint64 amount)
{
    return NumberFormat::format(double(amount), QStringLiteral(",##0")) + QStringLiteral(" 원");
}

// The payments of last year and this year up to the notice month of the
// members to be written, in one reading however many members there are.
QHash<QString, PaidMonths> paymentsOf(Session& session, const QList<Row>& rows, const QDate& current)
{
    QSet<QString> wanted;
    for (const Row& row : rows)
        wanted.insert(row.memberNumber);
    Query query(session, QStringLiteral("SELECT 회원번호, 년월분, 납부일자, 납부액 FROM T_수련비납부 "
                                        "WHERE 년월분 BETWEEN :from AND :to"));
    query.setText(QStringLiteral("from"), QString::number(current.year() - 1) + QStringLiteral("01"))
        .setText(QStringLiteral("to"), MonthKey::fromDate(current));
    query.setForwardOnly(true);
    query.open();
    QHash<QString, PaidMonths> paid;
    // Tens of thousands of rows: read by position, not by name.
    for (bool more = query.first(); more; more = query.next()) {
        const QString number = query.value(0).toString();
        if (wanted.contains(number))
            paid[number].insert(query.value(1).toString(), {DateText::toDate(query.value(2).toString()), query.value(3).toLongLong()});
    }
    return paid;
}

void addGreeting(NoticeRecord& record, const QString& name, const QDate& due)
{
    record.line(QStringLiteral("<font color=\"#585F08\">안녕 하세요. 항상 본 체육관에 많은 관심을 가지고 성원하여 주시는 부모님께 진심으로 감사를"))
        .line(QStringLiteral("드립니다. 그러한 부모님의 성원에 보답 드리고자 항상 수련생지도에 최선의 노력을 다 하도록 "))
        .line(QStringLiteral("하겠습니다. 다름이 아니라 ") + name
              + QStringLiteral(" 군(양)의<font color=\"fuchsia\"> 수련비 납부일</font>이 오는<font color=\"blue\">")
              + QStringLiteral("%1월%2일</font> 임을 알려 드립니다.").arg(due.month()).arg(due.day()))
        .line(QString())
        .line(QStringLiteral("납부내역은 아래와 같습니다. 궁금하신 점이 있으시면 체육관으로 연락해 주시면 자세히 안내"))
        .line(QStringLiteral("해 드리도록 하겠습니다. 아울러 ") + name + QStringLiteral(" 군(양)의 체육관에서의 생활에 관한 모든 자료는 홈페"))
        .line(QStringLiteral("이지에서 열람하시거나 연락을 주시면 바로 자료를 보내(e-mail로) 드리도록 하겠습니다.</font>"))
        .line(QString());
}

void addStatus(NoticeRecord& record, const Row& row, const NoticeMonths::Account& account, const QDate& current, qint64 fee)
{
    const QString indent = QStringLiteral("&nbsp;&nbsp;*.");
    const QString payDay = row.payDay.isNull() ? QString() : row.payDay.toString();
    record.line(QStringLiteral("<font color=\"#DE200F\">※.수련비 납부현황"))
        .line(indent + QStringLiteral("입관일자 : ") + NoticeText::value(row.joined))
        .line(indent + QStringLiteral("납부일자 : ") + NoticeText::value(payDay) + QStringLiteral("일"));
    for (int m = 1; m <= 12; ++m)
        if (!account.status[m - 1].isEmpty())
            record.line(indent + QString::number(m) + QStringLiteral("월 : ") + account.status[m - 1]);
    if (account.lastYearTotal > 0)
        record.line(indent + QString::number(current.year() - 1) + QStringLiteral("년 미납월 : ")
                    + account.lastYearLabels() + QStringLiteral(" / ") + won(account.lastYearTotal));
    record.line(indent + QStringLiteral("당월회비: ") + QString::number(current.month()) + QStringLiteral(" 월분 / ") + won(fee));
    record.line(indent + QStringLiteral("납부금액 : ") + won(account.due()) + QStringLiteral("</font>")).line(QString());
}

NoticeRecord record(const Row& row, const PaidMonths& paid, const Settings& settings, const NoticeDojang& dojang)
{
    const qint64 fee = row.monthlyFee.isNull() ? 0 : row.monthlyFee.toLongLong();
    const QDate due = settings.issued.addDays(settings.daysUntilPayment);
    const QString name = NoticeText::value(row.name);
    NoticeRecord out;
    LetterHead::add(out, row.email, dojang, row.name);
    out.line(QString());
    addGreeting(out, name, due);
    const NoticeMonths::Account account = NoticeMonths::account(DateText::toDate(row.joined), fee, paid, settings.current);
    addStatus(out, row, account, settings.current, fee);
    out.line(QStringLiteral("<font color=\"fuchsia\">※.위의 수련비를&nbsp;<font color=\"blue\">")
             + NoticeText::longDate(due.year(), due.month(), due.day())
             + QStringLiteral("</font>&nbsp;까지 납부하여 주시기 바랍니다.</font>"))
        .line(QString())
        .line(QStringLiteral("<font color=\"green\">※.납부은행 : ") + dojang.bank + QStringLiteral("</font>"))
        .text(NoticeText::value(row.mobile));
    return out;
}

}

QString write(Session& session, const QList<Row>& ticked, const Settings& settings)
{
    QList<Row> recipients;
    for (const Row& row : ticked)
        if (LetterHead::hasEmail(row.email))
            recipients << row;
    const NoticeDojang dojang = NoticeDojang::read(session);
    const QHash<QString, PaidMonths> paid = paymentsOf(session, recipients, settings.current);
    NoticeFile file(NoticeKind::PaymentNotice);
    for (const Row& row : recipients)
        file.add(record(row, paid.value(row.memberNumber), settings, dojang));
    return file.write();
}

}
