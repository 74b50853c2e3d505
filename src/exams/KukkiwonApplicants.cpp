/*
 * Reads Kukkiwon exam rows for the inquiry page. names lists the distinct applicant names, and
 * load fills a cached table from a filtered query. listed turns the table rows back into Applicant
 * values, and printRefusal checks those values before printing. Only rows with an exam number and
 * a matching member, grade and division are loaded.
 */
#include "exams/KukkiwonApplicants.h"

#include "common/UserError.h"
#include "datastore/CachedTable.h"
#include "datastore/Query.h"

namespace KukkiwonApplicants {

QStringList names(Session& session)
{
    Query query(session, QStringLiteral("SELECT DISTINCT 회원명 FROM T_국기원승품 WHERE 회원명 IS NOT NULL ORDER BY 회원명"));
    query.open();
    QStringList list;
    for (bool more = query.first(); more; more = query.next())
        list << query.text(QStringLiteral("회원명"));
    return list;
}

void load(CachedTable& table, Session& session, const Filter& filter)
{
    bool numeric = true;
    const QString examNumber = filter.examNumber.trimmed();
    // An empty exam number leaves numeric true and means no exam filter. "12a" sets numeric false.
    const qlonglong exam = examNumber.isEmpty() ? 0 : examNumber.toLongLong(&numeric);
    if (!numeric)
        throw UserError(QStringLiteral("심사명은 숫자로 입력하세요."));
    Query query(session);
    // Every row comes back ticked through the constant 선택 of '1'.
    query.add(QStringLiteral("SELECT d.회원번호, d.회원명, d.생년월일, d.급품코드, b.부별코드, b.부명, c.급품명, '1' AS 선택, "))
        .add(QStringLiteral("d.심사명, d.심사일자, d.응심번호, d.단증번호"))
        .add(QStringLiteral("FROM T_국기원승품 d JOIN T_급품코드 c ON d.급품코드 = c.급품코드"))
        .add(QStringLiteral("JOIN T_회원 a ON a.회원번호 = d.회원번호 JOIN T_부별코드 b ON b.부별코드 = a.부별코드"))
        .add(QStringLiteral("WHERE d.심사명 IS NOT NULL"))
        .add(filter.division.andClause());
    // The division's clause and its bound values come from the same SqlCondition, so both calls
    // are needed.
    query.bind(filter.division);
    if (!filter.name.trimmed().isEmpty()) {
        // The trimmed name is escaped for LIKE with no wildcard added around it, so it matches
        // only the whole name.
        query.add(QStringLiteral("AND d.회원명 LIKE :회원명") + QLatin1String(SqlText::kLikeEscape));
        query.setText(QStringLiteral("회원명"), SqlText::escapeLike(filter.name.trimmed()));
    }
    if (!filter.gradeCode.isEmpty()) {
        query.add(QStringLiteral("AND d.급품코드 = :급품코드"));
        query.setText(QStringLiteral("급품코드"), filter.gradeCode);
    }
    if (!examNumber.isEmpty()) {
        query.add(QStringLiteral("AND d.심사명 = :심사명"));
        query.setInt(QStringLiteral("심사명"), exam);
    }
    if (!filter.examDate.isEmpty()) {
        query.add(QStringLiteral("AND d.심사일자 = :심사일자"));
        query.setText(QStringLiteral("심사일자"), filter.examDate);
    }
    query.add(QStringLiteral("ORDER BY d.심사명, d.급품코드, d.생년월일"));
    table.load(query);
}

QList<Applicant> listed(const CachedTable& table)
{
    QList<Applicant> rows;
    rows.reserve(table.rowCount());
    for (int row = 0; row < table.rowCount(); ++row) {
        const auto text = [&](const char* column) { return table.value(row, QString::fromUtf8(column)).toString(); };
        Applicant a;
        a.memberNumber = text("회원번호");
        a.name = text("회원명");
        a.birthDate = text("생년월일");
        a.gradeCode = text("급품코드");
        a.divisionCode = text("부별코드");
        a.divisionName = text("부명");
        a.gradeName = text("급품명");
        // The exam number is read as an integer, and a null value becomes 0.
        a.examNumber = table.value(row, QStringLiteral("심사명")).toInt();
        a.examDate = text("심사일자");
        a.examineeNumber = text("응심번호");
        a.certificateNumber = text("단증번호");
        rows << a;
    }
    return rows;
}

std::optional<Refusal> printRefusal(const QString& examNumber, const QList<Applicant>& rows)
{
    if (examNumber.trimmed().isEmpty())
        return Refusal{QStringLiteral("확인요망"), QStringLiteral("심사명을 입력하세요."), true};
    if (rows.isEmpty())
        return Refusal{QStringLiteral("확인"), QStringLiteral("조회된 자료가 없습니다."), false};
    // Every row is compared with the first, so one differing exam number refuses the print.
    for (const Applicant& row : rows)
        if (row.examNumber != rows.first().examNumber)
            return Refusal{QStringLiteral("확인요망"), QStringLiteral("심사명을 통일 시키셔야 합니다."), false};
    return std::nullopt;
}

}
