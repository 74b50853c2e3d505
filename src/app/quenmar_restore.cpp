// quenmar-restore: puts a copy kept with "자료보관" back in place of the data
// file. Started by the program's "자료복구" after it has ended; the user
// starts the program again afterwards.
#include "common/ProgramFolder.h"
#include "exchange/ui/RestoreWindow.h"
#include "app/Application.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    prepareKoreanApplication(app);
    ProgramFolder::ensureFolders();
    RestoreWindow window;
    window.show();
    return app.exec();
}
