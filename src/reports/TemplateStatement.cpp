/*
 * Checks template statements before they run, turns engine errors into Korean messages that name
 * the template and the statement, and bounds a statement while it runs. check() works on a copy
 * from bareStatement with comments and quoted text blanked, so a ";" or keyword inside a string or
 * comment is not seen. failed() handles what the engine still refuses after check() passed,
 * matching its text in a fixed order. A Watch is made for each statement and told of each row, and
 * a ReadOnly holds the session in query-only mode while it lives.
 */
#include "reports/TemplateStatement.h"

#include "common/NumberFormat.h"
#include "datastore/Query.h"
#include "reports/ReportError.h"

#include <QRegularExpression>
#include <QSqlError>

namespace TemplateStatement {
namespace {

// The statement with comments removed and quoted text blanked, so that
// keywords and ";" are only found where the engine would see them.
QString bareStatement(const QString& sql)
{
    // Each comment or quoted run becomes blanks or " x ", so the words on either side stay apart.
    // An unclosed quote or block comment swallows the rest of the text. In SELECT ';' -- note,
    // neither the ";" nor the comment survives.
    QString out;
    out.reserve(sql.size());
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('-') && sql.mid(i, 2) == QLatin1String("--")) {
            while (i < sql.size() && sql[i] != QLatin1Char('\n'))
                ++i;
            out += QLatin1Char(' ');
        } else if (c == QLatin1Char('/') && sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 1;
            out += QLatin1Char(' ');
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            // Bracketed names close with "]" and the other quotes close with themselves. A doubled
            // quote inside text closes one quoted run and opens the next, so the same span is
            // blanked.
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const qsizetype end = sql.indexOf(close, i + 1);
            i = end < 0 ? sql.size() : end;
            out += QStringLiteral(" x ");
        } else {
            out += c;
        }
    }
    return out;
}

QString quoted(const QString& templateName, const QString& where)
{
    return QStringLiteral("보고서 양식 %1 의 %2").arg(templateName, where);
}

QString twoStatements(const QString& templateName, const QString& where)
{
    return quoted(templateName, where)
           + QStringLiteral(" 에 문장이 둘 이상 있습니다. 문장은 하나만 씁니다(; 로 잇지 않습니다).");
}

QString endless()
{
    return QStringLiteral(" 끝나지 않는 문장(끝 조건이 없는 WITH RECURSIVE 같은)이 아닌지 확인하십시오.");
}

// How often a running statement asks whether the person stopped it.
constexpr qint64 kAskEveryMs = 100;

}

void check(const QString& sql, const QString& templateName, const QString& where)
{
    // Trailing semicolons and blanks are stripped first. "SELECT 1; ;" passes as one statement,
    // while "SELECT 1; SELECT 2" still holds a ";" and is refused.
    QString bare = bareStatement(sql).trimmed();
    while (bare.endsWith(QLatin1Char(';')))
        bare = bare.chopped(1).trimmed();
    if (bare.contains(QLatin1Char(';')))
        throw ReportError(twoStatements(templateName, where));
    // The words may appear anywhere, but only as whole words: a column such as attached_at does
    // not match.
    static const QRegularExpression attach(QStringLiteral("\\b(ATTACH|DETACH)\\b"), QRegularExpression::CaseInsensitiveOption);
    if (attach.match(bare).hasMatch())
        throw ReportError(quoted(templateName, where)
                          + QStringLiteral(" 은(는) 다른 데이터 파일을 붙이는 문장이라 실행하지 않았습니다."));
    // Anchored at the start of the bare text, so the first word must be SELECT, WITH or VALUES, in
    // any letter case.
    static const QRegularExpression reading(QStringLiteral("^(SELECT|WITH|VALUES)\\b"), QRegularExpression::CaseInsensitiveOption);
    if (!reading.match(bare).hasMatch())
        throw ReportError(writeRefused(templateName, where));
}

QString writeRefused(const QString& templateName, const QString& where)
{
    return quoted(templateName, where)
           + QStringLiteral(" 은(는) 자료를 읽는 SELECT 문장이 아니라서 실행하지 않았습니다. 양식은 자료를 바꿀 수 없습니다.");
}

void failed(const QSqlError& error, const QString& templateName, const QString& where)
{
    const QString engine = error.databaseText();
    const QString detail = error.text().trimmed();
    // The name is taken up to the next whitespace, so "no such column: t.amount" reports t.amount.
    static const QRegularExpression column(QStringLiteral("no such column: ([^\\s]+)"));
    static const QRegularExpression table(QStringLiteral("no such table: ([^\\s]+)"));
    if (const auto match = column.match(engine); match.hasMatch())
        throw ReportError(quoted(templateName, where)
                              + QStringLiteral(" 에 없는 칸 '%1' 이(가) 있습니다. 칸 이름을 확인하십시오.").arg(match.captured(1)),
                          detail);
    if (const auto match = table.match(engine); match.hasMatch())
        throw ReportError(quoted(templateName, where)
                              + QStringLiteral(" 에 없는 표 '%1' 이(가) 있습니다. 표 이름을 확인하십시오.").arg(match.captured(1)),
                          detail);
    // The engine sees a second statement where a trailing comment or blank
    // follows ";"; query-only mode and a disabled function refuse writes and
    // extensions.
    if (error.driverText().contains(QLatin1String("multiple statements")))
        throw ReportError(twoStatements(templateName, where), detail);
    if (engine.contains(QLatin1String("readonly")))
        throw ReportError(writeRefused(templateName, where), detail);
    if (engine.contains(QLatin1String("not authorized")))
        throw ReportError(quoted(templateName, where)
                              + QStringLiteral(" 은(는) 양식에서 쓸 수 없는 일(확장 기능 읽기 같은)을 하려 해서 실행하지 않았습니다. 양식의 문장은 자료를 읽기만 합니다."),
                          detail);
    // Any engine error not matched above gets the general message, with the engine's text kept as
    // the detail.
    throw ReportError(quoted(templateName, where)
                          + QStringLiteral(" 을(를) 실행할 수 없습니다. 문장이 틀렸습니다(철자, 괄호, 따옴표를 확인하십시오)."),
                      detail);
}

Watch::Watch(const Limit& limit, const QString& templateName, const QString& where)
    : limit_(limit), templateName_(templateName), where_(where)
{
    // The clock starts here, so time before the first row counts toward maxTime. limit_ is a
    // reference, so the Limit must outlive the Watch.
    running_.start();
}

void Watch::row()
{
    // The row is counted before the comparison: with maxRows 500000 the 500000th row passes and
    // the 500001st throws.
    if (++rows_ > limit_.maxRows)
        throw ReportError(quoted(templateName_, where_)
                          + QStringLiteral(" 이(가) %1 행을 넘게 읽어 멈추었습니다.").arg(NumberFormat::format(double(limit_.maxRows), QStringLiteral(",##0"))) + endless());
    check();
}

void Watch::check()
{
    const qint64 elapsed = running_.elapsed();
    // maxTime is in milliseconds but shown in seconds, so 60000 prints as 60.
    if (elapsed > limit_.maxTime.count())
        throw ReportError(quoted(templateName_, where_)
                          + QStringLiteral(" 이(가) %1 초 안에 끝나지 않아 멈추었습니다.")
                                .arg(double(limit_.maxTime.count()) / 1000.0)
                          + endless());
    // cancelled is optional. When set, it is asked at most once per kAskEveryMs of elapsed time,
    // the first time only after 100 ms.
    if (limit_.cancelled && elapsed - lastAsked_ >= kAskEveryMs) {
        lastAsked_ = elapsed;
        if (limit_.cancelled())
            throw ReportCancelled(quoted(templateName_, where_) + QStringLiteral(" 을(를) 읽다가 멈추었습니다."));
    }
}

ReadOnly::ReadOnly(Session& session) : session_(session)
{
    // While this object lives, the engine refuses any write, and failed() reports that through
    // writeRefused().
    Query(session_, QStringLiteral("PRAGMA query_only = ON")).exec();
}

ReadOnly::~ReadOnly()
{
    // A destructor must not throw, so a failure to switch the mode back is swallowed.
    try {
        Query(session_, QStringLiteral("PRAGMA query_only = OFF")).exec();
    } catch (...) {
        // A closed session has nothing left to protect.
    }
}

}
