/*
 * Supplies the membership card screen: division choices, the active member list, the values for a
 * single card and the filling of card sheets. fillSheets reads every member not left, of one
 * division when a code is given, into memory. It then writes one Print row per member, with a
 * sheet number that groups three members, followed by a closing row. activeMembers and fillSheets
 * build the same division condition, and both order members by name, then number.
 */
#include "documents/MembershipCards.h"

#include "common/Selectors.h"
#include "datastore/DojangRecord.h"
#include "datastore/PrintTable.h"
#include "datastore/Query.h"
#include "datastore/CodeLists.h"

namespace MembershipCards {
namespace {
// sheetNumber divides positions by this count.
const int kCardsPerSheet = 3;

// Cards are for members not left; resting members keep theirs.
SqlCondition divisionCondition(const QString& divisionCode)
{
    // An empty code gives an empty condition, so no division filter is added.
    if (divisionCode.isEmpty())
        return {};
    return {QStringLiteral("a.부별코드 = :부별코드"), {{QStringLiteral("부별코드"), divisionCode}}};
}
}

QStringList divisionItems(Session& session)
{
    QStringList items;
    for (const CodeLists::Item& item : CodeLists::divisions(session))
        items << DivisionSelector::itemText({item.code, item.text});
    return items;
}

QList<AwardCertificate::Member> activeMembers(Session& session, const QString& divisionCode)
{
    Query query(session);
    query.add(QStringLiteral("SELECT a.회원번호, a.회원명 FROM T_회원 a WHERE a.퇴관일 IS NULL AND a.휴관일 IS NULL"))
        .add(divisionCondition(divisionCode).andClause())
        .add(QStringLiteral("ORDER BY a.회원명, a.회원번호"));
    // The condition is rebuilt from the same code, so the bound value matches the clause added
    // above.
    query.bind(divisionCondition(divisionCode));
    query.open();
    QList<AwardCertificate::Member> members;
    for (bool more = query.first(); more; more = query.next())
        members.append({query.text(QStringLiteral("회원번호")), query.text(QStringLiteral("회원명"))});
    return members;
}

QVariantHash singleCardValues(const QString& memberNumber, Style style)
{
    // 형식 takes one of two fixed words chosen by style.
    return {{QStringLiteral("회원번호"), memberNumber},
            {QStringLiteral("형식"), style == Style::Formatted ? QStringLiteral("형식출력") : QStringLiteral("Forms출력")}};
}

QString sheetTemplate(Style style)
{
    return style == Style::Formatted ? QStringLiteral("report\\관원증1.rpt") : QStringLiteral("report\\관원증2.rpt");
}

QString sheetNumber(int position)
{
    // The position counts from 0 and is divided by three, then 1 is added, padded to eight digits.
    // Positions 0 to 2 give "00000001" and position 3 gives "00000002".
    return QStringLiteral("%1").arg(position / kCardsPerSheet + 1, 8, 10, QLatin1Char('0'));
}

int fillSheets(Session& session, const QString& divisionCode)
{
    const QString dojang = DojangRecord::name(session);
    const SqlCondition division = divisionCondition(divisionCode);
    Query members(session);
    // Unlike activeMembers, no 휴관일 test is made, so resting members get cards. The LEFT JOIN keeps
    // members whose division code has no row.
    members.add(QStringLiteral("SELECT a.회원번호, a.회원명, b.부명, a.생년월일 FROM T_회원 a"))
        .add(QStringLiteral("LEFT JOIN T_부별코드 b ON b.부별코드 = a.부별코드"))
        .add(QStringLiteral("WHERE a.퇴관일 IS NULL") + division.andClause())
        .add(QStringLiteral("ORDER BY a.회원명, a.회원번호"));
    members.bind(division);
    // All members are read into rows and the query is closed before the Print writer is opened on
    // the same session.
    members.setForwardOnly(true);
    members.open();
    QList<QVariantList> rows;
    for (bool more = members.first(); more; more = members.next())
        rows.append({members.text(QStringLiteral("회원번호")), members.text(QStringLiteral("회원명")),
                     members.text(QStringLiteral("부명")), members.text(QStringLiteral("생년월일"))});
    members.close();

    static const QStringList columns{QStringLiteral("발부일자"), QStringLiteral("seqno"), QStringLiteral("f01"),
                                     QStringLiteral("f02"), QStringLiteral("f03"), QStringLiteral("f04"), QStringLiteral("f05")};
    PrintTable::Writer writer(session);
    for (int i = 0; i < rows.size(); ++i)
        writer.add(columns, QVariantList{sheetNumber(i), i + 1} + rows[i] + QVariantList{dojang});
    // The closing row sets only 발부일자 and seqno. It is not counted in the returned total.
    writer.add({QStringLiteral("발부일자"), QStringLiteral("seqno")}, {QStringLiteral("99999999"), 999});
    writer.commit();
    return int(rows.size());
}

}
