/*
 * Counts trainees in the member table with SQL run through Query. read builds three grouped lists,
 * each with one row per code of the division, grade or school-year code table in code order, and
 * adds the seven totals. The totals and the single counts can also be asked for alone. groups
 * walks every result row, and count reads one scalar.
 */
#include "statistics/HeadcountToday.h"

#include "datastore/Query.h"

namespace HeadcountToday {
namespace {

// The member condition sits inside the join so that a code row without
// active members still appears with 0.
QList<Group> groups(Session& session, const QString& sql)
{
    Query query(session, sql);
    query.open();
    QList<Group> result;
    // Rows come in the ORDER BY order of the caller's SQL, and each becomes one Group from the
    // name and n columns; an empty result gives an empty list.
    for (bool more = query.first(); more; more = query.next())
        result.append({query.text(QStringLiteral("name")), int(query.integer(QStringLiteral("n")))});
    return result;
}

int count(Session& session, const QString& sql)
{
    return Query(session, sql).scalar().toInt();
}

}

Blocks read(Session& session)
{
    Blocks blocks;
    // COUNT(m.회원번호) counts only matched members, so a code with nobody in it gives 0 and not the 1
    // that COUNT(*) would give for its NULL-padded row.
    blocks.divisions = groups(session, QStringLiteral(
        "SELECT d.부명 AS name, COUNT(m.회원번호) AS n FROM T_부별코드 d "
        "LEFT JOIN T_회원 m ON m.부별코드 = d.부별코드 AND m.퇴관일 IS NULL "
        "GROUP BY d.부별코드, d.부명 ORDER BY d.부별코드"));
    blocks.grades = groups(session, QStringLiteral(
        "SELECT g.급품명 AS name, COUNT(m.회원번호) AS n FROM T_급품코드 g "
        "LEFT JOIN T_회원 m ON m.급품코드 = g.급품코드 AND m.퇴관일 IS NULL "
        "GROUP BY g.급품코드, g.급품명 ORDER BY g.급품코드"));
    blocks.schoolYears = groups(session, QStringLiteral(
        "SELECT s.학년 AS name, COUNT(m.회원번호) AS n FROM T_학년코드 s "
        "LEFT JOIN T_회원 m ON m.학년 = s.학년 AND m.퇴관일 IS NULL "
        "GROUP BY s.학년코드, s.학년 ORDER BY s.학년코드"));
    blocks.totals = totals(session);
    return blocks;
}

Totals totals(Session& session)
{
    // COALESCE turns the NULL that SUM gives on an empty table into 0. COUNT(휴관일) and COUNT(퇴관일)
    // count every row with that date set, so a member who rested and then left counts in both.
    Query query(session, QStringLiteral(
        "SELECT (SELECT COUNT(회원번호) FROM T_입관동기별현황) AS joined, "
        "COALESCE(SUM(성별 = '남' AND 퇴관일 IS NULL), 0) AS male, "
        "COALESCE(SUM(성별 = '여' AND 퇴관일 IS NULL), 0) AS female, "
        "COUNT(휴관일) AS resting, COUNT(퇴관일) AS left_, "
        "COALESCE(SUM(복관일퇴 IS NOT NULL OR 복관일휴 IS NOT NULL), 0) AS returned, "
        "COALESCE(SUM(퇴관일 IS NULL), 0) AS active FROM T_회원"));
    query.open();
    query.first();
    Totals totals;
    totals.everJoined = int(query.integer(QStringLiteral("joined")));
    totals.male = int(query.integer(QStringLiteral("male")));
    totals.female = int(query.integer(QStringLiteral("female")));
    totals.resting = int(query.integer(QStringLiteral("resting")));
    totals.left = int(query.integer(QStringLiteral("left_")));
    totals.returned = int(query.integer(QStringLiteral("returned")));
    totals.active = int(query.integer(QStringLiteral("active")));
    return totals;
}

int active(Session& session)
{
    return count(session, QStringLiteral("SELECT COUNT(회원번호) FROM T_회원 WHERE 퇴관일 IS NULL"));
}

int everJoined(Session& session)
{
    return count(session, QStringLiteral("SELECT COUNT(*) FROM T_입관동기별현황"));
}

int training(Session& session)
{
    return count(session, QStringLiteral("SELECT COUNT(회원번호) FROM T_회원 WHERE 퇴관일 IS NULL AND 휴관일 IS NULL"));
}

}
