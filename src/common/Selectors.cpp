/*
 * Builds the division and school-year drop-down lists, and turns a chosen item back into a bound
 * SQL condition and a printout caption. Both selectors share the same leading empty item and four
 * group words. Items are recognised by their trimmed text, so any indent works. Conditions carry
 * named parameters instead of values spliced into the SQL. A group word becomes a range or an IN
 * list, and a single division or school year becomes a LIKE. An empty item or "전체" gives an empty
 * condition.
 */
#include "common/Selectors.h"

namespace {

const QString kAll = QStringLiteral("전체");
const QString kKindergarten = QStringLiteral("유치부");
const QString kElementary = QStringLiteral("초등부");
const QString kSecondaryAdult = QStringLiteral("중고/일반");
// The list opens with one empty item, followed by the four group words, each after `indent`
// blanks: indent 5 gives "     전체".
QStringList groupItems(int indent)
{
    const QString blanks(indent, QLatin1Char(' '));
    return {QString(), blanks + kAll, blanks + kKindergarten, blanks + kElementary, blanks + kSecondaryAdult};
}

bool isGroupWord(const QString& trimmed)
{
    return trimmed == kAll || trimmed == kKindergarten || trimmed == kElementary || trimmed == kSecondaryAdult;
}

// For example, compare("col", "<=", "div", "02") gives "col <= :div" with div bound to "02".
SqlCondition compare(const QString& column, const QString& op, const QString& param, const QString& value)
{
    return {column + QLatin1Char(' ') + op + QStringLiteral(" :") + param, {{param, value}}};
}

// Each value gets its own parameter, numbered from 1: param "yr" with three values gives "col IN
// (:yr1,:yr2,:yr3)".
SqlCondition inList(const QString& column, const QString& param, const QStringList& values)
{
    SqlCondition condition;
    QStringList names;
    for (int i = 0; i < values.size(); ++i) {
        const QString name = param + QString::number(i + 1);
        names << QLatin1Char(':') + name;
        condition.params.append({name, values[i]});
    }
    condition.sql = column + QStringLiteral(" IN (") + names.join(QLatin1Char(',')) + QLatin1Char(')');
    return condition;
}

}

namespace DivisionSelector {

QString itemText(const Division& division)
{
    // For code "03" this gives "03)  " and then the name; condition() and caption() depend on the
    // ")" to split it back.
    return division.code + QStringLiteral(")  ") + division.name;
}

QStringList items(const QList<Division>& divisions, int indent)
{
    QStringList list = groupItems(indent);
    for (const Division& division : divisions)
        list << itemText(division);
    return list;
}

SqlCondition condition(const QString& item, const QString& column, const QString& param)
{
    const QString trimmed = item.trimmed();
    if (trimmed.isEmpty() || trimmed == kAll)
        return {};
    // The group words become ranges on the code compared as text: up to "02", "03" to "11", and
    // "12" and up. Text order matches number order only while codes are two digits, zero-padded.
    if (trimmed == kKindergarten)
        return compare(column, QStringLiteral("<="), param, QStringLiteral("02"));
    // BETWEEN needs two values, so the parameter name gets the suffixes _from and _to.
    if (trimmed == kElementary)
        return {column + QStringLiteral(" BETWEEN :") + param + QStringLiteral("_from AND :") + param + QStringLiteral("_to"),
                {{param + QStringLiteral("_from"), QStringLiteral("03")}, {param + QStringLiteral("_to"), QStringLiteral("11")}}};
    if (trimmed == kSecondaryAdult)
        return compare(column, QStringLiteral(">="), param, QStringLiteral("12"));
    // A single division is matched by the text before its first ")", so "03)  X" gives "03". The
    // escape clause is appended after the bound pattern.
    const QString code = item.section(QLatin1Char(')'), 0, 0);
    SqlCondition like = compare(column, QStringLiteral("LIKE"), param, SqlText::likePrefix(code));
    like.sql += QLatin1String(SqlText::kLikeEscape);
    return like;
}

QString caption(const QString& item)
{
    const QString trimmed = item.trimmed();
    if (trimmed.isEmpty())
        return kAll;
    if (isGroupWord(trimmed))
        return trimmed;
    // Drops the first three characters, the two-digit code and ")": "03)  X" leaves "  X", blanks
    // included.
    return item.mid(3);
}

}

namespace SchoolYearSelector {

QStringList items(const QStringList& schoolYears, int indent)
{
    // School years are appended as given, without indent, after the group items.
    return groupItems(indent) + schoolYears;
}

SqlCondition condition(const QString& item, const QString& column, const QString& param)
{
    const QString trimmed = item.trimmed();
    if (trimmed.isEmpty() || trimmed == kAll)
        return {};
    // Each group word becomes a fixed IN list, whose texts must equal the column's stored text
    // exactly.
    if (trimmed == kKindergarten)
        return inList(column, param, {QStringLiteral("유치 4"), QStringLiteral("유치 5"), QStringLiteral("유치 6"),
                                      QStringLiteral("유치 7")});
    if (trimmed == kElementary)
        return inList(column, param, {QStringLiteral("초등 1"), QStringLiteral("초등 2"), QStringLiteral("초등 3"),
                                      QStringLiteral("초등 4"), QStringLiteral("초등 5"), QStringLiteral("초등 6")});
    if (trimmed == kSecondaryAdult)
        return inList(column, param, {QStringLiteral("중등 1"), QStringLiteral("중등 2"), QStringLiteral("중등 3"),
                                      QStringLiteral("고등 1"), QStringLiteral("고등 2"), QStringLiteral("고등 3"),
                                      QStringLiteral("대학교"), QStringLiteral("일반")});
    // Unlike a division, the whole trimmed item is the pattern, escaped by SqlText::escapeLike
    // rather than made into a prefix.
    SqlCondition like = compare(column, QStringLiteral("LIKE"), param, SqlText::escapeLike(trimmed));
    like.sql += QLatin1String(SqlText::kLikeEscape);
    return like;
}

QString caption(const QString& item)
{
    const QString trimmed = item.trimmed();
    // A blank choice prints as "전체", so a printout never shows an empty selection.
    return trimmed.isEmpty() ? kAll : trimmed;
}

}
