// quenmar-report TEMPLATE OUT.pdf [NAME=VALUE ...]
// Renders a template against the data file of the program folder
// (QUENMAR_HOME honoured) to PDF, for scripted printing and checks.
#include "common/ProgramFolder.h"
#include "common/UserError.h"
#include "datastore/Session.h"
#include "reports/ReportError.h"
#include "reports/ReportJob.h"
#include "reports/ReportPainter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace {

// A checking tool must not leave an empty data file behind where none was.
void requireDataFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw UserError(QStringLiteral("데이터 파일 %1 이(가) 없습니다. 프로그램 폴더(QUENMAR_HOME)를 확인하십시오.").arg(path));
}

// Checked before painting, so the person gets a reason rather than a
// painter warning; a file that was not there before is not left behind.
void requireWritable(const QString& path)
{
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        throw UserError(QStringLiteral("%1 을(를) 쓸 수 없습니다: 폴더 %2 이(가) 없습니다.").arg(path, info.absolutePath()));
    const bool existed = info.exists();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw UserError(QStringLiteral("%1 을(를) 쓸 수 없습니다: 쓰기 권한이 없거나 다른 프로그램이 쓰고 있습니다.").arg(path));
    file.close();
    if (!existed)
        file.remove();
}

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: quenmar-report TEMPLATE OUT.pdf [NAME=VALUE ...]\n");
        return 2;
    }
    ReportRequest request;
    request.reportFileName = args[1];
    for (const QString& pair : args.mid(3))
        request.params.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    try {
        requireDataFile(ProgramFolder::dataFile());
        requireWritable(args[2]);
        Session session(ProgramFolder::dataFile(), QStringLiteral("report-tool"));
        session.open();
        const ReportDocument document = ReportJob::build(session, request);
        if (!ReportPainter::writePdf(document, args[2]))
            throw UserError(QStringLiteral("%1 을(를) 쓸 수 없습니다.").arg(args[2]));
        std::printf("%s: %lld page(s)\n", qPrintable(args[2]), static_cast<long long>(document.pages.size()));
    } catch (const ReportError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        if (!error.detail().isEmpty())
            std::fprintf(stderr, "자세히: %s\n", qPrintable(error.detail()));
        return 1;
    } catch (const UserError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
