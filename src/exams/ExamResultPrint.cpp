/*
 * Prints the results of one dojang exam from its stored T_심사 rows: one Print line per row, then
 * the end row, and returns the values for the page header. Each line's previous grade is derived
 * again through ExamScoring::previousGrade from the row's grade, its stored previous code and its
 * average.
 */
#include "exams/ExamResultPrint.h"

#include "common/Cp949.h"
#include "common/DateText.h"
#include "datastore/PrintTable.h"
#include "datastore/Query.h"
#include "exams/ExamResults.h"
#include "exams/ExamScoring.h"

namespace ExamResultPrint {
namespace {

const QStringList& printColumns()
{
    // Built once on first use: seqno then f01 to f15, sixteen columns that match the values list
    // in order.
    static const QStringList columns = [] {
        QStringList names{QStringLiteral("seqno")};
        // Two digits, zero-filled: i = 3 gives "f03".
        for (int i = 1; i <= 15; ++i)
            names << QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0'));
        return names;
    }();
    return columns;
}

}

QVariantHash write(Session& session, const QDate& date, int examNumber)
{
    const ExamResults::Grades grades = ExamResults::Grades::load(session);
    Query query(session);
    query.add(QStringLiteral("SELECT m.회원명, d.부명, s.급품코드, s.전급품코드, s.E1, s.E2, s.E3, s.E4, s.E5, s.E6,"))
        .add(QStringLiteral("s.출석률, s.승벌점, s.평균"))
        .add(QStringLiteral("FROM T_심사 s JOIN T_회원 m ON m.회원번호 = s.회원번호"))
        .add(QStringLiteral("LEFT JOIN T_부별코드 d ON d.부별코드 = m.부별코드"))
        .add(QStringLiteral("WHERE s.승급일자 = :day AND s.심사명 = :num AND s.심사구분 = '체육관'"))
        .add(QStringLiteral("ORDER BY s.급품코드, d.부명, m.회원명"));
    query.setDate(QStringLiteral("day"), date).setInt(QStringLiteral("num"), examNumber);
    query.open();

    PrintTable::Writer writer(session);
    int count = 0;
    for (bool more = query.first(); more; more = query.next()) {
        const QString grade = query.text(QStringLiteral("급품코드"));
        const QVariant average = query.value(QStringLiteral("평균"));
        const QString previous = grades.name(ExamScoring::previousGrade(grade, query.value(QStringLiteral("전급품코드")), average.toInt()));
        // count is incremented before use, so seqno and f01 both run 1, 2, 3…
        QVariantList values{++count, QString::number(count), query.text(QStringLiteral("회원명")),
                            query.text(QStringLiteral("부명")), previous, grades.name(grade)};
        for (const char* item : {"E1", "E2", "E3", "E4", "E5", "E6", "출석률", "승벌점", "평균"})
            values << query.text(QString::fromUtf8(item));
        // The result word comes from the raw average and the previous grade's name.
        values << ExamScoring::resultWord(average, previous);
        writer.add(printColumns(), values);
    }
    writer.addEndRow();
    writer.commit();

    QVariantHash header{{QStringLiteral("승급일자"), DateText::fromDate(date)}, {QStringLiteral("심사명"), QString::number(examNumber)}};
    const QStringList items = ExamResults::itemNames(session);
    // One 항목 key is added per name itemNames returns, each cut to six CP949 bytes.
    for (int i = 0; i < items.size(); ++i)
        header.insert(QStringLiteral("항목%1").arg(i + 1), Cp949::cut(items[i], 6));
    return header;
}

}
