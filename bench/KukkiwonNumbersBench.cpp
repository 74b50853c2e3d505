// Kukkiwon numbers and grade certificates on the generated 5,000-member
// dojang: "입     력" listing every member not left on the batch entry
// screen, "확     인" of 200 ticked rows with their certificate numbers (each
// a new grade row and "국기원" history row), and "발     부" of 300 grade
// certificates: numbering, Print and the template laid out for the preview.
#include "LargeDojang.h"

#include "common/Clock.h"
#include "common/ProgramFolder.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "exams/GradeCertificates.h"
#include "exams/ui/KukkiwonNumbersScreen.h"
#include "reports/ReportJob.h"
#include "kit/Combos.h"
#include "kit/Fields.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

MainWindow* g_main = nullptr;
// main also sets this day as the program's today, so the screen and the certificates see one date.
const QDate kExamDay(2026, 12, 13);
const QString kNewGrade = QStringLiteral("23");   // 9단: nobody holds it, so every confirmed row is new

// The batch entry screen with exam 180 of 9단 entered and every member listed.
struct EntryScreen {
    // The screen is built on the shared main window. Its exam number, grade and date are set
    // through the child widgets found by object name, as a user would fill them.
    EntryScreen() : screen(*g_main)
    {
        screen.findChild<Kit::TextField*>(QStringLiteral("edtExam"))->setValue(QStringLiteral("180"));
        screen.findChild<Kit::CodeCombo*>(QStringLiteral("cboGrade"))->setCode(kNewGrade);
        screen.findChild<Kit::DateField*>(QStringLiteral("edtExamDate"))->setDate(kExamDay);
    }
    // This is the grid's model, read fresh each time because the list is rebuilt on each entry.
    QAbstractItemModel* rows() const { return screen.findChild<QTableView*>(QStringLiteral("grdList"))->model(); }
    KukkiwonNumbersScreen screen;
};

void EnterListsEveryMember(benchmark::State& state)
{
    EntryScreen entry;
    for (auto _ : state) {
        // Only listing the members is timed. Reading the row count and cancelling back to idle
        // happen with the clock paused.
        entry.screen.btnNewClick();
        state.PauseTiming();
        state.counters["rows"] = entry.rows()->rowCount();
        entry.screen.btnCancelClick();
        state.ResumeTiming();
    }
}
// Timings use wall-clock time, so waiting outside the process's CPU time is counted too.
BENCHMARK(EnterListsEveryMember)->Unit(benchmark::kMillisecond)->UseRealTime();

// Deletes the grade rows and the "국기원" exam rows for 9단 written by a confirmation, so every round
// confirms 200 rows that are new again.
void forgetConfirmedExam(Session& session)
{
    Query(session, QStringLiteral("DELETE FROM T_국기원승품 WHERE 급품코드 = :g")).setText(QStringLiteral("g"), kNewGrade).exec();
    Query(session, QStringLiteral("DELETE FROM T_심사 WHERE 심사구분 = '국기원' AND 급품코드 = :g")).setText(QStringLiteral("g"), kNewGrade).exec();
}

void ConfirmTwoHundredTickedRows(benchmark::State& state)
{
    EntryScreen entry;
    for (auto _ : state) {
        state.PauseTiming();
        entry.screen.btnNewClick();
        QAbstractItemModel* rows = entry.rows();
        for (int row = 0; row < 200; ++row) {
            // Column 7 gets "180-0" to "180-199", column 8 gets eight-digit numbers from 26000000
            // up, and column 9 is ticked. Filling them is not timed.
            rows->setData(rows->index(row, 7), QStringLiteral("180-%1").arg(row), Qt::EditRole);
            rows->setData(rows->index(row, 8), QString::number(26000000 + row), Qt::EditRole);
            rows->setData(rows->index(row, 9), Qt::Checked, Qt::CheckStateRole);
        }
        state.ResumeTiming();
        // Only the confirmation of the ticked rows is timed.
        entry.screen.btnOkClick();
        state.PauseTiming();
        // After a successful confirmation the screen is expected back in Idle. Anything else marks
        // the benchmark as failed.
        if (entry.screen.state() != KukkiwonNumbersScreen::State::Idle)
            state.SkipWithError("the confirmation failed");
        // The data is reset before cancelling, so the next round's entry lists the same members as
        // this one.
        forgetConfirmedExam(g_main->session());
        entry.screen.btnCancelClick();
        state.ResumeTiming();
    }
}
BENCHMARK(ConfirmTwoHundredTickedRows)->Unit(benchmark::kMillisecond)->UseRealTime();

QList<GradeCertificates::Ticked> threeHundredTrainees(Session& session)
{
    // Takes the first 300 members not left, in number order, each with the name of his current
    // grade through the join on T_급품코드.
    Query query(session, QStringLiteral("SELECT a.회원명, b.급품명, a.생년월일 FROM T_회원 a JOIN T_급품코드 b ON b.급품코드 = a.급품코드 "
                                         "WHERE a.퇴관일 IS NULL ORDER BY a.회원번호 LIMIT 300"));
    query.open();
    QList<GradeCertificates::Ticked> ticked;
    for (bool more = query.first(); more; more = query.next())
        ticked.append({query.text(QStringLiteral("회원명")), query.text(QStringLiteral("급품명")), query.text(QStringLiteral("생년월일"))});
    return ticked;
}

// Both templates: 0 "형식 출력", 1 "Forms 출력".
void IssueThreeHundredCertificates(benchmark::State& state)
{
    Session& session = g_main->session();
    const QList<GradeCertificates::Ticked> ticked = threeHundredTrainees(session);
    // Argument 0 passes true and argument 1 passes false, which selects the two templates named in
    // the comment above.
    const QString report = GradeCertificates::certificateTemplate(state.range(0) == 0);
    for (auto _ : state) {
        // Each round numbers the certificates and then builds the preview document, so both steps
        // are timed together. The pages counter keeps the last round's page count.
        GradeCertificates::issue(session, ticked, QStringLiteral("180"), kExamDay);
        const ReportDocument document = ReportJob::build(session, {report, QStringLiteral("급증발부"), ReportJob::connectionString(),
                                                                   ReportRequest::Preview, {}});
        state.counters["pages"] = double(document.pages.size());
    }
    state.counters["certificates"] = double(ticked.size());
}
BENCHMARK(IssueThreeHundredCertificates)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void copyTemplates(const QString& folder)
{
    // The two certificate templates are copied from the source tree's report folder into the
    // program folder's report folder, where the report job is run from.
    QDir().mkpath(folder + QStringLiteral("/report"));
    for (const char* name : {"급증발부1.rpt", "급증발부2.rpt"})
        QFile::copy(QStringLiteral(QUENMAR_SOURCE_DIR "/report/") + QString::fromUtf8(name),
                    folder + QStringLiteral("/report/") + QString::fromUtf8(name));
}

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The program folder is the temporary folder, and the data file is taken from it, so the
    // screens find data and templates in one place.
    ProgramFolder::setPath(dir.path());
    ProgramFolder::ensureFolders();
    copyTemplates(dir.path());
    Clock::setToday(kExamDay);
    Session session(ProgramFolder::dataFile(), QStringLiteral("bench"));
    session.open();
    LargeDojang dojang;
    dojang.money = false;     // neither screen reads payments or fitness tests
    dojang.fitness = false;
    dojang.fill(session);
    MainWindow mainWindow(session);
    g_main = &mainWindow;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
