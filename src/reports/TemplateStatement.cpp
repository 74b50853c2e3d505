#include "reports/TemplateStatement.h"

#include "datastore/Query.h"
#include "reports/ReportError.h"

#include <QRegularExpression>

namespace TemplateStatement {
namespace {

// The statement with comments removed and quoted text blanked, so that
// keywords and ";" are only found where the engine would see them.
QString bareStatement(const QString& sql)
{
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

}

void check(const QString& sql, const QString& templateName, const QString& where)
{
    QString bare = bareStatement(sql).trimmed();
    while (bare.endsWith(QLatin1Char(';')))
        bare = bare.chopped(1).trimmed();
    if (bare.contains(QLatin1Char(';')))
        throw ReportError(quoted(templateName, where)
                          + QStringLiteral(" 에 문장이 둘 이상 있습니다. 문장은 하나만 씁니다(; 로 잇지 않습니다)."));
    static const QRegularExpression attach(QStringLiteral("\\b(ATTACH|DETACH)\\b"), QRegularExpression::CaseInsensitiveOption);
    if (attach.match(bare).hasMatch())
        throw ReportError(quoted(templateName, where)
                          + QStringLiteral(" 은(는) 다른 데이터 파일을 붙이는 문장이라 실행하지 않았습니다."));
    static const QRegularExpression reading(QStringLiteral("^(SELECT|WITH|VALUES)\\b"), QRegularExpression::CaseInsensitiveOption);
    if (!reading.match(bare).hasMatch())
        throw ReportError(writeRefused(templateName, where));
}

QString writeRefused(const QString& templateName, const QString& where)
{
    return quoted(templateName, where)
           + QStringLiteral(" 은(는) 자료를 읽는 SELECT 문장이 아니라서 실행하지 않았습니다. 양식은 자료를 바꿀 수 없습니다.");
}

ReadOnly::ReadOnly(Session& session) : session_(session)
{
    Query(session_, QStringLiteral("PRAGMA query_only = ON")).exec();
}

ReadOnly::~ReadOnly()
{
    try {
        Query(session_, QStringLiteral("PRAGMA query_only = OFF")).exec();
    } catch (...) {
        // A closed session has nothing left to protect.
    }
}

}
