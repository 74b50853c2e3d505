/*
 * Works out which fee months are owed. among walks the "yyyymm" keys from `from` to `to` and keeps
 * each month that has no entry in `paid` and is either after the joining month or, with
 * JoiningMonth::Owed, equal to it. `of` reads the member's payment months for that range and
 * applies among with the default rule.
 */
#include "fees/UnpaidMonths.h"

#include "common/MonthKey.h"
#include "datastore/Query.h"

namespace UnpaidMonths {

QStringList among(const QDate& joined, const QSet<QString>& paid, const QString& from, const QString& to,
                  JoiningMonth joining)
{
    QStringList owed;
    // An invalid joining date or month key returns an empty list, not an error.
    if (!joined.isValid() || !MonthKey::isValid(from) || !MonthKey::isValid(to))
        return owed;
    const QString joiningMonth = MonthKey::fromDate(joined);
    // Comparing the keys as strings keeps the loop in order because every key is six digits.
    // Example: joined 2025-02-14, 202501..202503, Owed, paid {202503}: 202501 is dropped and
    // 202502 kept, giving ["202502"].
    for (QString month = from; month <= to; month = MonthKey::next(month))
        if ((month > joiningMonth || (joining == JoiningMonth::Owed && month == joiningMonth)) && !paid.contains(month))
            owed << month;
    return owed;
}

QStringList of(Session& session, const QString& memberNumber, const QDate& joined, const QString& from, const QString& to)
{
    Query query(session, QStringLiteral("SELECT 년월분 FROM T_수련비납부 WHERE 회원번호 = :회원번호 "
                                        "AND 년월분 BETWEEN :from AND :to"));
    query.setText(QStringLiteral("회원번호"), memberNumber)
        .setText(QStringLiteral("from"), from)
        .setText(QStringLiteral("to"), to);
    query.open();
    QSet<QString> paid;
    for (bool more = query.first(); more; more = query.next())
        paid.insert(query.text(QStringLiteral("년월분")));
    return among(joined, paid, from, to);
}

}
