/*
 * Fills the screen opener's table with every screen and action the program can reach, grouped by
 * area. Each entry pairs a name with a style and a factory lambda. The opener calls the factory
 * only when that screen is first opened, so the lambdas capture the main window by reference and
 * build the screen lazily. Every registration makes the opener emit availabilityChanged, so menus
 * and buttons can update as the table grows. registerAll is the single entry point and calls every
 * group once.
 */
#include "app/ScreenCatalogue.h"

#include "attendance/ui/AttendanceScreen.h"
#include "cashbook/ui/CashBookScreen.h"
#include "documents/ui/AwardCertificatesScreen.h"
#include "documents/ui/MembershipCardsScreen.h"
#include "documents/ui/CompletionCertificatesScreen.h"
#include "documents/ui/CompletionCertificateLogScreen.h"
#include "documents/ui/TraineeRegisterScreen.h"
#include "exams/ui/ExamResultsScreen.h"
#include "exams/ui/ExamNoticeScreen.h"
#include "exams/ui/GradeCertificatesScreen.h"
#include "exams/ui/ScoreSheetScreen.h"
#include "exams/ui/KukkiwonApplicationScreen.h"
#include "exams/ui/ScoringResultScreen.h"
#include "exams/ui/ExamApplicationScreen.h"
#include "exams/ui/KukkiwonNumbersScreen.h"
#include "exchange/ui/DataActions.h"
#include "exchange/ui/CentralReportScreen.h"
#include "exchange/ui/TransferInScreen.h"
#include "exchange/ui/TransferOutScreen.h"
#include "exchange/ui/PeriodDeletionScreen.h"
#include "exchange/ui/NoticeUploadScreen.h"
#include "fees/ui/MonthClosingCancelScreen.h"
#include "fees/ui/MonthClosingScreen.h"
#include "fees/ui/FeeScreen.h"
#include "fees/ui/CashOpeningBalanceScreen.h"
#include "fitness/ui/FitnessScreen.h"
#include "fitness/ui/FitnessEvaluationTextsScreen.h"
#include "fitness/ui/FitnessNormsScreen.h"
#include "members/ui/EnrolmentForm.h"
#include "members/ui/PersonalCard.h"
#include "members/ui/LeaveRestReturnScreen.h"
#include "app/CommandMap.h"
#include "app/ScreenOpener.h"
#include "app/TaskLauncher.h"
#include "app/MainWindow.h"
#include "app/ClosingPicture.h"
#include "statistics/ui/HeadcountScreen.h"
#include "statistics/ui/InquiryScreen.h"

namespace ScreenCatalogue {
namespace {
// Registers the shell screens, which are built without the main window.
void registerShell(ScreenOpener& opener)
{
    // Adds one Launcher-style screen per entry in CommandMap::launchers(). The launcher is
    // captured by value, so each factory keeps its own copy after the loop moves on. The opener is
    // captured by reference and must exist whenever the factory runs.
    for (const CommandMap::Launcher& launcher : CommandMap::launchers())
        opener.registerScreen(launcher.screen, ScreenOpener::Style::Launcher,
                              [&opener, launcher] { return new TaskLauncher(launcher, opener); });
    // The closing picture also uses the Launcher style. That style shows it as a frameless
    // sub-window that stays maximized, not as a sized work window.
    opener.registerScreen(QStringLiteral("ClosingPicture"), ScreenOpener::Style::Launcher, [] { return new ClosingPicture; });
}

// Fee screens. The three Dialog ones open as top-level windows centred on the main window's
// screen. FeeScreen opens as a work-area sub-window.
void registerFees(ScreenOpener& opener, MainWindow& mainWindow)
{
    // A Dialog-style screen is reparented to the main window with the Qt::Dialog flag, sized to
    // its contents and shown.
    opener.registerScreen(QStringLiteral("CashOpeningBalanceScreen"), ScreenOpener::Style::Dialog,
                          [&mainWindow] { return new CashOpeningBalanceScreen(mainWindow); });
    opener.registerScreen(QStringLiteral("MonthClosingScreen"), ScreenOpener::Style::Dialog,
                          [&mainWindow] { return new MonthClosingScreen(mainWindow); });
    opener.registerScreen(QStringLiteral("MonthClosingCancelScreen"), ScreenOpener::Style::Dialog,
                          [&mainWindow] { return new MonthClosingCancelScreen(mainWindow); });
    // A Work-style screen goes into the work area at kWorkSize in the top-left corner, unless its
    // target asks for it maximized.
    opener.registerScreen(QStringLiteral("FeeScreen"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new FeeScreen(mainWindow); });
}


// Member screens, all of the Work style. This makes them sub-windows of the work area.
void registerMembers(ScreenOpener& opener, MainWindow& mainWindow)
{
    opener.registerScreen(QStringLiteral("EnrolmentForm"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new EnrolmentForm(mainWindow); });
    opener.registerScreen(QStringLiteral("PersonalCard"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new PersonalCard(mainWindow); });
    opener.registerScreen(QStringLiteral("LeaveRestReturnScreen"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new LeaveRestReturnScreen(mainWindow); });
}

// Fitness screens. Only the norms screen is a Dialog. The evaluation texts share the Work style
// with the main fitness screen.
void registerFitness(ScreenOpener& opener, MainWindow& mainWindow)
{
    opener.registerScreen(QStringLiteral("FitnessScreen"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new FitnessScreen(mainWindow); });
    opener.registerScreen(QStringLiteral("FitnessNormsScreen"), ScreenOpener::Style::Dialog,
                          [&mainWindow] { return new FitnessNormsScreen(mainWindow); });
    opener.registerScreen(QStringLiteral("FitnessEvaluationTextsScreen"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new FitnessEvaluationTextsScreen(mainWindow); });
}

// The cash book has one Work-style screen.
void registerCashBook(ScreenOpener& opener, MainWindow& mainWindow)
{
    opener.registerScreen(QStringLiteral("CashBookScreen"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new CashBookScreen(mainWindow); });
}

// Data exchange. It mixes two actions with Work-style screens.
void registerExchange(ScreenOpener& opener, MainWindow& mainWindow)
{
    // An action has no window. Opening its name runs the lambda at once and returns null instead
    // of a widget.
    opener.registerAction(QStringLiteral("Backup"), [&mainWindow] { DataActions::backup(&mainWindow, mainWindow.session()); });
    // The restore action gets the same arguments as the backup action: the main window as parent
    // and its session.
    opener.registerAction(QStringLiteral("Restore"), [&mainWindow] { DataActions::restore(&mainWindow, mainWindow.session()); });
    opener.registerScreen(QStringLiteral("PeriodDeletionScreen"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new PeriodDeletionScreen(mainWindow); });
    opener.registerScreen(QStringLiteral("CentralReportScreen"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new CentralReportScreen(mainWindow); });
    opener.registerScreen(QStringLiteral("TransferOutScreen"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TransferOutScreen(mainWindow); });
    opener.registerScreen(QStringLiteral("TransferInScreen"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TransferInScreen(mainWindow); });
    // The three upload screens are registered under their own names. They are separate entries
    // even though no header of their own is included here.
    opener.registerScreen(QStringLiteral("TraineeDataUploadScreen"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TraineeDataUploadScreen(mainWindow); });
    opener.registerScreen(QStringLiteral("NewsletterUploadScreen"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new NewsletterUploadScreen(mainWindow); });
    opener.registerScreen(QStringLiteral("TextMessageUploadScreen"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TextMessageUploadScreen(mainWindow); });
}

// Attendance has one Work-style screen.
void registerAttendance(ScreenOpener& opener, MainWindow& mainWindow)
{
    opener.registerScreen(QStringLiteral("AttendanceScreen"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new AttendanceScreen(mainWindow); });
}

// Document screens. The award and membership card screens are Dialogs, and the rest are Work
// sub-windows.
void registerDocuments(ScreenOpener& opener, MainWindow& mainWindow)
{
    opener.registerScreen(QStringLiteral("AwardCertificatesScreen"), ScreenOpener::Style::Dialog,
                          [&mainWindow] { return new AwardCertificatesScreen(mainWindow); });
    opener.registerScreen(QStringLiteral("MembershipCardsScreen"), ScreenOpener::Style::Dialog,
                          [&mainWindow] { return new MembershipCardsScreen(mainWindow); });
    opener.registerScreen(QStringLiteral("CompletionCertificatesScreen"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new CompletionCertificatesScreen(mainWindow); });
    opener.registerScreen(QStringLiteral("CompletionCertificateLogScreen"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new CompletionCertificateLogScreen(mainWindow); });
    opener.registerScreen(QStringLiteral("TraineeRegisterScreen"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new TraineeRegisterScreen(mainWindow); });
}

// Exam screens. Scoring result, score sheet and Kukkiwon application are Dialogs, and the other
// five are Work sub-windows.
void registerExams(ScreenOpener& opener, MainWindow& mainWindow)
{
    opener.registerScreen(QStringLiteral("GradeCertificatesScreen"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new GradeCertificatesScreen(mainWindow); });
    opener.registerScreen(QStringLiteral("KukkiwonNumbersScreen"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new KukkiwonNumbersScreen(mainWindow); });
    opener.registerScreen(QStringLiteral("ExamResultsScreen"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new ExamResultsScreen(mainWindow); });
    opener.registerScreen(QStringLiteral("ScoringResultScreen"), ScreenOpener::Style::Dialog,
                          [&mainWindow] { return new ScoringResultScreen(mainWindow); });
    opener.registerScreen(QStringLiteral("ExamNoticeScreen"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new ExamNoticeScreen(mainWindow); });
    opener.registerScreen(QStringLiteral("ExamApplicationScreen"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new ExamApplicationScreen(mainWindow); });
    opener.registerScreen(QStringLiteral("ScoreSheetScreen"), ScreenOpener::Style::Dialog,
                          [&mainWindow] { return new ScoreSheetScreen(mainWindow); });
    opener.registerScreen(QStringLiteral("KukkiwonApplicationScreen"), ScreenOpener::Style::Dialog,
                          [&mainWindow] { return new KukkiwonApplicationScreen(mainWindow); });
}

// Statistics screens.
void registerStatistics(ScreenOpener& opener, MainWindow& mainWindow)
{
    opener.registerScreen(QStringLiteral("HeadcountScreen"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new HeadcountScreen(mainWindow); });
    // Only InquiryScreen lists its built pages. A target on page 0 or on kKukkiwonPage counts as
    // available. A target on any other nonzero page does not, so its menu entry stays disabled.
    opener.registerScreen(QStringLiteral("InquiryScreen"), ScreenOpener::Style::Work,
                          [&mainWindow] { return new InquiryScreen(mainWindow); }, {InquiryScreen::kKukkiwonPage});
}
}

// Registers every group in turn. The names do not overlap, so the order changes nothing in the
// table. Registering a name twice would replace the earlier entry. The factories keep references
// to both arguments, so both must outlive any later open call.
void registerAll(ScreenOpener& opener, MainWindow& mainWindow)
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
