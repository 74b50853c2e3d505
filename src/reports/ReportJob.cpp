/*
 * Turns a print request into a laid-out document. It checks the connection, then finds the
 * template: a built-in layout first, otherwise a file under report/ matched without regard to
 * case. The template then goes either to the section builder or to one data fetch and layout. Any
 * ReportError raised while building is raised again naming the template file, except a cancel,
 * which passes through unchanged.
 */
#include "reports/ReportJob.h"

#include "common/ProgramFolder.h"
#include "reports/ReportData.h"
#include "reports/ReportError.h"
#include "reports/ReportFiles.h"
#include "reports/ReportLayout.h"
#include "reports/ReportSections.h"
#include "reports/ReportTemplate.h"

#include <QFileInfo>

namespace ReportJob {
namespace {

// Turns "\" into "/", then removes leading slashes and one leading "report/" in any case, so
// "\REPORT\dm.rpt" becomes "dm.rpt"; each caller adds "report/" back exactly once.
QString withoutFolder(QString name)
{
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    if (name.startsWith(QStringLiteral("report/"), Qt::CaseInsensitive))
        name.remove(0, 7);
    return name;
}

ReportTemplate loadTemplate(const QString& fileName)
{
    const QString builtIn = ReportFiles::builtIn(fileName);
    if (!builtIn.isEmpty())
        return ReportTemplate::load(builtIn);
    const QString relative = QStringLiteral("report/") + withoutFolder(fileName);
    const QString found = ReportFiles::resolve(ProgramFolder::path(), relative);
    // The message names the full path where the template was looked for, not the name as the
    // screen wrote it.
    if (found.isEmpty())
        throw ReportError(QStringLiteral("보고서 양식 %1 이(가) 없습니다.").arg(templatePath(fileName)));
    return ReportTemplate::load(found);
}

}

QString connectionString()
{
    return QStringLiteral("dsn=") + QLatin1String(ProgramFolder::kDataSourceName);
}

QString templatePath(const QString& fileName)
{
    return ProgramFolder::file(QStringLiteral("report/") + withoutFolder(fileName));
}

namespace {

ReportDocument buildLoaded(Session& session, const ReportRequest& request, ReportTemplate& layout)
{
    if (!request.windowTitle.isEmpty())
        layout.title = request.windowTitle;
    // A template with sections is built by ReportSections, which is given loadTemplate so that it
    // can load the templates the sections name.
    if (!layout.sections.isEmpty())
        return ReportSections::build(session, layout, request.params, loadTemplate, request.limit);
    const ReportRows data = ReportData::fetch(session, layout, request.params, request.limit);
    return ReportLayout::lay(layout, data.rows, data.extra);
}

}

ReportDocument build(Session& session, const ReportRequest& request)
{
    // An empty connect means the program's own data; any other value must equal "dsn=" plus the
    // data-source name, ignoring case.
    if (!request.connect.isEmpty() && request.connect.compare(connectionString(), Qt::CaseInsensitive) != 0)
        throw ReportError(QStringLiteral("데이터 원본 '%1' 에 연결할 수 없습니다.").arg(request.connect));
    ReportTemplate layout = loadTemplate(request.reportFileName);
    try {
        return buildLoaded(session, request, layout);
    } catch (const ReportCancelled&) {
        throw;
    } catch (const ReportError& error) {
        // An expression is checked where it is laid out, without knowing
        // its file; the person still needs to know which file to open.
        if (error.message().contains(layout.fileName))
            throw;
        throw ReportError(QStringLiteral("보고서 양식 %1 에서 %2").arg(layout.fileName, error.message()), error.detail());
    }
}

}
