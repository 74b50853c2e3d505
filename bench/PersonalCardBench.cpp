// The personal card on a large dojang with 15 years of payments and records:
// opening it (the list of every member not left), loading a member with his
// family and photo, a previous/next step, saving a details change with two
// family rows, and deleting a member with all his records; then the record
// tabs: a member loaded on a tab, switching tabs, the exam tab drawn with
// its evaluation lines, and "확     인" with one change in every set.
#include "LargeDojang.h"

#include "common/Clock.h"
#include "common/ProgramFolder.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "fees/FeePayments.h"
#include "members/MemberPhoto.h"
#include "members/ui/CardRecordPage.h"
#include "members/ui/PersonalCard.h"
#include "kit/Grid.h"
#include "kit/TableModel.h"
#include "kit/Messages.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

MainWindow* g_main = nullptr;
QStringList g_members;   // not left, with two family rows or more, by join

QStringList membersWithFamily(Session& session)
{
    Query query(session, QStringLiteral("SELECT m.회원번호 FROM T_회원 m WHERE m.퇴관일 IS NULL AND m.휴관일 IS NULL "
                                        "AND (SELECT COUNT(*) FROM T_가족사항 f WHERE f.회원번호 = m.회원번호) >= 2 "
                                        "ORDER BY m.입관일, m.회원번호"));
    query.open();
    QStringList numbers;
    for (bool more = query.first(); more; more = query.next())
        numbers << query.value(0).toString();
    return numbers;
}

void OpenCard(benchmark::State& state)
{
    for (auto _ : state) {
        auto* card = new PersonalCard(*g_main);
        benchmark::DoNotOptimize(card);
        delete card;
    }
}
BENCHMARK(OpenCard)->Unit(benchmark::kMillisecond);

void LoadMember(benchmark::State& state)
{
    PersonalCard card(*g_main);
    int i = 0;
    for (auto _ : state)
        card.receive({{QStringLiteral("회원번호"), g_members[i++ % 2]}});
}
BENCHMARK(LoadMember)->Unit(benchmark::kMillisecond);

void StepToNextMember(benchmark::State& state)
{
    PersonalCard card(*g_main);
    card.receive({{QStringLiteral("회원번호"), g_members[0]}});
    bool forward = true;
    for (auto _ : state) {
        if (forward)
            card.btnNextClick();
        else
            card.btnPriorClick();
        forward = !forward;
    }
}
BENCHMARK(StepToNextMember)->Unit(benchmark::kMillisecond);

void SaveDetailsWithTwoFamilyRows(benchmark::State& state)
{
    PersonalCard card(*g_main);
    card.receive({{QStringLiteral("회원번호"), g_members[2]}});
    int i = 0;
    for (auto _ : state) {
        card.btnEditClick();
        card.findChild<QLineEdit*>(QStringLiteral("edtPhone"))->setText(QStringLiteral("%1-1234").arg(1000 + i % 9000));
        QAbstractItemModel* family = card.familyGrid()->model();
        for (int row = 0; row < 2; ++row)
            family->setData(family->index(row, 1), QStringLiteral("가족%1").arg(i + row));
        card.btnOkClick();
        ++i;
    }
}
BENCHMARK(SaveDetailsWithTwoFamilyRows)->Unit(benchmark::kMillisecond);

void DeleteMemberWithFifteenYears(benchmark::State& state)
{
    PersonalCard card(*g_main);
    int next = 3;
    for (auto _ : state) {
        state.PauseTiming();
        card.receive({{QStringLiteral("회원번호"), g_members[next++]}});
        state.ResumeTiming();
        card.btnDeleteClick();
    }
}
BENCHMARK(DeleteMemberWithFifteenYears)->Unit(benchmark::kMillisecond)->Iterations(20);

// The record tabs on members with 15 years of records: a member loaded with
// a tab in front (its rows, the summaries and the fitness lines), a switch
// from tab to tab, and "확     인" with one change in every set.
QTabWidget* tabsOf(PersonalCard& card)
{
    return card.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
}

void LoadMemberOnTab(benchmark::State& state)
{
    PersonalCard card(*g_main);
    tabsOf(card)->setCurrentIndex(int(state.range(0)));
    int i = 0;
    for (auto _ : state)
        card.receive({{QStringLiteral("회원번호"), g_members[i++ % 2]}});
}
BENCHMARK(LoadMemberOnTab)
    ->Arg(PersonalCard::Exams)
    ->Arg(PersonalCard::Fitness)
    ->Arg(PersonalCard::Attendance)
    ->Arg(PersonalCard::Points)
    ->Unit(benchmark::kMillisecond);

void SwitchTab(benchmark::State& state)
{
    PersonalCard card(*g_main);
    card.receive({{QStringLiteral("회원번호"), g_members[0]}});
    QTabWidget* tabs = tabsOf(card);
    int tab = 0;
    for (auto _ : state) {
        tab = (tab + 1) % PersonalCard::TabCount;
        tabs->setCurrentIndex(tab);
    }
}
BENCHMARK(SwitchTab)->Unit(benchmark::kMillisecond);

// The exam tab drawn in full, each row with its evaluation line under it.
void PaintExamTab(benchmark::State& state)
{
    PersonalCard card(*g_main);
    card.receive({{QStringLiteral("회원번호"), g_members[0]}});
    tabsOf(card)->setCurrentIndex(PersonalCard::Exams);
    card.resize(1024, 700);
    card.show();
    QWidget* rows = card.recordPage(PersonalCard::Exams)->grid()->viewport();
    for (auto _ : state)
        benchmark::DoNotOptimize(rows->grab());
}
BENCHMARK(PaintExamTab)->Unit(benchmark::kMillisecond);

// The column each tab's change goes to.
struct SetChange {
    PersonalCard::Tab tab;
    int column;
    bool addsWhenEmpty;
};
const SetChange kSetChanges[] = {
    {PersonalCard::Suggestions, 1, true}, {PersonalCard::LifeRecords, 1, true}, {PersonalCard::Exams, 3, false},
    {PersonalCard::Awards, 2, true},      {PersonalCard::Fitness, 3, true},     {PersonalCard::Attendance, 2, true},
    {PersonalCard::Points, 1, true},      {PersonalCard::Notices, 1, true},
};

QVariant changedValue(CardRecordPage* page, const SetChange& change, int i)
{
    const Kit::Column& column = page->model()->columns()[change.column];
    if (column.kind == Kit::Column::Kind::Decimal)
        return QStringLiteral("%1.5").arg(10 + i % 50);
    if (column.kind == Kit::Column::Kind::List && !column.list.isEmpty())
        return column.list[i % column.list.size()].code;
    return QStringLiteral("변경 %1").arg(i);
}

void OkWithOneChangeInEverySet(benchmark::State& state)
{
    PersonalCard card(*g_main);
    card.receive({{QStringLiteral("회원번호"), g_members[0]}});
    for (int tab = 0; tab < PersonalCard::TabCount; ++tab)
        tabsOf(card)->setCurrentIndex(tab);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        card.btnEditClick();
        QAbstractItemModel* family = card.familyGrid()->model();
        family->setData(family->index(0, 1), QStringLiteral("가족%1").arg(i));
        for (const SetChange& change : kSetChanges) {
            CardRecordPage* page = card.recordPage(change.tab);
            if (page->model()->rowCount() == 0 && change.addsWhenEmpty)
                page->grid()->appendRow();
            if (page->model()->rowCount() > 0)
                page->model()->setData(page->model()->index(0, change.column), changedValue(page, change, i), Qt::EditRole);
        }
        card.recordPage(PersonalCard::Badges)->button(i % 2 ? QStringLiteral("취소") : QStringLiteral("추가"))->click();
        // The fee set changes only in the open month (the cash book is closed up to November).
        CardRecordPage* fees = card.recordPage(PersonalCard::Fees);
        if (fees->model()->rowCount() > 0 && fees->rows().value(0, QStringLiteral("년월분")).toString() == QStringLiteral("202612"))
            fees->model()->setData(fees->model()->index(0, 3), QStringLiteral("비고%1").arg(i), Qt::EditRole);
        state.ResumeTiming();
        card.btnOkClick();
        ++i;
    }
}
BENCHMARK(OkWithOneChangeInEverySet)->Unit(benchmark::kMillisecond);
// The fee tab on a member with 15 years of payments: its year read again
// with the "V" summary, and an OK that writes one changed remark with its
// cash line. December is open (the generated cash book is closed up to
// November), so the changed payment is a December one.
void FeeTabYearWithSummary(benchmark::State& state)
{
    Clock::setToday(QDate(2026, 12, 12));
    PersonalCard card(*g_main);
    card.receive({{QStringLiteral("회원번호"), g_members[0]}});
    card.selectPage(PersonalCard::Fees + 1);
    auto* years = card.findChild<QComboBox*>(QStringLiteral("cboFeeYear"));
    int i = 0;
    for (auto _ : state)
        years->setCurrentIndex(i++ % 2);
}
BENCHMARK(FeeTabYearWithSummary)->Unit(benchmark::kMillisecond);

void FeeOkWithOneChangedRow(benchmark::State& state)
{
    Clock::setToday(QDate(2026, 12, 12));
    const QString number = g_members[1];
    Session& session = g_main->session();
    if (!FeePayments::find(session, number, QStringLiteral("202612")))
        FeePayments::add(session, {number, QStringLiteral("회원"), QStringLiteral("202612"), QDate(2026, 12, 5), 120000, QString()});
    PersonalCard card(*g_main);
    card.receive({{QStringLiteral("회원번호"), number}});
    card.selectPage(PersonalCard::Fees + 1);
    Kit::TableModel* fees = card.recordPage(PersonalCard::Fees)->model();
    int i = 0;
    for (auto _ : state) {
        card.btnEditClick();
        fees->setData(fees->index(0, 3), QStringLiteral("비고%1").arg(i++), Qt::EditRole);
        card.btnOkClick();
    }
}
BENCHMARK(FeeOkWithOneChangedRow)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    ProgramFolder::setPath(dir.path());
    ProgramFolder::ensureFolders();
    Session session(ProgramFolder::dataFile(), QStringLiteral("bench"));
    session.open();
    LargeDojang().fill(session);
    g_members = membersWithFamily(session);
    QImage photo(120, 150, QImage::Format_RGB32);
    photo.fill(Qt::gray);
    for (int i = 0; i < 2; ++i)
        photo.save(MemberPhoto::file(g_members[i]), "BMP");
    Messages::setPresenter([](const Messages::Shown&, QMessageBox::StandardButtons) { return QMessageBox::Yes; });
    MainWindow mainWindow(session);
    g_main = &mainWindow;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
