/*
 * Fills a ScreenOpener with the screens and actions the program can start, each under the name
 * that menus, buttons and TfMain open it by. Each entry pairs a name with a style and a factory
 * lambda. Nothing is built here: a factory runs only when the opener calls it, and each call of a
 * screen factory makes a new screen. Apart from the launchers and Tfexit, every factory holds the
 * main window by reference and passes it on, so that window must stay valid for as long as the
 * opener may call them. TfMain's constructor calls registerAll right after creating the opener,
 * and before it builds the menus and toolbar and shows which targets are available.
 */
#include "shell/ui/ScreenCatalogue.h"

#include "attendance/ui/TfAtt0010.h"
#include "cashbook/ui/TfMon0010.h"
#include "documents/ui/TfPri0010.h"
#include "documents/ui/TfPri0040.h"
#include "documents/ui/TfPri8010.h"
#include "documents/ui/TfPri8020.h"
#include "documents/ui/TfPri8030.h"
#include "exams/ui/TfInp0011.h"
#include "exams/ui/TfPri0050.h"
#include "exams/ui/TfPri0070.h"
#include "exams/ui/TfPri0090.h"
#include "exams/ui/TfPri4040.h"
#include "exams/ui/TfPriSinchung.h"
#include "exams/ui/TfrmDanNoInput.h"
#include "exchange/ui/DataActions.h"
#include "exchange/ui/TfAssSend.h"
#include "exchange/ui/TfDataReceive.h"
#include "exchange/ui/TfDataSend.h"
#include "exchange/ui/TfDel10.h"
#include "exchange/ui/TfUploadCreate.h"
#include "fees/ui/TfEndCancel.h"
#include "fees/ui/TfEndYesNo.h"
#include "fees/ui/TfFee0010.h"
#include "fees/ui/TfMoneyMaster.h"
#include "fitness/ui/TfBod0010.h"
#include "fitness/ui/TfEstimate.h"
#include "fitness/ui/TfMunche.h"
#include "members/ui/TfPer0010.h"
#include "members/ui/TfPer0020.h"
#include "members/ui/TfRet0010.h"
#include "shell/CommandMap.h"
#include "shell/ui/ScreenOpener.h"
#include "shell/ui/TfLauncher.h"
#include "shell/ui/TfMain.h"
#include "shell/ui/Tfexit.h"
#include "statistics/ui/TfMem0010.h"

namespace ScreenCatalogue {
namespace {
void registerShell(ScreenOpener& opener)
{
    // CommandMap's launcher list decides how many launcher screens exist. Each factory keeps its
    // own copy of its launcher entry, and holds the opener by reference so that it can hand the
    // opener to every TfLauncher it builds.
    for (const CommandMap::Launcher& launcher : CommandMap::launchers())
        opener.registerScreen(launcher.screen, ScreenOpener::Style::Launcher,
                              [&opener, launcher] { return new TfLauncher(launcher, opener); });
    // Tfexit takes no main window. TfMain::showExitPicture asks for it under this exact name when
    // the main window closes.
    opener.registerScreen(QStringLiteral("Tfexit"), ScreenOpener::Style::Launcher, [] { return new Tfexit; });
}

// TfMain::CheckCashClosing opens TfMoneyMaster and TfEndYesNo by these names when the cash book's
// gate fails. It then calls setMonth with a QDate on the TfEndYesNo it gets back, so both keys and
// that invokable must stay as they are.
void registerFees(ScreenOpener& opener, TfMain& mainWindow)
{
    opener.registerScreen(QStringLiteral("TfMoneyMaster"), ScreenOpener::Style::Dialog,
                          [&mainWindow] { return new TfMoneyMaster(mainWindow); });
    opener.registerScreen(QStringLiteral("TfEndYesNo"), ScreenOpener::Style::Dialog,
                          [&mainWindow] { return new TfEndYesNo(mainWindow); });
    opener.registerScreen(QStringLiteral("TfEndCancel"), ScreenOpener::Style::Dialog,
                          [&mainWindow] { return new TfEndCancel(mainWindow); });
    opener.registerScreen(QStringLiteral("TfFee0010"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfFee0010(mainWindow); });
}


void registerMembers(ScreenOpener& opener, TfMain& mainWindow)
{
    opener.registerScreen(QStringLiteral("TfPer0010"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfPer0010(mainWindow); });
    opener.registerScreen(QStringLiteral("TfPer0020"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfPer0020(mainWindow); });
    opener.registerScreen(QStringLiteral("TfRet0010"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfRet0010(mainWindow); });
}

void registerFitness(ScreenOpener& opener, TfMain& mainWindow)
{
    // Styles are set per screen, not per group: TfMunche is a Dialog between two Work screens, and
    // the opener decides what each style means.
    opener.registerScreen(QStringLiteral("TfBod0010"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfBod0010(mainWindow); });
    opener.registerScreen(QStringLiteral("TfMunche"), ScreenOpener::Style::Dialog,
                          [&mainWindow] { return new TfMunche(mainWindow); });
    opener.registerScreen(QStringLiteral("TfEstimate"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfEstimate(mainWindow); });
}

// Registration carries no gate; TfMain::runTarget checks the target's cashGate before it asks the
// opener to open anything.
void registerCashBook(ScreenOpener& opener, TfMain& mainWindow)
{
    opener.registerScreen(QStringLiteral("TfMon0010"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfMon0010(mainWindow); });
}

void registerExchange(ScreenOpener& opener, TfMain& mainWindow)
{
    // Backup and Restore are actions, not screens. Their callables return nothing, and each call
    // runs the DataActions step with the main window instead of creating a window.
    opener.registerAction(QStringLiteral("Backup"), [&mainWindow] { DataActions::backup(mainWindow); });
    opener.registerAction(QStringLiteral("Restore"), [&mainWindow] { DataActions::restore(mainWindow); });
    opener.registerScreen(QStringLiteral("TfDel10"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfDel10(mainWindow); });
    opener.registerScreen(QStringLiteral("TfAssSend"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfAssSend(mainWindow); });
    opener.registerScreen(QStringLiteral("TfDataSend"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfDataSend(mainWindow); });
    opener.registerScreen(QStringLiteral("TfDataReceive"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfDataReceive(mainWindow); });
    opener.registerScreen(QStringLiteral("TfUploadCreate1"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfUploadCreate1(mainWindow); });
    opener.registerScreen(QStringLiteral("TfUploadCreate2"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfUploadCreate2(mainWindow); });
    opener.registerScreen(QStringLiteral("TfUploadCreate9"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfUploadCreate9(mainWindow); });
}

void registerAttendance(ScreenOpener& opener, TfMain& mainWindow)
{
    opener.registerScreen(QStringLiteral("TfAtt0010"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfAtt0010(mainWindow); });
}

void registerDocuments(ScreenOpener& opener, TfMain& mainWindow)
{
    opener.registerScreen(QStringLiteral("TfPri0010"), ScreenOpener::Style::Dialog,
                          [&mainWindow] { return new TfPri0010(mainWindow); });
    opener.registerScreen(QStringLiteral("TfPri0040"), ScreenOpener::Style::Dialog,
                          [&mainWindow] { return new TfPri0040(mainWindow); });
    opener.registerScreen(QStringLiteral("TfPri8010"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfPri8010(mainWindow); });
    opener.registerScreen(QStringLiteral("TfPri8020"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfPri8020(mainWindow); });
    opener.registerScreen(QStringLiteral("TfPri8030"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfPri8030(mainWindow); });
}

// Each helper registers exactly the screens whose headers come from its module folder. That is why
// TfPri0050, 0070, 0090, 4040 and TfPriSinchung are here under exams and not under documents.
void registerExams(ScreenOpener& opener, TfMain& mainWindow)
{
    opener.registerScreen(QStringLiteral("TfPri0070"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfPri0070(mainWindow); });
    opener.registerScreen(QStringLiteral("TfrmDanNoInput"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfrmDanNoInput(mainWindow); });
    opener.registerScreen(QStringLiteral("TfInp0011"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfInp0011(mainWindow); });
    opener.registerScreen(QStringLiteral("TfPri4040"), ScreenOpener::Style::Dialog,
                          [&mainWindow] { return new TfPri4040(mainWindow); });
    opener.registerScreen(QStringLiteral("TfPri0050"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfPri0050(mainWindow); });
    opener.registerScreen(QStringLiteral("TfPriSinchung"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfPriSinchung(mainWindow); });
    opener.registerScreen(QStringLiteral("TfPri0090"), ScreenOpener::Style::Dialog,
                          [&mainWindow] { return new TfPri0090(mainWindow); });
}

void registerStatistics(ScreenOpener& opener, TfMain& mainWindow)
{
    opener.registerScreen(QStringLiteral("TfMem0010"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TfMem0010(mainWindow); });
}
}

// Each helper only adds registrations, and this order is the order in which they reach the opener.
// A name that no helper registers has no factory in the opener.
void registerAll(ScreenOpener& opener, TfMain& mainWindow)
{
    registerShell(opener);
    registerFees(opener, mainWindow);
    registerMembers(opener, mainWindow);
    registerAttendance(opener, mainWindow);
    registerStatistics(opener, mainWindow);
    registerDocuments(opener, mainWindow);
    registerExams(opener, mainWindow);
    registerFitness(opener, mainWindow);
    registerCashBook(opener, mainWindow);
    registerExchange(opener, mainWindow);
}

}
