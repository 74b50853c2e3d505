/*
 * Starts the program in this order: the font and Qt's Korean texts, then the splash, then the main
 * window on the program folder's data file, and finally the message loop. If a DbError is thrown
 * while the window is built, the splash closes, the error's message is shown, and the program ends
 * with 1. Otherwise the splash stays up until the main window is shown.
 */
#include "app/Application.h"

#include "common/ProgramFolder.h"
#include "datastore/DbError.h"
#include "datastore/Session.h"
#include "kit/Messages.h"
#include "app/MainWindow.h"
#include "app/StartupSplash.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {
// Qt's own buttons and dialogs (OK, Cancel, the file dialog) in Korean.
void loadKoreanTranslations(QApplication& app)
{
    // The translator is owned by the application; if no Korean file is found it is never
    // installed, and Qt keeps its own texts.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Korean), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

// The main window sets the locale and the formats; the font comes first so
// that the splash already uses it.
void setProgramFont(QApplication& app)
{
    QFont font(QStringLiteral("NanumGothic"));
    font.setPointSize(9);
    app.setFont(font);
}
}

void prepareKoreanApplication(QApplication& app)
{
    setProgramFont(app);
    loadKoreanTranslations(app);
}

int runQuenmar2000(int argc, char* argv[])
{
    QApplication app(argc, argv);
    prepareKoreanApplication(app);

    auto splash = std::make_unique<StartupSplash>();
    splash->show();
    // The splash is painted and events are processed now, because building the main window blocks
    // the loop and the splash would otherwise stay blank.
    splash->repaint();
    QApplication::processEvents();
    QCoreApplication::setApplicationName(QStringLiteral("Quenmar2000KVQE"));

    ProgramFolder::ensureFolders();
    Session session(ProgramFolder::dataFile());
    std::unique_ptr<MainWindow> mainWindow;
    try {
        mainWindow = std::make_unique<MainWindow>(session);
    } catch (const DbError& error) {
        splash.reset();
        Messages::error(nullptr, error.message());
        return 1;
    }
    mainWindow->show();
    splash.reset();
    return app.exec();
}
