// Printouts of the documents and exam screens on the generated 5,000-member
// dojang: filling Print for the whole trainee register and for every
// membership card, laying every card out and writing it to PDF, and
// numbering 300 grade certificates; listing every member for a Kukkiwon
// exam and confirming 200 ticked rows.
#include "LargeDojang.h"

#include "common/ProgramFolder.h"
#include "datastore/Session.h"
#include "documents/MembershipCards.h"
#include "documents/TraineeRegister.h"
#include "datastore/CachedTable.h"
#include "exams/GradeCertificates.h"
#include "exams/KukkiwonExams.h"
#include "reports/ReportData.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPainter.h"
#include "reports/ReportTemplate.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A function-local static holds the path. main sets it before RunSpecifiedBenchmarks, and each
// benchmark opens its own session on it.
QString& dataFile()
{
    static QString file;
    return file;
}

// Each round lists every trainee with empty filters and writes them all to Print. Listing and
// filling are timed together.
void RegisterPrintRows(benchmark::State& state)
{
    Session session(dataFile(), QStringLiteral("bench"));
    session.open();
    for (auto _ : state) {
        const auto all = TraineeRegister::trainees(session, {}, {}, {});
        TraineeRegister::fill(session, all, QString(), QStringLiteral("정기 승급심사"));
        state.counters["trainees"] = double(all.size());
    }
}
BENCHMARK(RegisterPrintRows)->Unit(benchmark::kMillisecond);

void CardPrintRows(benchmark::State& state)
{
    Session session(dataFile(), QStringLiteral("bench"));
    session.open();
    // fillSheets returns the number of cards written, which becomes the counter.
    for (auto _ : state)
        state.counters["cards"] = MembershipCards::fillSheets(session, QString());
}
BENCHMARK(CardPrintRows)->Unit(benchmark::kMillisecond);

void CardsToPdf(benchmark::State& state)
{
    Session session(dataFile(), QStringLiteral("bench"));
    session.open();
    // Print is filled once before the loop. Each round then fetches rows through the template,
    // lays out the pages and overwrites the same PDF file.
    MembershipCards::fillSheets(session, QString());
    // QUENMAR_SOURCE_DIR has to be defined at build time for the template path to resolve.
    const ReportTemplate layout = ReportTemplate::load(QString::fromUtf8(QUENMAR_SOURCE_DIR "/report/관원증1.rpt"));
    QTemporaryDir out;
    for (auto _ : state) {
        const ReportRows rows = ReportData::fetch(session, layout);
        const ReportDocument document = ReportLayout::lay(layout, rows.rows, rows.extra);
        ReportPainter::writePdf(document, out.filePath(QStringLiteral("cards.pdf")));
        state.counters["pages"] = double(document.pages.size());
    }
}
BENCHMARK(CardsToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

void GradeCertificatesIssued(benchmark::State& state)
{
    Session session(dataFile(), QStringLiteral("bench"));
    session.open();
    QList<GradeCertificates::Ticked> ticked;
    // The first 300 active trainees by division and grade. mid returns fewer if fewer exist.
    for (const auto& trainee : ActiveTrainees::list(session, {}, QString(), ActiveTrainees::Order::ByDivisionAndGrade).mid(0, 300))
        ticked.append({trainee.name, trainee.grade, trainee.birthDate});
    for (auto _ : state)
        state.counters["certificates"] = double(GradeCertificates::issue(session, ticked, QStringLiteral("12"), QDate(2026, 3, 5)).size());
}
BENCHMARK(GradeCertificatesIssued)->Unit(benchmark::kMillisecond);

void KukkiwonEntryListed(benchmark::State& state)
{
    Session session(dataFile(), QStringLiteral("bench"));
    session.open();
    CachedTable table(session, {});
    for (auto _ : state) {
        // Each round loads the proposal again into the same CachedTable, so the counter shows that
        // table's final row count.
        KukkiwonExams::loadProposal(table, session, QString(), {}, {QStringLiteral("15"), QStringLiteral("1단")}, 57,
                                    QStringLiteral("2026-03-05"));
        state.counters["members"] = table.rowCount();
    }
}
BENCHMARK(KukkiwonEntryListed)->Unit(benchmark::kMillisecond);

void KukkiwonEntryConfirmed(benchmark::State& state)
{
    Session session(dataFile(), QStringLiteral("bench"));
    session.open();
    CachedTable table(session, {});
    KukkiwonExams::loadProposal(table, session, QString(), {}, {QStringLiteral("16"), QStringLiteral("2단")}, 58,
                                QStringLiteral("2026-04-05"));
    // Up to 200 rows are ticked, each with its own number. For example, row 5 gets "7000005".
    for (int row = 0; row < 200 && row < table.rowCount(); ++row) {
        table.setValue(row, QStringLiteral("선택"), QStringLiteral("1"));
        table.setValue(row, QStringLiteral("단증번호"), QString::number(7000000 + row));
    }
    // The ticked entries are taken once, and record writes that same list in every round.
    const QList<KukkiwonExams::Entry> ticked = KukkiwonExams::tickedEntries(table);
    for (auto _ : state)
        KukkiwonExams::record(session, ticked);
    state.counters["rows"] = double(ticked.size());
}
BENCHMARK(KukkiwonEntryConfirmed)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    // The offscreen platform lets the GUI application start without a display. PDF painting needs
    // the QGuiApplication.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    // The program folder is pointed at the temporary directory, so the generated file is deleted
    // when dir goes out of scope.
    ProgramFolder::setPath(dir.path());
    ProgramFolder::ensureFolders();
    dataFile() = ProgramFolder::dataFile();
    {
        Session session(dataFile(), QStringLiteral("generate"));
        session.open();
        LargeDojang dojang;
        dojang.money = false;
        dojang.fill(session);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
