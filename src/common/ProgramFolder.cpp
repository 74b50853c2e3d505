/*
 * Resolves the program's root folder and builds paths under it. path() takes a folder set by
 * setPath() first, then the QUENMAR_HOME environment variable, then the executable's folder. Each
 * is returned with forward slashes and one trailing slash, so file() only has to append a relative
 * part. ensureFolders() creates the standard subfolder tree under whichever root is in force.
 */
#include "common/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace ProgramFolder {
namespace {
QString& overridden()
{
    // A function-local static, so the override exists before any caller reaches it; empty means no
    // override is set.
    static QString folder;
    return folder;
}

QString withSlash(QString folder)
{
    // Backslashes become forward slashes, so Windows-style input joins like a Qt path: "C:\q"
    // gives "C:/q/".
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
}

QString path()
{
    if (!overridden().isEmpty())
        return overridden();
    // The variable is read again on every call and is not cached.
    const QString home = qEnvironmentVariable("QUENMAR_HOME");
    if (!home.isEmpty())
        return withSlash(QDir(home).absolutePath());
    return withSlash(QCoreApplication::applicationDirPath());
}

void setPath(const QString& folder)
{
    // An empty folder clears the override, so the environment variable or the application folder
    // applies again. A relative folder is made absolute against the current directory at the time
    // of this call.
    overridden() = folder.isEmpty() ? QString() : withSlash(QDir(folder).absolutePath());
}

QString file(const QString& relative)
{
    QString tail = relative;
    tail.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Leading slashes are stripped so the root's trailing slash is not doubled: "/Data/x.db" under
    // "C:/q/" gives "C:/q/Data/x.db".
    while (tail.startsWith(QLatin1Char('/')))
        tail.remove(0, 1);
    return path() + tail;
}

QString dataFile()
{
    return file(QStringLiteral("Data/") + QLatin1String(kDataSourceName) + QStringLiteral(".db"));
}

QStringList standardFolders()
{
    return {QStringLiteral("Data"),
            QStringLiteral("report"),
            QStringLiteral("backup"),
            QStringLiteral("images"),
            QStringLiteral("인터넷통보자료"),
            QStringLiteral("인터넷통보자료/결석통보"),
            QStringLiteral("인터넷통보자료/납부영수증"),
            QStringLiteral("인터넷통보자료/납부통지서"),
            QStringLiteral("인터넷통보자료/심사결과"),
            QStringLiteral("인터넷통보자료/심사안내문"),
            QStringLiteral("인터넷통보자료/통신문"),
            QStringLiteral("인터넷통보자료/체력측정"),
            QStringLiteral("인터넷통보자료/수련생자료"),
            QStringLiteral("인터넷통보자료/SMS"),
            QStringLiteral("심사접수"),
            QStringLiteral("퇴관자료"),
            QStringLiteral("입관자료"),
            QStringLiteral("분석자료"),
            QStringLiteral("수련계획")};
}

void ensureFolders()
{
    // mkpath creates any missing parents and leaves existing folders as they are.
    const QDir root(path());
    for (const QString& folder : standardFolders())
        root.mkpath(folder);
}

}
