/*
 * Handles fee settlement on top of the register: unpaid months are proposed as ticked zero-amount
 * rows dated today, and saved through `FeeRegister::confirmEntry`. `lookUp` reads the payments by
 * fee month, while the register reads them by payment date. `propose` also counts the members
 * matching the filter, including those with no unpaid month.
 */
#include "fees/FeeSettlement.h"

#include "common/DateText.h"
#include "common/MonthKey.h"
#include "datastore/Query.h"
#include "datastore/Session.h"

namespace FeeSettlement {
namespace {

const QString kMemberCondition = QStringLiteral(" m.퇴관일 IS NULL AND m.휴관일 IS NULL AND m.회원명 LIKE :name")
                                 + QLatin1String(SqlText::kLikeEscape);

void bindMembers(Query& query, const FeeRegister::Filter& filter)
{
    query.setText(QStringLiteral("name"), SqlText::likePrefix(filter.name.trimmed()));
    query.bind(filter.division);
}

// A separate COUNT of active members matching the filter. It is not derived from the proposal
// rows, so members with no unpaid month are counted too.
int memberCount(Session& session, const FeeRegister::Filter& filter)
{
    Query query(session, QStringLiteral("SELECT COUNT(*) FROM T_회원 m WHERE") + kMemberCondition + filter.division.andClause());
    bindMembers(query, filter);
    return query.scalar().toInt();
}

}

QList<FeeRegister::Row> lookUp(Session& session, const FeeRegister::Filter& filter)
{
    Query query(session);
    query.add(QStringLiteral("SELECT m.회원번호, m.회원명, COALESCE(b.부명, '') AS 부명, m.납부은행,"));
    query.add(QStringLiteral(" p.납부일자, p.납부액, p.년월분, p.비고"));
    query.add(QStringLiteral("FROM T_수련비납부 p JOIN T_회원 m ON m.회원번호 = p.회원번호"));
    query.add(QStringLiteral(" LEFT JOIN T_부별코드 b ON b.부별코드 = m.부별코드"));
    // The period's dates stand for their months. For example, a filter starting mid-month still
    // takes the whole of that month's fee payments.
    query.add(QStringLiteral("WHERE p.년월분 BETWEEN :fromMonth AND :toMonth AND") + kMemberCondition + filter.division.andClause());
    query.add(QStringLiteral("ORDER BY 부명, m.회원명, p.년월분"));
    query.setText(QStringLiteral("fromMonth"), MonthKey::fromDate(filter.from))
        .setText(QStringLiteral("toMonth"), MonthKey::fromDate(filter.to));
    bindMembers(query, filter);
    query.open();
    QList<FeeRegister::Row> rows;
    for (bool more = query.first(); more; more = query.next()) {
        FeeRegister::Row row;
        row.memberNumber = query.text(QStringLiteral("회원번호"));
        row.memberName = query.text(QStringLiteral("회원명"));
        row.division = query.text(QStringLiteral("부명"));
        row.bank = query.text(QStringLiteral("납부은행"));
        row.paidOn = DateText::toDate(query.text(QStringLiteral("납부일자")));
        row.amount = query.integer(QStringLiteral("납부액"));
        row.feeMonth = query.text(QStringLiteral("년월분"));
        row.remark = query.text(QStringLiteral("비고"));
        row.ticked = true;
        row.storedMonth = row.feeMonth;
        // `amount` is set just above. The stored fields make these rows stored and unchanged, like
        // the register's look-up rows.
        row.storedAmount = *row.amount;
        row.storedRemark = row.remark;
        rows << row;
    }
    return rows;
}

Proposal propose(Session& session, const FeeRegister::Filter& filter, const QDate& today)
{
    // Checked here first so the settlement's own `kYearsDiffer` text is shown. A reversed period
    // still reaches `FeeRegister::propose`, which throws the register's `kReversed`.
    if (!filter.from.isValid() || !filter.to.isValid() || filter.from.year() != filter.to.year())
        throw UserError(kYearsDiffer);
    Proposal proposal;
    proposal.rows = FeeRegister::propose(session, filter);
    for (FeeRegister::Row& row : proposal.rows) {
        // Amount 0 is a value, not an empty optional, so a member without a fee still passes the
        // "amount missing" check in `confirmEntry`. The register's default date, the period's last
        // day, is replaced by `today`, and every row is ticked.
        row.amount = 0;
        row.paidOn = today;
        row.remark = kRemark;
        row.ticked = true;
    }
    proposal.members = memberCount(session, filter);
    return proposal;
}

// Proposal rows carry the Proposed marker set by `FeeRegister::propose`, so every ticked one is
// saved here.
FeeRegister::Outcome confirm(Session& session, QList<FeeRegister::Row>& rows)
{
    return FeeRegister::confirmEntry(session, rows);
}

}
