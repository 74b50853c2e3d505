/*
 * Reads member lists from T_회원 for display or upload. look returns one Row per member whose 퇴관일
 * and 휴관일 are both NULL, with division, grade and area names joined in, optionally filtered by
 * name. total counts members whose 퇴관일 is NULL, including those with a 휴관일. names lists the
 * non-empty names of the same set that look reads. Each function opens its own Query on the given
 * session.
 */
#include "exchange/UploadList.h"

#include "common/DateText.h"
#include "datastore/Query.h"

namespace UploadList {
namespace {

// Year "3" and class "2" give "3/2"; a blank class gives the year alone.
QString schoolYearOf(const QString& year, const QString& schoolClass)
{
    return schoolClass.trimmed().isEmpty() ? year : year + QLatin1Char('/') + schoolClass;
}

}

QList<Row> look(Session& session, const SqlCondition& division, const QString& name)
{
    Query query(session);
    query.add(QStringLiteral("SELECT m.회원번호, m.회원명, d.부명, g.급품명, m.입관일, m.주민등록번호, m.성별, m.생년월일,"))
        .add(QStringLiteral("  m.학년, m.반, a.지역명, m.전화번호, m.이메일, m.핸드폰번호"))
        .add(QStringLiteral("FROM T_회원 m LEFT JOIN T_부별코드 d ON d.부별코드 = m.부별코드"))
        .add(QStringLiteral("  LEFT JOIN T_급품코드 g ON g.급품코드 = m.급품코드"))
        .add(QStringLiteral("  LEFT JOIN T_지역코드 a ON a.지역코드 = m.지역코드"))
        .add(QStringLiteral("WHERE m.퇴관일 IS NULL AND m.휴관일 IS NULL") + division.andClause());
    // The name filter matches any name containing the text, with LIKE wildcards escaped; members
    // with a NULL name pass as well.
    if (!name.isEmpty())
        query.add(QStringLiteral("  AND (m.회원명 LIKE :name") + QLatin1String(SqlText::kLikeEscape)
                  + QStringLiteral(" OR m.회원명 IS NULL)"));
    query.add(QStringLiteral("ORDER BY m.부별코드, m.입관일, m.급품코드"));
    // Binding happens after the SQL is complete, because the division clause and its parameters
    // come from the same SqlCondition.
    query.bind(division);
    if (!name.isEmpty())
        query.setText(QStringLiteral("name"), SqlText::likeContains(name));
    query.setForwardOnly(true);
    query.open();
    QList<Row> rows;
    for (bool more = query.first(); more; more = query.next())
        rows << Row{query.text(QStringLiteral("회원번호")), query.text(QStringLiteral("회원명")), query.text(QStringLiteral("부명")),
                    query.text(QStringLiteral("급품명")), DateText::display(query.value(QStringLiteral("입관일"))),
                    query.text(QStringLiteral("주민등록번호")).remove(QLatin1Char('-')), query.text(QStringLiteral("성별")),
                    query.text(QStringLiteral("생년월일")),
                    schoolYearOf(query.text(QStringLiteral("학년")), query.text(QStringLiteral("반"))),
                    query.text(QStringLiteral("지역명")), query.text(QStringLiteral("전화번호")), query.text(QStringLiteral("이메일")),
                    query.text(QStringLiteral("핸드폰번호"))};
    return rows;
}

int total(Session& session)
{
    // Unlike look and names, this also counts members on leave, since only 퇴관일 is tested.
    return Query(session, QStringLiteral("SELECT COUNT(*) FROM T_회원 WHERE 퇴관일 IS NULL")).scalar().toInt();
}

QStringList names(Session& session)
{
    Query query(session, QStringLiteral("SELECT 회원명 FROM T_회원 WHERE 퇴관일 IS NULL AND 휴관일 IS NULL "
                                        "AND COALESCE(회원명, '') <> '' ORDER BY 회원명"));
    query.open();
    QStringList names;
    for (bool more = query.first(); more; more = query.next())
        names << query.text(QStringLiteral("회원명"));
    return names;
}

}
