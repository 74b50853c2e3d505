/*
 * Reads the attendance screen's three lists and writes two of them to the print table. absences
 * lists the stored absences of a period. status gathers each filtered member's absent days and
 * keeps the members whose count fits the search. candidates lists members with no absence in the
 * period. absences and status then add, through unpaidBefore, the months of the year before a
 * reference month that each member has not paid. printAbsences and printStatus number the rows,
 * fill a PrintTable writer, add its end row and commit.
 */
#include "attendance/AbsenceLists.h"

#include "common/DateText.h"
#include "common/MonthKey.h"
#include "datastore/MemberBatch.h"
#include "datastore/PrintTable.h"
#include "datastore/Query.h"
#include "fees/UnpaidMonths.h"

#include <QSet>

namespace AbsenceLists {
namespace {

// Division and grade are left joins, so members lacking either code still list.
const char* const kMemberJoins =
    "LEFT JOIN T_부별코드 d ON d.부별코드 = m.부별코드 "
    "LEFT JOIN T_급품코드 g ON g.급품코드 = m.급품코드";

// Keeps the last two characters of a date with a trailing space: a date ending "05" gives "05 ".
QString dayOfMonth(const QString& date)
{
    return date.right(2) + QLatin1Char(' ');
}

}

QHash<QString, QString> unpaidBefore(Session& session, const QDate& reference, const QHash<QString, QDate>& joined)
{
    QHash<QString, QString> unpaid;
    // An invalid reference, a January reference or no members each leave nothing to ask, and give
    // an empty map.
    if (!reference.isValid() || reference.month() == 1 || joined.isEmpty())
        return unpaid;
    // Months run from January of the reference year to the month before it: an April reference
    // asks January to March.
    const QString first = MonthKey::fromDate(QDate(reference.year(), 1, 1));
    const QString last = MonthKey::previous(MonthKey::fromDate(reference));
    Query paid(session, QStringLiteral("SELECT 회원번호, 년월분 FROM T_수련비납부 WHERE 년월분 BETWEEN :first AND :last "
                                       "AND 회원번호 IN (SELECT value FROM json_each(:numbers))"));
    paid.setText(QStringLiteral("first"), first)
        .setText(QStringLiteral("last"), last)
        .setText(QStringLiteral("numbers"), MemberBatch::numberArray(joined.keys()));
    paid.setForwardOnly(true);
    paid.open();
    // Paid months are gathered per member; a member with no payment gets an empty set from
    // value().
    QHash<QString, QSet<QString>> paidMonths;
    for (bool more = paid.first(); more; more = paid.next())
        paidMonths[paid.text(QStringLiteral("회원번호"))].insert(paid.text(QStringLiteral("년월분")));
    for (auto member = joined.cbegin(); member != joined.cend(); ++member) {
        QString text;
        // UnpaidMonths::among picks the unpaid months from the join date and the paid set; each
        // adds its last two characters and a space, so months ending 02 and 03 give "02 03 ".
        for (const QString& month : UnpaidMonths::among(member.value(), paidMonths.value(member.key()), first, last))
            text += month.right(2) + QLatin1Char(' ');
        // Every member gets an entry, an empty text when nothing is unpaid.
        unpaid.insert(member.key(), text);
    }
    return unpaid;
}

QList<Absence> absences(Session& session, const QDate& from, const QDate& to, const AbsenceFilter& filter)
{
    requirePeriod(from, to);
    Query query(session);
    query.add(QStringLiteral("SELECT a.회원번호, m.회원명, m.입관일, d.부명, m.전화번호, m.이메일, m.핸드폰번호, "
                             "a.결석일자, r.결석사유, a.비고"));
    query.add(QStringLiteral("FROM T_결석 a JOIN T_회원 m ON m.회원번호 = a.회원번호 ") + QString::fromUtf8(kMemberJoins));
    query.add(QStringLiteral("LEFT JOIN T_결석사유 r ON r.결석사유코드 = a.결석사유코드"));
    query.add(QStringLiteral("WHERE a.결석일자 BETWEEN :from AND :to") + filter.andClause());
    // Rows come day by day, then by division code and name within a day.
    query.add(QStringLiteral("ORDER BY a.결석일자, m.부별코드, m.회원명, a.회원번호"));
    query.setDate(QStringLiteral("from"), from).setDate(QStringLiteral("to"), to);
    filter.bind(query);
    query.setForwardOnly(true);
    query.open();
    QList<Absence> rows;
    QHash<QString, QDate> joined;
    for (bool more = query.first(); more; more = query.next()) {
        Absence row;
        row.number = query.text(QStringLiteral("회원번호"));
        row.name = query.text(QStringLiteral("회원명"));
        // A member absent on several days has his joining date read once.
        const auto known = joined.constFind(row.number);
        // The cached date is used for a member already seen; otherwise the stored joining date is
        // parsed.
        const QDate joinDate = known != joined.cend() ? *known : DateText::toDate(query.text(QStringLiteral("입관일")));
        // A join date equal to DateText::zeroDate is shown as empty text, while joined keeps the
        // parsed value for the unpaid months.
        row.joinDate = DateText::fromDate(joinDate == DateText::zeroDate() ? QDate() : joinDate);
        row.division = query.text(QStringLiteral("부명"));
        row.phone = query.text(QStringLiteral("전화번호"));
        row.day = query.text(QStringLiteral("결석일자"));
        row.reason = query.text(QStringLiteral("결석사유"));
        row.remark = query.text(QStringLiteral("비고")).trimmed();
        row.email = query.text(QStringLiteral("이메일"));
        row.mobile = query.text(QStringLiteral("핸드폰번호"));
        joined.insert(row.number, joinDate);
        rows << row;
    }
    // Unpaid months are counted up to the start of the period.
    const QHash<QString, QString> unpaid = unpaidBefore(session, from, joined);
    for (Absence& row : rows)
        row.unpaid = unpaid.value(row.number);
    return rows;
}

QList<Status> status(Session& session, const StatusSearch& search, const AbsenceFilter& filter)
{
    requirePeriod(search.from, search.to);
    Query query(session);
    query.add(QStringLiteral("SELECT m.회원번호, m.회원명, d.부명, m.입관일, m.전화번호, a.결석일자"));
    query.add(QStringLiteral("FROM T_회원 m ") + QString::fromUtf8(kMemberJoins));
    // The date condition sits in the join, so a member with no absence in the period still appears
    // once, with a NULL date.
    query.add(QStringLiteral("LEFT JOIN T_결석 a ON a.회원번호 = m.회원번호 AND a.결석일자 BETWEEN :from AND :to"));
    // "WHERE 1 = 1" gives the filter's leading AND something to follow.
    query.add(QStringLiteral("WHERE 1 = 1") + filter.andClause());
    // Division and name belong to the member, so ordering by them and the number keeps each
    // member's rows together, which the grouping below relies on.
    query.add(QStringLiteral("ORDER BY d.부명, m.회원명, m.회원번호, a.결석일자"));
    query.setDate(QStringLiteral("from"), search.from).setDate(QStringLiteral("to"), search.to);
    filter.bind(query);
    query.setForwardOnly(true);
    query.open();
    QList<Status> members;
    QList<int> counts;
    for (bool more = query.first(); more; more = query.next()) {
        const QString number = query.text(QStringLiteral("회원번호"));
        // A new member number starts a new entry with a count of zero.
        if (members.isEmpty() || members.last().number != number) {
            Status row;
            row.number = number;
            row.name = query.text(QStringLiteral("회원명"));
            row.division = query.text(QStringLiteral("부명"));
            row.joinDate = query.text(QStringLiteral("입관일"));   // shown as a date once listed
            row.phone = query.text(QStringLiteral("전화번호"));
            members << row;
            counts << 0;
        }
        // Only a row with an absence adds a day, so a member with none keeps empty days and a
        // count of zero.
        if (!query.isNull(QStringLiteral("결석일자"))) {
            members.last().days += dayOfMonth(query.text(QStringLiteral("결석일자")));
            ++counts.last();
        }
    }
    QList<Status> rows;
    QHash<QString, QDate> joined;
    for (int i = 0; i < members.size(); ++i) {
        // With search.days set, only members with exactly that many absent days are listed, zero
        // included; otherwise any with at least one. With days 2, a member absent on the 3rd and
        // 17th is kept, his days reading "03 17 ".
        const bool listed = search.days ? counts[i] == *search.days : counts[i] > 0;
        if (!listed)
            continue;
        Status& row = members[i];
        // The raw join date is parsed for the unpaid months before it is replaced by its display
        // form.
        joined.insert(row.number, DateText::toDate(row.joinDate));
        row.joinDate = DateText::display(row.joinDate);
        rows << row;
    }
    // Unpaid months here count from the search's own reference date, not from the period.
    const QHash<QString, QString> unpaid = unpaidBefore(session, search.reference, joined);
    for (Status& row : rows)
        row.unpaid = unpaid.value(row.number);
    return rows;
}

QList<Candidate> candidates(Session& session, const QDate& from, const QDate& to, const AbsenceFilter& filter)
{
    requirePeriod(from, to);
    Query query(session);
    query.add(QStringLiteral("SELECT m.회원번호, m.회원명, m.성별, m.생년월일, m.양력음력, m.입관일, m.급품코드, g.급품명, d.부명"));
    query.add(QStringLiteral("FROM T_회원 m ") + QString::fromUtf8(kMemberJoins));
    // Members who joined after the start are left out; NOT EXISTS drops anyone absent on any day
    // of the period.
    query.add(QStringLiteral("WHERE m.입관일 <= :from AND NOT EXISTS (SELECT 1 FROM T_결석 a WHERE a.회원번호 = m.회원번호 "
                             "AND a.결석일자 BETWEEN :from AND :to)")
              + filter.andClause());
    // Within a division, higher grade codes come first.
    query.add(QStringLiteral("ORDER BY d.부명, m.급품코드 DESC, m.회원명, m.회원번호"));
    query.setDate(QStringLiteral("from"), from).setDate(QStringLiteral("to"), to);
    filter.bind(query);
    query.setForwardOnly(true);
    query.open();
    QList<Candidate> rows;
    for (bool more = query.first(); more; more = query.next()) {
        Candidate row;
        row.number = query.text(QStringLiteral("회원번호"));
        row.name = query.text(QStringLiteral("회원명"));
        row.sex = query.text(QStringLiteral("성별"));
        // Dates are turned into their display form here, as read.
        row.birthDate = DateText::display(query.value(QStringLiteral("생년월일")));
        row.calendar = query.text(QStringLiteral("양력음력"));
        row.joinDate = DateText::display(query.value(QStringLiteral("입관일")));
        row.gradeCode = query.text(QStringLiteral("급품코드"));
        row.grade = query.text(QStringLiteral("급품명"));
        row.division = query.text(QStringLiteral("부명"));
        rows << row;
    }
    return rows;
}

void printAbsences(Session& session, const QList<Absence>& rows, const QString& dojang)
{
    // The row number, six fields and the dojang name fill these print columns in order.
    const QStringList columns{QStringLiteral("seqno"), QStringLiteral("f01"), QStringLiteral("f02"), QStringLiteral("f03"),
                              QStringLiteral("f04"),   QStringLiteral("f05"), QStringLiteral("f06"), QStringLiteral("association")};
    PrintTable::Writer writer(session);
    int seqno = 0;
    for (const Absence& row : rows)
        writer.add(columns, {++seqno, row.name, row.division, row.joinDate, row.phone, row.unpaid, row.day.trimmed(), dojang});
    // The end row goes in after the data, before the commit.
    writer.addEndRow();
    writer.commit();
}

void printStatus(Session& session, const QList<Status>& rows, const QDate& from, const QDate& to, const QString& dojang)
{
    const QStringList columns{QStringLiteral("seqno"), QStringLiteral("f01"), QStringLiteral("f02"),
                              QStringLiteral("f03"),   QStringLiteral("f04"), QStringLiteral("f05"),
                              QStringLiteral("f06"),   QStringLiteral("f07"), QStringLiteral("association")};
    // The period shows as " from ~ to " in stored date text, repeated on every row.
    const QString period = QStringLiteral(" %1 ~ %2 ").arg(DateText::fromDate(from), DateText::fromDate(to));
    PrintTable::Writer writer(session);
    int seqno = 0;
    for (const Status& row : rows)
        writer.add(columns, {++seqno, row.name, row.division, row.joinDate, row.phone, row.unpaid, row.days, period, dojang});
    writer.addEndRow();
    writer.commit();
}

}
