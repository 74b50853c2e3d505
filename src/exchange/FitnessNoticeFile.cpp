/*
 * Builds the fitness evaluation notice file. write() first gathers what every letter shares: the
 * dojang, the item headings, the grade labels and the grade table. It then preloads, through one
 * FitnessSummary::Reader, the tests of every ticked row that has an e-mail address. For each such
 * row it adds one record: a letter head, the test table from addTests, the grade lines from
 * addGrades and the mobile number. The same reader is passed down to every line writer because it
 * serves the summaries and also caches the formatted cells.
 */
#include "exchange/FitnessNoticeFile.h"

#include "common/Cp949.h"
#include "common/DateText.h"
#include "exchange/FitnessSummary.h"
#include "exchange/NoticeFile.h"
#include "fitness/FitnessNorms.h"

namespace FitnessNoticeFile {
namespace {

using NoticeText::pad;
using NoticeText::sp;

const QString kNbsp = QStringLiteral("&nbsp;");
const QString kBlank = QStringLiteral(" ");

// Lines are put into the record piece by piece, never built apart first:
// a file for a large dojang writes two million cells.
void addSummaryLine(NoticeRecord& record, FitnessSummary::Reader& reader, const QString& label, const FitnessItems::Measures& measures)
{
    // The label comes first, then a space, &nbsp; and the cell for each of the thirteen cells. A
    // value never measured shows as "0.0" here, unlike on the test lines.
    record.text(label);
    for (const QString& cell : reader.cells(measures, QStringLiteral("0.0")))
        record.text(kBlank).text(kNbsp).text(cell);
    record.line(QString());
}

void addTestLine(NoticeRecord& record, FitnessSummary::Reader& reader, const FitnessSummary::Test& test)
{
    // A missing value becomes an empty string padded to the cell width, so an untested item leaves
    // a blank column instead of 0.0.
    const QStringList cells = reader.cells(test.measures, QString());
    record.text(kBlank).text(pad(test.date, 15)).text(sp(2));
    // The first kCount cells are the items, each followed by a space. The last cell, the obesity
    // index, ends the line without one.
    for (int i = 0; i < FitnessItems::kCount; ++i)
        record.text(kNbsp).text(cells.at(i)).text(kBlank);
    record.text(kNbsp).line(cells.last());
}

void addTests(NoticeRecord& record, FitnessSummary::Reader& reader, const FitnessSummary::Summary& summary, const QString& headings)
{
    static const QString gap = QStringLiteral("&nbsp;").repeated(9);
    static const QString firstLabel = QStringLiteral("최") + gap + QStringLiteral("초  ");
    static const QString lastLabel = QStringLiteral("최") + gap + QStringLiteral("종  ");
    static const QString changeLabel = QStringLiteral("증") + gap + QStringLiteral("감  ");
    static const QString peersLabel = QStringLiteral("평") + gap + QStringLiteral("균  ");
    // The font tag opened here stays open over every test and summary line and is closed at the
    // end of addTests.
    record.line(QStringLiteral("<font color=\"navy\">※.체력측정 결과"))
        .line(QStringLiteral("측&nbsp;정&nbsp;일&nbsp;자&nbsp;&nbsp;&nbsp;") + headings + QStringLiteral("&nbsp;&nbsp;&nbsp;"));
    // Test lines come latest first, at most twelve, followed by the first, latest, change and peer
    // lines. The norm line is added only when a norm row exists for the trainee's age and sex.
    for (const FitnessSummary::Test& test : summary.latest)
        addTestLine(record, reader, test);
    addSummaryLine(record, reader, firstLabel, summary.first);
    addSummaryLine(record, reader, lastLabel, summary.last);
    addSummaryLine(record, reader, changeLabel, summary.change);
    addSummaryLine(record, reader, peersLabel, summary.peers);
    if (summary.norm)
        addSummaryLine(record, reader, QStringLiteral("문&nbsp;&nbsp;&nbsp;체&nbsp;&nbsp;&nbsp;부"), *summary.norm);
    record.text(QStringLiteral("</font>")).line(QString());
}

void addGrades(NoticeRecord& record, const Row& row, const FitnessSummary::Summary& summary, const QStringList& labels,
               const FitnessNorms::GradeTable& grades)
{
    // Grades are judged as of the latest test date, parsed from the summary's latestDate text.
    const QDate tested = DateText::toDate(summary.latestDate);
    record.line(QStringLiteral("※.체력 측정결과 평가내역"));
    for (int i = 0; i < FitnessItems::kCount; ++i) {
        // Each item's grade comes from the trainee's birth date and sex, the test date, the item's
        // code and the item's value in the latest test.
        const FitnessGrading::Grade grade = grades.grade(row.birthDate, row.sex, tested, FitnessItems::code(i), summary.last.values[i]);
        record.line(labels.at(i) + grade.label + QStringLiteral(" : ")
                    + NoticeText::value(grade.firstText) + NoticeText::value(grade.secondText));
    }
}

}

QString write(Session& session, const QList<Row>& ticked)
{
    const NoticeDojang dojang = NoticeDojang::read(session);
    const QString headings = FitnessSummary::itemHeadings(session);
    // "*." and each item's heading, the same in every letter.
    QStringList labels;
    for (const QString& name : FitnessItems::names(session))
        labels << QStringLiteral("*.") + NoticeText::value(FitnessItems::heading(name));
    const FitnessNorms::GradeTable grades = FitnessNorms::GradeTable::load(session);
    // The preload uses the same e-mail test as the loop below, so read() finds every written
    // trainee already loaded and asks the file nothing more.
    QList<QString> withEmail;
    for (const Row& row : ticked)
        if (LetterHead::hasEmail(row.email))
            withEmail << row.memberNumber;
    FitnessSummary::Reader reader(session);
    reader.preload(withEmail);
    NoticeFile file(NoticeKind::Fitness);
    for (const Row& row : ticked) {
        if (!LetterHead::hasEmail(row.email))
            continue;
        const FitnessSummary::Summary summary = reader.read(row.memberNumber, row.birthDate, row.sex);
        NoticeRecord record;
        LetterHead::add(record, row.email, dojang, row.name);
        record.line(QString());
        addTests(record, reader, summary, headings);
        addGrades(record, row, summary, labels, grades);
        record.text(NoticeText::value(row.mobile));
        file.add(record);
    }
    return file.write();
}

}
