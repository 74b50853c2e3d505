// The fee screen's status pages on a large dojang with fifteen years of
// payments: who paid for a month, who owes on a day over all divisions, the
// measurement notices of 500 ticked members and the notice file of all
// 5,000.
#include "GeneratedDojangRun.h"

#include "common/Clock.h"
#include "common/ProgramFolder.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "exchange/PaymentNoticeFile.h"
#include "fees/PaymentNotices.h"
#include "fees/PaymentStatus.h"
#include "fees/UnpaidStatus.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLastYear = 2026;

void MonthPageForNovember(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = PaymentStatus::find(session, {QDate(kLastYear, 11, 1), {}, {}, {}, PaymentStatus::Order::ByPaymentDate}).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(MonthPageForNovember)->Unit(benchmark::kMillisecond);

void UnpaidPageAllDivisions(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = UnpaidStatus::find(session, {QDate(kLastYear, 12, 12), {}, {}, false}).rows.size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(UnpaidPageAllDivisions)->Unit(benchmark::kMillisecond);

// In February after the last paid year every active member owes, so the
// list gives 500 members to tick.
void MeasurementNoticesFor500(benchmark::State& state)
{
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    const QDate reference(kLastYear + 1, 2, 15);
    const QList<UnpaidStatus::Row> ticked = UnpaidStatus::find(session, {reference, {}, {}, false}).rows.mid(0, 500);
    PaymentNotices::Settings settings;
    settings.reference = reference;
    settings.issueDate = reference;
    settings.today = reference;
    for (auto _ : state)
        PaymentNotices::fillPrint(session, ticked, settings);
    state.counters["members"] = double(ticked.size());
}
BENCHMARK(MeasurementNoticesFor500)->Unit(benchmark::kMillisecond);

// Every member ticked, nine in ten with an e-mail address (the generator
// writes none), on the page's December day: the letters name every month
// of the year so far.
void NoticeFileFor5000(benchmark::State& state)
{
    ProgramFolder::setPath(QFileInfo(QFileInfo(generatedDataFile()).absolutePath()).absolutePath());
    Clock::setToday(QDate(kLastYear, 12, 12));
    Session session(generatedDataFile(), QStringLiteral("bench"));
    session.open();
    Query members(session, QStringLiteral("SELECT 회원번호, 회원명, 입관일, 납부일자, 수련비, 핸드폰번호 FROM T_회원 ORDER BY 회원번호"));
    members.open();
    QList<PaymentNoticeFile::Row> ticked;
    for (bool more = members.first(); more; more = members.next()) {
        const QString number = members.text(QStringLiteral("회원번호"));
        ticked << PaymentNoticeFile::Row{number, members.text(QStringLiteral("회원명")), members.text(QStringLiteral("입관일")),
                                         members.value(QStringLiteral("납부일자")), members.value(QStringLiteral("수련비")),
                                         ticked.size() % 10 == 9 ? QString() : number + QStringLiteral("@example.kr"),
                                         members.text(QStringLiteral("핸드폰번호"))};
    }
    const PaymentNoticeFile::Settings settings{QDate(kLastYear, 12, 12), QDate(kLastYear, 12, 12), 3};
    for (auto _ : state)
        benchmark::DoNotOptimize(PaymentNoticeFile::write(session, ticked, settings));
    state.counters["members"] = double(ticked.size());
}
BENCHMARK(NoticeFileFor5000)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    LargeDojang dojang;
    dojang.lastYear = kLastYear;
    return runOnGeneratedDojang(argc, argv, dojang);
}
