/*
 * Lists the members who have not left, with their grade and division names, and turns the ticked
 * ones into the exam notice's Print lines. fillPrint checks the place and date before opening
 * anything. It then reruns list over every division and keeps only the ticked numbers, so lines
 * follow the query's order, not the order of ticking. The lines, the end row and the stored memo
 * share one transaction, which is committed last.
 */
#include "exams/ExamNotice.h"

#include "common/DateText.h"
#include "common/Ladders.h"
#include "common/UserError.h"
#include "datastore/DojangRecord.h"
#include "datastore/PrintTable.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "documents/HomeLetters.h"
#include "exams/ExamResults.h"
#include "exams/PrintTexts.h"

#include <QRegularExpression>
#include <QSet>

namespace ExamNotice {

QList<Row> list(Session& session, const SqlCondition& division)
{
    Query query(session);
    // The LEFT JOINs keep members whose grade or division code has no match in the code tables;
    // those names come back empty.
    query.add(QStringLiteral("SELECT a.회원번호, a.회원명, a.급품코드, b.급품명, c.부명, a.학년, a.반, a.이메일, a.핸드폰번호"))
        .add(QStringLiteral("FROM T_회원 a LEFT JOIN T_급품코드 b ON b.급품코드 = a.급품코드"))
        .add(QStringLiteral("LEFT JOIN T_부별코드 c ON c.부별코드 = a.부별코드"))
        .add(QStringLiteral("WHERE a.퇴관일 IS NULL") + division.andClause())
        .add(QStringLiteral("ORDER BY a.부별코드, b.급품코드, a.회원번호"));
    query.bind(division);
    query.open();
    QList<Row> rows;
    for (bool more = query.first(); more; more = query.next())
        rows << Row{query.text(QStringLiteral("회원번호")), query.text(QStringLiteral("회원명")), query.text(QStringLiteral("급품코드")),
                    query.text(QStringLiteral("급품명")),   query.text(QStringLiteral("부명")),   query.text(QStringLiteral("학년")),
                    query.text(QStringLiteral("반")),       query.text(QStringLiteral("이메일")), query.text(QStringLiteral("핸드폰번호"))};
    return rows;
}

void fillPrint(Session& session, const QStringList& tickedNumbers, const Notice& notice)
{
    if (notice.place.trimmed().isEmpty())
        throw UserError(QStringLiteral("심사장소를 입력하세요."));
    if (!notice.date.isValid())
        throw UserError(QStringLiteral("심사일을 YYYY-MM-DD로 바르게 입력하세요."));
    const QString time = QStringLiteral("%1시 %2분").arg(notice.time.hour()).arg(notice.time.minute());
    // Hour and minute are not zero-padded: 2009-03-14 at 9:05 gives "2009년 3월 14일 9시 5분".
    const QString when = QStringLiteral("%1년 %2월 %3일 ").arg(notice.date.year()).arg(notice.date.month()).arg(notice.date.day()) + time;
    const QString weekdayTime = DateText::weekdayName(notice.date) + QLatin1Char(' ') + time;
    // Any line-break style splits the memo, and memo.value() yields an empty string past its end,
    // so a two-line memo fills 가정통신1-2 and leaves 3-5 blank.
    const QStringList memo = notice.memo.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    const QString dojang = DojangRecord::name(session);
    const ExamResults::Grades grades = ExamResults::Grades::load(session);
    // Duplicate ticked numbers collapse here, so each member gets at most one line.
    const QSet<QString> ticked(tickedNumbers.begin(), tickedNumbers.end());

    static const QStringList columns{QStringLiteral("seqno"), QStringLiteral("f01"), QStringLiteral("f02"), QStringLiteral("f03"),
                                     QStringLiteral("f04"),   QStringLiteral("f05"), QStringLiteral("f06"), QStringLiteral("f07"),
                                     QStringLiteral("f08"),   QStringLiteral("f09"), QStringLiteral("f10"), QStringLiteral("가정통신1"),
                                     QStringLiteral("가정통신2"), QStringLiteral("가정통신3"), QStringLiteral("가정통신4"),
                                     QStringLiteral("가정통신5")};
    Transaction transaction(session);
    PrintTable::Writer writer(session);
    int seqno = 0;
    // An empty condition lists every division; a ticked member who has left since is no longer
    // listed and gets no line.
    for (const Row& row : list(session, {})) {
        if (!ticked.contains(row.number))
            continue;
        const QString next = row.gradeCode.trimmed().isEmpty() ? QString()
                                                               : grades.name(Ladders::nextGradeCode(row.gradeCode, grades.highest()));
        // The values follow the column list one to one: seqno counts written lines from 1, then
        // f01 to f10, then the five memo lines.
        QVariantList values{++seqno, when, notice.number, row.name, row.gradeName, next, when, weekdayTime,
                            notice.place, notice.attire, dojang};
        for (int line = 0; line < 5; ++line)
            values << memo.value(line);
        writer.add(columns, PrintTexts::of(values));
    }
    // The end row is added even when no member was ticked.
    writer.addEndRow();
    writer.commit();
    // An empty memo is stored as a single space.
    HomeLetters::store(session, HomeLetters::Kind::Exam, notice.memo.isEmpty() ? QStringLiteral(" ") : notice.memo);
    transaction.commit();
}

}
