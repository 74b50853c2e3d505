/*
 * Fills Print with the examiners' score sheet. It checks the exam date, then gathers the six item
 * names, the dojang name, today's date and each member's terms of the month before the exam. It
 * walks the active members in the chosen grade order and writes one line per member, followed by
 * numbered blank lines and the end row, all committed together. Member and blank lines share
 * seqno, A01-A06, 발부일자 and association; only member lines fill 회원명 and f01-f05. PrintTexts::of
 * turns the null texts of unlessZero and ageOrRest into ''.
 */
#include "exams/ScoreSheet.h"

#include "common/Clock.h"
#include "common/DateText.h"
#include "common/KoreanAge.h"
#include "common/UserError.h"
#include "datastore/DojangRecord.h"
#include "datastore/PrintTable.h"
#include "datastore/Query.h"
#include "exams/ExamResults.h"
#include "exams/ExamTerms.h"
#include "exams/PrintTexts.h"

namespace ScoreSheet {
namespace {

// A 0 gives a null text, which PrintTexts::of writes as ''.
QString unlessZero(int value)
{
    return value == 0 ? QString() : QString::number(value);
}

QString ageOrRest(const Query& query, const QDate& today)
{
    // A member on rest shows "휴관" in place of his age.
    if (!query.text(QStringLiteral("휴관일")).isEmpty())
        return QStringLiteral("휴관");
    bool ok = false;
    // Only the year is used, and the age is counted from January 1 of it: "2015-08-20" gives
    // koreanAge(2015-01-01, today). An empty or non-numeric year gives "".
    const int year = query.text(QStringLiteral("생년월일")).left(4).toInt(&ok);
    return ok && year > 0 ? QString::number(koreanAge(QDate(year, 1, 1), today)) : QString();
}

}

int fill(Session& session, const Search& search)
{
    // The date is checked before anything is written to Print.
    if (!search.examDate.isValid())
        throw UserError(QStringLiteral("심사일자를 YYYY-MM-DD로 바르게 입력하세요."));
    const QStringList items = ExamResults::itemNames(session);
    const QString dojang = DojangRecord::name(session);
    const QDate today = Clock::today();
    const QString issued = DateText::fromDate(today);
    // Terms are keyed by member number; a member without an entry gets a default-constructed
    // Terms.
    const QHash<QString, ExamTerms::Terms> terms = ExamTerms::monthBeforeOf(session, search.examDate);

    Query query(session);
    query.add(QStringLiteral("SELECT a.회원번호, a.회원명, a.입관일, b.급품명, a.휴관일, a.생년월일"))
        .add(QStringLiteral("FROM T_회원 a JOIN T_급품코드 b ON b.급품코드 = a.급품코드"))
        .add(QStringLiteral("WHERE a.퇴관일 IS NULL") + search.division.andClause() + search.schoolYear.andClause())
        .add(search.order == Order::KyuFirst ? QStringLiteral("ORDER BY a.급품코드, a.부별코드, a.회원명")
                                             : QStringLiteral("ORDER BY a.급품코드 DESC, a.부별코드, a.회원명"));
    query.bind(search.division).bind(search.schoolYear);
    query.open();

    QStringList itemColumns;
    QVariantList itemValues;
    // items.value(i) gives a null text past the end of the list, which is written as ''.
    for (int i = 0; i < 6; ++i) {
        itemColumns << QStringLiteral("A%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        itemValues << items.value(i);
    }
    const QStringList blankColumns = QStringList{QStringLiteral("seqno")} + itemColumns
                                     + QStringList{QStringLiteral("발부일자"), QStringLiteral("association")};
    const QStringList memberColumns = blankColumns + QStringList{QStringLiteral("회원명"), QStringLiteral("f01"), QStringLiteral("f02"),
                                                                 QStringLiteral("f03"), QStringLiteral("f04"), QStringLiteral("f05")};
    PrintTable::Writer writer(session);
    int members = 0;
    for (bool more = query.first(); more; more = query.next()) {
        const ExamTerms::Terms term = terms.value(query.text(QStringLiteral("회원번호")));
        // ++members numbers the seqno from 1.
        writer.add(memberColumns, PrintTexts::of(QVariantList{++members} + itemValues
                                                 + QVariantList{issued, dojang, query.text(QStringLiteral("회원명")),
                                                                query.text(QStringLiteral("입관일")), query.text(QStringLiteral("급품명")),
                                                                unlessZero(term.attendance), unlessZero(term.merit),
                                                                ageOrRest(query, today)}));
    }
    // A part page is filled to one line short of a whole one, as the sheet
    // has always been printed; a whole page gets no blank lines.
    const int blanks = members % kLinesPerPage == 0 ? 0 : kLinesPerPage - 1 - members % kLinesPerPage;
    // For example, 40 members gives 40 % 35 = 5 and 35 - 1 - 5 = 29 blanks, numbered 41 to 69; 34
    // members gives 0 blanks, as does 35.
    for (int i = 1; i <= blanks; ++i)
        writer.add(blankColumns, PrintTexts::of(QVariantList{members + i} + itemValues + QVariantList{issued, dojang}));
    writer.addEndRow();
    writer.commit();
    return members;
}

}
