/*
 * Prepares the year-end certificates of fees paid. lookUp lists the active members whose name
 * starts with the typed text and who match the division. fillPrint first checks the year. It then
 * reads, once for all certificates, the dojang details, every member's amount for each month of
 * the year and, only when no parent name was typed, the fathers' names. It writes one Print row
 * per ticked row through PrintTable::Writer, then adds the end row and commits. The columns are
 * numbered "fNN" fields filled from the form, the member and the dojang.
 */
#include "fees/YearEndCertificates.h"

#include "common/DateText.h"
#include "common/NumberFormat.h"
#include "common/UserError.h"
#include "datastore/PrintTable.h"
#include "datastore/Query.h"
#include "datastore/Session.h"

#include <QHash>
#include <QRegularExpression>

#include <array>
#include <optional>

namespace YearEndCertificates {
namespace {

using MonthAmounts = std::array<std::optional<qint64>, 12>;

// MonthAmounts keeps a month with no payment row (empty optional) apart from a payment of 0.
struct Dojang {
    QString registration;
    QString address;
    QString phone;
    QString owner;
};

// Only the space character is removed; other whitespace stays.
QString blankless(QString text)
{
    return text.remove(QLatin1Char(' '));
}

// Uses the first row of T_도장정보. With no row, every field comes back empty. The owner's name is
// printed without spaces.
Dojang dojang(Session& session)
{
    Query query(session, QStringLiteral("SELECT 사업자등록번호, 주소, 전화번호, 관장명 FROM T_도장정보 LIMIT 1"));
    query.open();
    if (!query.first())
        return {};
    return {query.text(QStringLiteral("사업자등록번호")), query.text(QStringLiteral("주소")),
            query.text(QStringLiteral("전화번호")), blankless(query.text(QStringLiteral("관장명")))};
}

// The year's payments of every member, one read for all certificates.
QHash<QString, MonthAmounts> paymentsOf(Session& session, const QString& year)
{
    Query query(session, QStringLiteral("SELECT 회원번호, 년월분, 납부액 FROM T_수련비납부 WHERE 년월분 BETWEEN :first AND :last"));
    query.setText(QStringLiteral("first"), year + QStringLiteral("01")).setText(QStringLiteral("last"), year + QStringLiteral("12"));
    query.open();
    QHash<QString, MonthAmounts> payments;
    for (bool more = query.first(); more; more = query.next()) {
        // The month is read from characters 5-6 of the "yyyymm" key, and keys outside 1..12 are
        // dropped. If a member has two rows for the same month, the row read last overwrites the
        // earlier one.
        const int month = query.text(QStringLiteral("년월분")).mid(4, 2).toInt();
        if (month >= 1 && month <= 12)
            payments[query.text(QStringLiteral("회원번호"))][month - 1] = query.integer(QStringLiteral("납부액"));
    }
    return payments;
}

QHash<QString, QString> fathers(Session& session)
{
    // Rows come in descending 순번 and QHash::insert replaces the value, so a member with several
    // '부' rows keeps the one with the lowest 순번.
    Query query(session, QStringLiteral("SELECT 회원번호, 성명 FROM T_가족사항 WHERE 관계 = '부' ORDER BY 순번 DESC"));
    query.open();
    QHash<QString, QString> names;
    for (bool more = query.first(); more; more = query.next())
        names.insert(query.text(QStringLiteral("회원번호")), query.text(QStringLiteral("성명")));
    return names;
}

QString wonText(qint64 amount)
{
    return NumberFormat::format(double(amount), QStringLiteral(",##0")) + QStringLiteral(" 원");
}

// "2009 년 3월 18일"
QString certificateDate(const QDate& date)
{
    return QStringLiteral("%1 년 %2월 %3일").arg(date.year()).arg(date.month()).arg(date.day());
}

QString column(int number)
{
    // The number is padded to two digits: 1 gives "f01", 26 gives "f26".
    return QStringLiteral("f%1").arg(number, 2, 10, QLatin1Char('0'));
}

}

QList<Row> lookUp(Session& session, const Filter& filter)
{
    Query query(session);
    query.add(QStringLiteral("SELECT m.회원번호, m.입관일, m.회원명, COALESCE(b.부명, '') AS 부명, m.주소, m.주민등록번호"));
    query.add(QStringLiteral("FROM T_회원 m LEFT JOIN T_부별코드 b ON b.부별코드 = m.부별코드"));
    query.add(QStringLiteral("WHERE m.퇴관일 IS NULL AND m.휴관일 IS NULL AND m.회원명 LIKE :name") + QLatin1String(SqlText::kLikeEscape)
              + filter.division.andClause());
    query.add(QStringLiteral("ORDER BY m.부별코드, m.회원명"));
    // The typed name must match the start of the member name. Rows come back with ticked false, so
    // the user ticks them later.
    query.setText(QStringLiteral("name"), SqlText::likePrefix(filter.name.trimmed()));
    query.bind(filter.division);
    query.open();
    QList<Row> rows;
    for (bool more = query.first(); more; more = query.next())
        rows << Row{query.text(QStringLiteral("회원번호")), DateText::toDate(query.text(QStringLiteral("입관일"))),
                    query.text(QStringLiteral("회원명")),   query.text(QStringLiteral("부명")),
                    query.text(QStringLiteral("주소")),     query.text(QStringLiteral("주민등록번호"))};
    return rows;
}

QString yearRefusal(const QString& year)
{
    // A blank year gets kYearMissing. Otherwise the text must be exactly four digits with no
    // trimming, so " 2024" is refused as not four digits.
    if (year.trimmed().isEmpty())
        return kYearMissing;
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    return fourDigits.match(year).hasMatch() ? QString() : kYearNotFourDigits;
}

void fillPrint(Session& session, const QList<Row>& rows, const Form& form)
{
    // The check runs before any read and before the writer exists, so a refused year leaves Print
    // as it was.
    if (const QString refusal = yearRefusal(form.year); !refusal.isEmpty())
        throw UserError(refusal);
    const Dojang house = dojang(session);
    const QHash<QString, MonthAmounts> payments = paymentsOf(session, form.year);
    // Fathers are read only when no parent name was typed, because a typed name is used on every
    // certificate.
    const QHash<QString, QString> fatherNames = form.parentName.trimmed().isEmpty() ? fathers(session) : QHash<QString, QString>();
    const QString today = certificateDate(form.today);

    PrintTable::Writer writer(session);
    for (int i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (!row.ticked)
            continue;
        QStringList columns{QStringLiteral("seqno"), QStringLiteral("회원명")};
        // seqno is the row's position in the whole list, unticked rows included, so ticking the
        // 1st and 3rd rows writes seqno 0 and 2.
        QVariantList values{i, row.memberName};
        const auto set = [&columns, &values](const QString& name, const QVariant& value) {
            columns << name;
            values << value;
        };
        set(column(1), form.parentName.trimmed().isEmpty() ? fatherNames.value(row.memberNumber, QStringLiteral("")) : form.parentName);
        set(column(2), form.parentNumber);
        set(column(3), row.address);
        set(column(4), row.residentNumber);
        set(column(5), row.address);
        set(column(7), form.relation.trimmed());
        set(column(8), blankless(form.dojangName));
        set(column(9), house.registration);
        set(column(10), house.address);
        set(column(11), house.phone);
        set(column(12), form.hoursPerDay);
        set(column(13), form.daysPerWeek);
        const MonthAmounts amounts = payments.value(row.memberNumber);
        qint64 sum = 0;
        // Months fill f14 to f25 (13 + month). A month with no payment is NULL, and the sum counts
        // it as 0. Example: 100000 in March and in May fill f16 and f18, and the sum in f26 is
        // 200000.
        for (int month = 1; month <= 12; ++month) {
            const std::optional<qint64>& paid = amounts[month - 1];
            set(column(13 + month), paid ? QVariant(wonText(*paid)) : QVariant());
            sum += paid.value_or(0);
        }
        set(column(26), wonText(sum));
        set(column(27), today);
        set(column(29), today);
        set(column(30), house.owner);
        writer.add(columns, values);
    }
    // The end row goes after every certificate row, and the commit follows it.
    writer.addEndRow();
    writer.commit();
}

}
