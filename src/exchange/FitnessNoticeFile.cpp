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

QString summaryLine(FitnessSummary::Reader& reader, const QString& label, const FitnessItems::Measures& measures)
{
    QString line = label;
    for (const QString& cell : reader.cells(measures, QStringLiteral("0.0")))
        line += sp(1) + kNbsp + cell;
    return line;
}

void addTests(NoticeRecord& record, FitnessSummary::Reader& reader, const FitnessSummary::Summary& summary, const QString& headings)
{
    record.line(QStringLiteral("<font color=\"navy\">※.체력측정 결과"))
        .line(QStringLiteral("측&nbsp;정&nbsp;일&nbsp;자&nbsp;&nbsp;&nbsp;") + headings + QStringLiteral("&nbsp;&nbsp;&nbsp;"));
    for (const FitnessSummary::Test& test : summary.latest) {
        const QStringList cells = reader.cells(test.measures, QString());
        QString line = sp(1) + pad(test.date, 15) + sp(2);
        for (int i = 0; i < FitnessItems::kCount; ++i)
            line += kNbsp + cells.at(i) + sp(1);
        record.line(line + kNbsp + cells.last());
    }
    const QString gap = QStringLiteral("&nbsp;").repeated(9);
    record.line(summaryLine(reader, QStringLiteral("최") + gap + QStringLiteral("초  "), summary.first))
        .line(summaryLine(reader, QStringLiteral("최") + gap + QStringLiteral("종  "), summary.last))
        .line(summaryLine(reader, QStringLiteral("증") + gap + QStringLiteral("감  "), summary.change))
        .line(summaryLine(reader, QStringLiteral("평") + gap + QStringLiteral("균  "), summary.peers));
    if (summary.norm)
        record.line(summaryLine(reader, QStringLiteral("문&nbsp;&nbsp;&nbsp;체&nbsp;&nbsp;&nbsp;부"), *summary.norm));
    record.text(QStringLiteral("</font>")).line(QString());
}

void addGrades(NoticeRecord& record, const Row& row, const FitnessSummary::Summary& summary, const QStringList& labels,
               const FitnessNorms::GradeTable& grades)
{
    const QDate tested = DateText::toDate(summary.latestDate);
    record.line(QStringLiteral("※.체력 측정결과 평가내역"));
    for (int i = 0; i < FitnessItems::kCount; ++i) {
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
