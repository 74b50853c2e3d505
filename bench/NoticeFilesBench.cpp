// Notification files on a large dojang: every kind written for all 5,000
// trainees (most with an e-mail address and a mobile number), the trainee
// data file with all its sections, and the upload screens' look-up.
#include "GeneratedDojangRun.h"

#include "common/Clock.h"
#include "common/ProgramFolder.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "exchange/AbsenceNoticeFile.h"
#include "exchange/ExamNoticeFile.h"
#include "exchange/ExamResultFile.h"
#include "exchange/NewsletterFile.h"
#include "exchange/PaymentNoticeFile.h"
#include "exchange/ReceiptFile.h"
#include "exchange/TraineeDataFile.h"
#include "exchange/UploadList.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLastYear = 2026;

// One row of the member query: text fields as read, fee and pay day as numbers for the payment
// notice.
struct Trainee {
    QString number, name, joined, gradeCode, gradeName, belt, email, mobile;
    qint64 fee = 0;
    int payDay = 0;
};

// Opens the generated file with the program folder beside it; nine in ten
// trainees get an e-mail address, which the generator does not write.
class Dojang {
public:
    // The session is only constructed here; it is opened in the body after the program folder and
    // the clock are set.
    Dojang() : session_(generatedDataFile(), QStringLiteral("bench"))
    {
        // The program folder is the parent of the data file's folder: for <dir>/Data/file.db, the
        // inner call gives <dir>/Data and the outer one gives <dir>.
        ProgramFolder::setPath(QFileInfo(QFileInfo(generatedDataFile()).absolutePath()).absolutePath());
        // A fixed today, so the files come out the same from run to run.
        Clock::setToday(QDate(kLastYear, 12, 15));
        session_.open();
        // Reads the member number from its seventh character on as an integer; a trainee whose
        // value divides by ten, such as 10 or 20, keeps no address, and every other one gets his
        // number followed by @example.kr.
        Query(session_, QStringLiteral("UPDATE T_회원 SET 이메일 = 회원번호 || '@example.kr' "
                                       "WHERE CAST(substr(회원번호, 7) AS INTEGER) % 10 <> 0")).exec();
        // Ordered by number, so trainees() and numbers() follow a fixed order; a grade code with
        // no match leaves the grade name and belt empty.
        Query query(session_, QStringLiteral("SELECT m.회원번호, m.회원명, m.입관일, m.급품코드, g.급품명, g.띠색, m.이메일, "
                                             "m.핸드폰번호, m.수련비, m.납부일자 FROM T_회원 m "
                                             "LEFT JOIN T_급품코드 g ON g.급품코드 = m.급품코드 ORDER BY m.회원번호"));
        query.open();
        // first() is false on an empty result, which leaves the list empty.
        for (bool more = query.first(); more; more = query.next())
            trainees_ << Trainee{query.text(QStringLiteral("회원번호")), query.text(QStringLiteral("회원명")),
                                 query.text(QStringLiteral("입관일")),   query.text(QStringLiteral("급품코드")),
                                 query.text(QStringLiteral("급품명")),   query.text(QStringLiteral("띠색")),
                                 query.text(QStringLiteral("이메일")),   query.text(QStringLiteral("핸드폰번호")),
                                 query.integer(QStringLiteral("수련비")), int(query.integer(QStringLiteral("납부일자")))};
    }
    Session& session() { return session_; }
    const QList<Trainee>& trainees() const { return trainees_; }
    // The numbers in the same order as trainees(), one per loaded trainee.
    QStringList numbers() const
    {
        QStringList out;
        for (const Trainee& t : trainees_)
            out << t.number;
        return out;
    }

private:
    Session session_;
    QList<Trainee> trainees_;
};

// The result of write goes to DoNotOptimize so the call is not dropped; the counter is the number
// of trainees loaded, not the number of files written.
template <typename Write>
void measure(benchmark::State& state, Dojang& dojang, Write write)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(write());
    state.counters["trainees"] = double(dojang.trainees().size());
}

void AbsenceNotice(benchmark::State& state)
{
    Dojang dojang;
    const QStringList listed = dojang.numbers();
    measure(state, dojang, [&] {
        // Absences of November 2026, the whole month, for every trainee.
        return AbsenceNoticeFile::write(dojang.session(), listed, QDate(kLastYear, 11, 1), QDate(kLastYear, 11, 30));
    });
}
BENCHMARK(AbsenceNotice)->Unit(benchmark::kMillisecond);

void PaymentNotice(benchmark::State& state)
{
    Dojang dojang;
    QList<PaymentNoticeFile::Row> rows;
    for (const Trainee& t : dojang.trainees())
        rows << PaymentNoticeFile::Row{t.number, t.name, t.joined, t.payDay, t.fee, t.email, t.mobile};
    const PaymentNoticeFile::Settings settings{QDate(kLastYear, 3, 15), QDate(kLastYear, 3, 15), 3};
    measure(state, dojang, [&] { return PaymentNoticeFile::write(dojang.session(), rows, settings); });
}
BENCHMARK(PaymentNotice)->Unit(benchmark::kMillisecond);

void Receipt(benchmark::State& state)
{
    Dojang dojang;
    QList<ReceiptFile::Row> rows;
    for (const Trainee& t : dojang.trainees())
        rows << ReceiptFile::Row{t.name, QStringLiteral("2026-11-05"), QStringLiteral("130,000"), QStringLiteral("202611"), t.email, t.mobile};
    measure(state, dojang, [&] { return ReceiptFile::write(dojang.session(), rows); });
}
BENCHMARK(Receipt)->Unit(benchmark::kMillisecond);

void ExamNotice(benchmark::State& state)
{
    Dojang dojang;
    QList<ExamNoticeFile::Row> rows;
    for (const Trainee& t : dojang.trainees())
        rows << ExamNoticeFile::Row{t.name, t.gradeCode, t.gradeName, t.email, t.mobile};
    // One exam for all rows: date, time, place, dress and a three-line programme.
    const ExamNoticeFile::Exam exam{QDate(kLastYear, 12, 20), QTime(10, 0), QStringLiteral("45"), QStringLiteral("본 체육관"),
                                    QStringLiteral("도복"), QStringLiteral("1. 품새\n2. 겨루기\n3. 격파")};
    measure(state, dojang, [&] { return ExamNoticeFile::write(dojang.session(), rows, exam); });
}
BENCHMARK(ExamNotice)->Unit(benchmark::kMillisecond);

void ExamResult(benchmark::State& state)
{
    Dojang dojang;
    QList<ExamResultFile::Row> rows;
    for (const Trainee& t : dojang.trainees())
        rows << ExamResultFile::Row{t.number, t.name, t.gradeCode, t.gradeName, t.belt, QStringLiteral("2026-11-28"),
                                    QStringLiteral("45"), QStringLiteral("잘했습니다"), t.email, t.mobile};
    measure(state, dojang, [&] { return ExamResultFile::write(dojang.session(), rows, true); });
}
BENCHMARK(ExamResult)->Unit(benchmark::kMillisecond);

void NewsletterAndTextMessages(benchmark::State& state)
{
    Dojang dojang;
    QList<NewsletterFile::Row> rows;
    for (const Trainee& t : dojang.trainees())
        rows << NewsletterFile::Row{t.name, t.email, t.mobile};
    measure(state, dojang, [&] {
        // The round times all three writes; only the text-message result is kept.
        NewsletterFile::write(dojang.session(), rows);
        NewsletterFile::writeMailingVariant(dojang.session(), rows);
        return NewsletterFile::writeSms(rows);
    });
}
BENCHMARK(NewsletterAndTextMessages)->Unit(benchmark::kMillisecond);

void TraineeData(benchmark::State& state)
{
    Dojang dojang;
    const QStringList ticked = dojang.numbers();
    // Every trainee is ticked, so the file holds the sections of all of them.
    measure(state, dojang, [&] { return TraineeDataFile::write(dojang.session(), ticked); });
}
BENCHMARK(TraineeData)->Unit(benchmark::kMillisecond);

void UploadLookUp(benchmark::State& state)
{
    Dojang dojang;
    qsizetype rows = 0;
    for (auto _ : state)
        rows = UploadList::look(dojang.session(), {}, QString()).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(UploadLookUp)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    // Default LargeDojang, with money, records and fitness all on, since the notice files read the
    // money and record tables.
    return runOnGeneratedDojang(argc, argv, LargeDojang{});
}
