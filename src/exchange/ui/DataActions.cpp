/*
 * Carries out the menu's backup and restore actions. Each reaches outside the program through a
 * replaceable hook held in a function-local static: a save-path chooser and a program starter.
 * When a hook is empty, the real file dialog or detached start is used instead. Backup proposes
 * backup/<data source name>.db in the program folder, copies the data to the chosen path and
 * reports the outcome. Restore asks first, queues the window's close, closes the session and
 * launches the restore program from the program folder.
 */
#include "exchange/ui/DataActions.h"

#include "common/ProgramFolder.h"
#include "datastore/DataBackup.h"
#include "datastore/Session.h"
#include "kit/ActionGuard.h"
#include "kit/Messages.h"
#include "kit/Desk.h"

#include <QDir>
#include <QFileDialog>
#include <QMetaObject>
#include <QProcess>

namespace DataActions {
namespace {

// The static is created on first use, so the hook exists whenever it is asked for; assigning an
// empty function brings back the real dialog.
SavePathChooser& savePathChooser()
{
    static SavePathChooser current;
    return current;
}

ProgramStarter& programStarter()
{
    static ProgramStarter current;
    return current;
}

QString chooseSavePath(QWidget* parent, const QString& proposed)
{
    if (savePathChooser())
        return savePathChooser()(parent, proposed);
    return QFileDialog::getSaveFileName(parent, QStringLiteral("보관할 곳을 선택하세요 "), proposed,
                                        QStringLiteral("Quenmar Data File (*.db)"));
}

bool startProgram(const QString& program)
{
    if (programStarter())
        return programStarter()(program);
    // Detached, with the program folder as working directory, so the started program keeps running
    // after this one closes.
    return QProcess::startDetached(program, {}, ProgramFolder::path());
}

}

void setSavePathChooser(SavePathChooser chooser)
{
    savePathChooser() = std::move(chooser);
}

void setProgramStarter(ProgramStarter starter)
{
    programStarter() = std::move(starter);
}

void backup(QWidget* window, Session& session)
{
    const QString proposed = ProgramFolder::file(QStringLiteral("backup/") + QLatin1String(ProgramFolder::kDataSourceName)
                                                 + QStringLiteral(".db"));
    // An empty answer means the dialog was cancelled and nothing is copied; trimming makes a path
    // of only spaces count the same.
    const QString target = chooseSavePath(window, proposed).trimmed();
    if (target.isEmpty())
        return;
    if (guardedAction(window, QStringLiteral("자료 보관에 실패 하였습니다. 관리자에게 문의 하세요."),
                      [&] { DataBackup::copyTo(session, target); }))
        Messages::information(window, QStringLiteral("자료가 성공적으로 보관 되었습니다."));
}

void restore(QWidget* window, Session& session)
{
    const QString question = QStringLiteral("자료 복구를 위해서는 ") + QLatin1String(ProgramFolder::kDataSourceName)
                             + QStringLiteral("을 종료해야 합니다. 종료 하시겠습니까?");
    // Only Yes goes on; No, Cancel or dismissing the box leaves the session open and the program
    // running.
    if (Messages::show(window, QMessageBox::Warning, QStringLiteral("확인"), question,
                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
        != QMessageBox::Yes)
        return;
    // The program ends once this action has returned, whether the restore
    // program started or not: the data file is released before it starts.
    QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    session.close();
    QDir::setCurrent(ProgramFolder::path());
    if (!startProgram(ProgramFolder::file(kRestoreProgram)))
        Messages::show(window, QMessageBox::Warning, QStringLiteral("확인"),
                       QStringLiteral("자료 복구에 실패 하였습니다. 관리자에게 문의 하세요."));
}

}
