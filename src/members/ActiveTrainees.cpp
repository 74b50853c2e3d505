/*
 * Reads the active trainees a printing screen lists, along with the overall member count. list()
 * builds one query: members with neither a leave date nor a rest date, joined to their grade and
 * division names, narrowed by an exact name and a division condition, and sorted by the chosen
 * order. total() counts only members without a leave date.
 */
#include "members/ActiveTrainees.h"

#include "datastore/Query.h"

namespace ActiveTrainees {

QList<Trainee> list(Session& session, const SqlCondition& division, const QString& name, Order order)
{
    Query query(session);
    query.add(QStringLiteral("SELECT a.회원번호, a.회원명, a.생년월일, b.급품명, d.부명, a.학년, a.반"))
        .add(QStringLiteral(" FROM T_회원 a LEFT JOIN T_급품코드 b ON b.급품코드 = a.급품코드"))
        .add(QStringLiteral(" LEFT JOIN T_부별코드 d ON d.부별코드 = a.부별코드"))
        .add(QStringLiteral(" WHERE a.퇴관일 IS NULL AND a.휴관일 IS NULL"));
    if (!name.isEmpty()) {
        // The name is matched exactly and bound as a parameter, so a partial name finds nobody.
        query.add(QStringLiteral(" AND a.회원명 = :name"));
        query.setText(QStringLiteral("name"), name);
    }
    // The division condition adds its clause here and binds its own values below, after the whole
    // statement text is built.
    query.add(division.andClause());
    query.add(order == Order::ByName ? QStringLiteral(" ORDER BY a.회원명, a.회원번호")
                                     : QStringLiteral(" ORDER BY a.부별코드, a.급품코드, a.회원명"));
    query.bind(division);
    query.open();
    QList<Trainee> trainees;
    for (bool more = query.first(); more; more = query.next())
        trainees.append({query.text(QStringLiteral("회원번호")), query.text(QStringLiteral("회원명")),
                         query.text(QStringLiteral("생년월일")), query.text(QStringLiteral("급품명")), query.text(QStringLiteral("부명")),
                         query.text(QStringLiteral("학년")), query.text(QStringLiteral("반"))});
    return trainees;
}

int total(Session& session)
{
    // Resting members are counted here, though list() leaves them out.
    return Query(session, QStringLiteral("SELECT COUNT(*) FROM T_회원 WHERE 퇴관일 IS NULL")).scalar().toInt();
}

}
