/*
 * Builds the trainee register. It provides the grade pick list items and maps a grade choice to an
 * SQL condition. It queries members not left under the division, school year and grade conditions,
 * and writes the Print rows the register template reads. The grade condition refers to the c alias
 * of the trainees query, so it only fits that query.
 */
#include "documents/TraineeRegister.h"

#include "datastore/DojangRecord.h"
#include "datastore/PrintTable.h"
#include "datastore/Query.h"
#include "datastore/CodeLists.h"

namespace TraineeRegister {
namespace {
// The six blanks set the word items apart from "code)  name" items. gradeCondition trims them
// before comparing.
const QString kIndent(6, QLatin1Char(' '));
const QStringList kPoomWords{QStringLiteral("1품"), QStringLiteral("2품"), QStringLiteral("3품")};

// The grade code of a "code)  name" item, or "" for the other items.
QString gradeCode(const QString& item)
{
    // Items without ")" give an empty code: the empty item and the indented words.
    const int bracket = item.indexOf(QLatin1Char(')'));
    return bracket < 0 ? QString() : item.left(bracket);
}
}

QStringList gradeItems(Session& session)
{
    QStringList items{QString(), kIndent + QStringLiteral("전체")};
    for (const QString& word : kPoomWords)
        items << kIndent + word;
    for (const CodeLists::Item& grade : CodeLists::grades(session))
        items << grade.code + QStringLiteral(")  ") + grade.text;
    return items;
}

SqlCondition gradeCondition(const QString& fromItem, const QString& toItem)
{
    const QString trimmed = fromItem.trimmed();
    // A poom word is checked first and only on the from item, so the to item is ignored. "1품"
    // becomes the pattern "1품%", and names containing 단보 are excluded.
    if (kPoomWords.contains(trimmed))
        return {QStringLiteral("c.급품명 LIKE :poom AND c.급품명 NOT LIKE '%단보%'"),
                {{QStringLiteral("poom"), trimmed + QLatin1Char('%')}}};
    const QString from = gradeCode(fromItem);
    // The empty item and "전체" have no bracket, so no grade condition is added.
    if (from.isEmpty())
        return {};
    const QString to = gradeCode(toItem);
    // With only a from grade the match is exact. With both grades, BETWEEN matches nothing when
    // the from code sorts after the to code.
    if (to.isEmpty())
        return {QStringLiteral("a.급품코드 = :Frombelt"), {{QStringLiteral("Frombelt"), from}}};
    return {QStringLiteral("a.급품코드 BETWEEN :Frombelt AND :Tobelt"),
            {{QStringLiteral("Frombelt"), from}, {QStringLiteral("Tobelt"), to}}};
}

QList<Trainee> trainees(Session& session, const SqlCondition& division, const SqlCondition& schoolYear,
                        const SqlCondition& grade)
{
    Query query(session);
    query.add(QStringLiteral("SELECT a.회원번호, b.부명, a.회원명,c.급품명 ,a.전화번호,a.학년 "))
        .add(QStringLiteral("FROM T_회원 a LEFT JOIN T_부별코드 b ON b.부별코드 = a.부별코드 "))
        .add(QStringLiteral("LEFT JOIN T_급품코드 c ON c.급품코드 = a.급품코드 "))
        .add(QStringLiteral("WHERE a.퇴관일 IS NULL") + division.andClause() + schoolYear.andClause() + grade.andClause())
        .add(QStringLiteral("ORDER BY a.부별코드  ,a.급품코드 desc ,a.학년  "));
    query.bind(division).bind(schoolYear).bind(grade);
    query.open();
    QList<Trainee> list;
    for (bool more = query.first(); more; more = query.next())
        list.append({query.text(QStringLiteral("회원번호")), query.text(QStringLiteral("부명")), query.text(QStringLiteral("회원명")),
                     query.text(QStringLiteral("급품명")), query.text(QStringLiteral("전화번호")), query.text(QStringLiteral("학년"))});
    return list;
}

QString divisionCaption(const QString& divisionItem)
{
    const int bracket = divisionItem.indexOf(QLatin1Char(')'));
    // "01)  초등부" gives "초등부". An item without ")" is returned trimmed, as the group word is.
    return (bracket < 0 ? divisionItem : divisionItem.mid(bracket + 1)).trimmed();
}

void fill(Session& session, const QList<Trainee>& trainees, const QString& divisionItem, const QString& eventTitle)
{
    static const QStringList columns{QStringLiteral("seqno"), QStringLiteral("f01"), QStringLiteral("f02"), QStringLiteral("f03"),
                                     QStringLiteral("f04"), QStringLiteral("f05"), QStringLiteral("f06"), QStringLiteral("f07"),
                                     QStringLiteral("f08"), QStringLiteral("association")};
    const QString dojang = DojangRecord::name(session);
    const QString caption = divisionCaption(divisionItem);
    // The title gets one trailing blank.
    const QString title = eventTitle + QLatin1Char(' ');
    PrintTable::Writer writer(session);
    for (int i = 0; i < trainees.size(); ++i) {
        const Trainee& t = trainees[i];
        // Values follow columns: a 1-based seqno, then division, name, grade, telephone and school
        // year. f06 is left empty, f07 takes the caption, f08 the title and association the dojang
        // name. The member number is not printed.
        writer.add(columns, {i + 1, t.division, t.name, t.grade, t.telephone, t.schoolYear, QString(), caption, title, dojang});
    }
    writer.addEndRow();
    writer.commit();
}

}
