/*
 * Builds exam application print rows. list() reads members with no leave date in a division and
 * gives each the next grade, plus attendance and optional merit from the terms of the month before
 * the exam date. check() validates the form fields in a fixed order. fillPrint writes one print
 * row per ticked member, then an end row, and stores the memo as a home letter, all in one
 * transaction. The helpers format the exam time, fee and closing sentence by design and style, and
 * templateOf maps design and style to a template file.
 */
#include "exams/ExamApplication.h"

#include "common/Cp949.h"
#include "common/Ladders.h"
#include "common/NumberFormat.h"
#include "common/UserError.h"
#include "datastore/DojangRecord.h"
#include "datastore/PrintTable.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "documents/HomeLetters.h"
#include "documents/SpacedName.h"
#include "exams/ExamResults.h"
#include "exams/ExamTerms.h"
#include "exams/PrintTexts.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace ExamApplication {
namespace {

// This gap is the count passed to SpacedName::everyCharacter for the dojang name.
constexpr int kNameGap = 5;   // blanks after each character of the dojang's name

// What each exam item tests at each grade, and the four marks of the sheet.
struct Evaluation {
    QHash<QString, QStringList> contents;   // grade code -> E1심사내용 … E6심사내용
    QStringList marks;                      // 평가항목1 … 4 of the first row, cut to kMarkBytes

    // Rows come in grade-code order. contents keeps one list of six texts per grade code, and a
    // later duplicate code overwrites an earlier one.
    static Evaluation load(Session& session)
    {
        Evaluation evaluation;
        Query query(session, QStringLiteral("SELECT 급품코드, E1심사내용, E2심사내용, E3심사내용, E4심사내용, E5심사내용, E6심사내용, "
                                            "평가항목1, 평가항목2, 평가항목3, 평가항목4 FROM T_급별심사평가내용 ORDER BY 급품코드"));
        query.open();
        for (bool more = query.first(); more; more = query.next()) {
            QStringList items;
            for (int i = 1; i <= 6; ++i)
                items << query.text(QStringLiteral("E%1심사내용").arg(i));
            evaluation.contents.insert(query.text(QStringLiteral("급품코드")), items);
            // Marks come from the first row only; the marks of every later row are ignored.
            if (evaluation.marks.isEmpty())
                for (int i = 1; i <= 4; ++i)
                    evaluation.marks << Cp949::cut(query.text(QStringLiteral("평가항목%1").arg(i)), kMarkBytes);
        }
        // The list is padded to four, so the four mark columns get a value even when the table is
        // empty.
        while (evaluation.marks.size() < 4)
            evaluation.marks << QString();
        return evaluation;
    }
};

// numbered("A", 6) gives A01 to A06, with the number zero-padded to two digits.
QStringList numbered(const QString& letter, int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << letter + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return names;
}

// The memo's lines go to these columns, first to last.
const QStringList kMemoColumns{QStringLiteral("F05"), QStringLiteral("F06"), QStringLiteral("F07"), QStringLiteral("F08"),
                               QStringLiteral("F09"), QStringLiteral("F10"), QStringLiteral("F23"), QStringLiteral("F25"),
                               QStringLiteral("F27"), QStringLiteral("F29")};

// The order must match the values in fillPrint. The 15 fixed columns take position, name,
// division, school year, grade, applied grade, form number, time, place, attire, fee, closing,
// attendance, merit and dojang. Then A takes item names, C takes contents, B takes marks, and the
// memo columns come last.
QStringList printColumns()
{
    return QStringList{QStringLiteral("seqno"), QStringLiteral("회원명"), QStringLiteral("g01"),  QStringLiteral("g02"),
                       QStringLiteral("g03"),   QStringLiteral("g04"),   QStringLiteral("구분1"), QStringLiteral("구분2"),
                       QStringLiteral("구분3"), QStringLiteral("구분4"), QStringLiteral("구분5"), QStringLiteral("가정통신1"),
                       QStringLiteral("H01"),   QStringLiteral("H02"),   QStringLiteral("association")}
           + numbered(QStringLiteral("A"), 6) + numbered(QStringLiteral("C"), 6) + numbered(QStringLiteral("B"), 4) + kMemoColumns;
}

}

Template templateOf(Design design, Style style)
{
    // The plain-paper template of each design; the printed-form one is the next number.
    struct Named {
        int firstTemplate;
        const char* name;
    };
    static const Named kDesigns[] = {{1, "영역평가 신청서"}, {3, "심사내용및 평가표"}, {5, "심사채점및 결과평가"}, {7, "영역별평가 및 안내문"}};
    // The design's int value indexes kDesigns directly, so it must be 0 to 3.
    const Named& named = kDesigns[int(design)];
    // Plain paper uses the first number and Forms the next. Index 1 with Forms gives 3 + 1 = 4,
    // that is 심사신청4.rpt.
    const int number = named.firstTemplate + (style == Style::Forms ? 1 : 0);
    return {QStringLiteral("심사신청%1.rpt").arg(number),
            QStringLiteral("심사신청서 (%1)").arg(QString::fromUtf8(named.name))};
}

QList<Row> list(Session& session, const Search& search)
{
    // An invalid exam date throws before any data is read.
    if (!search.examDate.isValid())
        throw UserError(QStringLiteral("심사일을 YYYY-MM-DD로 바르게 입력하세요."));
    const ExamResults::Grades grades = ExamResults::Grades::load(session);
    const QHash<QString, ExamTerms::Terms> terms = ExamTerms::monthBeforeOf(session, search.examDate);
    Query query(session);
    query.add(QStringLiteral("SELECT a.회원번호, a.회원명, a.급품코드, b.급품명, c.부명, a.학년, a.반"))
        .add(QStringLiteral("FROM T_회원 a LEFT JOIN T_급품코드 b ON b.급품코드 = a.급품코드"))
        .add(QStringLiteral("LEFT JOIN T_부별코드 c ON c.부별코드 = a.부별코드"))
        .add(QStringLiteral("WHERE a.퇴관일 IS NULL") + search.division.andClause())
        .add(QStringLiteral("ORDER BY a.부별코드, b.급품코드, a.회원번호"));
    // The division's parameters are bound to match the clause added in the WHERE line.
    query.bind(search.division);
    query.setForwardOnly(true);
    query.open();
    QList<Row> rows;
    for (bool more = query.first(); more; more = query.next()) {
        Row row{query.text(QStringLiteral("회원번호")), query.text(QStringLiteral("회원명")), query.text(QStringLiteral("급품코드")),
                query.text(QStringLiteral("급품명")),   query.text(QStringLiteral("부명")),   query.text(QStringLiteral("학년")),
                query.text(QStringLiteral("반"))};
        // A member without a grade applies for none, rather than for the first.
        const QString next = row.gradeCode.trimmed().isEmpty() ? QString() : Ladders::nextGradeCode(row.gradeCode, grades.highest());
        // When grades.name() gives no name, the applied code is emptied too, so the code and the
        // name always agree.
        row.appliedGrade = grades.name(next);
        row.appliedGradeCode = row.appliedGrade.isEmpty() ? QString() : next;
        // A member missing from terms gets a default-constructed Terms.
        const ExamTerms::Terms term = terms.value(row.number);
        row.attendance = term.attendance;
        // With merit off, every row's merit is 0.
        row.merit = search.withMerit ? term.merit : 0;
        rows << row;
    }
    return rows;
}

Refusal check(const Form& form)
{
    // Checks run in field order and the first failure wins. An empty month and an empty place
    // report only ClosingMonth. A default Refusal means the form passed.
    if (form.closingMonth.trimmed().isEmpty())
        return {Entry::ClosingMonth, QStringLiteral("접수월을 입력하세요.")};
    if (form.closingDay.trimmed().isEmpty())
        return {Entry::ClosingDay, QStringLiteral("접수일을 입력하세요.")};
    if (form.place.trimmed().isEmpty())
        return {Entry::Place, QStringLiteral("심사장소를 입력하세요.")};
    if (form.attire.trimmed().isEmpty())
        return {Entry::Attire, QStringLiteral("심사복장을 입력하세요.")};
    if (!form.date.isValid())
        return {Entry::Date, QStringLiteral("심사일을 YYYY-MM-DD로 바르게 입력하세요.")};
    return {};
}

QString examTime(const QDate& date, const QTime& time)
{
    const QString day = QStringLiteral("%1년 %2월 %3일 ").arg(date.year()).arg(date.month()).arg(date.day());
    // Morning hours are zero-padded (9 gives "오전 09시"), while afternoon hours are not (15 gives
    // "오후 3시").
    if (time.hour() < 12)
        return day + QStringLiteral("오전 %1시").arg(time.hour(), 2, 10, QLatin1Char('0'));
    return day + QStringLiteral("오후 %1시").arg(time.hour() - 12);
}

QString feeText(qint64 fee, Design design, Style style)
{
    // A zero fee prints nothing. Otherwise 30000 becomes "30,000 원", which Forms indents by 12
    // blanks and plain designs prefix with a label.
    if (fee == 0)
        return {};
    const QString amount = NumberFormat::format(double(fee), QStringLiteral("#,##0")) + QStringLiteral(" 원");
    if (style == Style::Forms)
        return QString(12, QLatin1Char(' ')) + amount;
    if (design == Design::AreaEvaluation || design == Design::AreaGuide)
        return QStringLiteral("심 사 비 :  ") + amount;
    return QStringLiteral("4.심 사 비 : ") + amount;
}

QString closingText(const QString& month, const QString& day, qint64 fee, Style style)
{
    const QString when = month + QStringLiteral("월 ") + day + QStringLiteral("일");
    if (style == Style::Forms)
        return when;
    // For a date of month 3, day 15 on plain paper, the sentence names "3월 15일" and mentions the
    // fee only when it is not zero.
    return QStringLiteral("본 승급심사 신청서는 ") + (fee != 0 ? QStringLiteral("심사비와 함께 ") : QString()) + when
           + QStringLiteral(" 까지 접수하시기 바랍니다.");
}

void fillPrint(Session& session, const QList<Row>& rows, const QStringList& tickedNumbers, const Form& form)
{
    const Refusal refusal = check(form);
    // A refused form throws its message before anything is loaded or written.
    if (refusal.refused())
        throw UserError(refusal.message);
    const Evaluation evaluation = Evaluation::load(session);
    const QStringList items = ExamResults::itemNames(session);
    const QString dojang = SpacedName::everyCharacter(DojangRecord::name(session), kNameGap);
    // Lines split on CRLF, CR or LF. memo.value() yields empty text for lines past the end.
    const QStringList memo = form.memo.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    const QString when = examTime(form.date, form.time);
    const QString fee = feeText(form.fee, form.design, form.style);
    const QString closing = closingText(form.closingMonth, form.closingDay, form.fee, form.style);
    const QSet<QString> ticked(tickedNumbers.begin(), tickedNumbers.end());
    const QStringList columns = printColumns();
    // These six empty texts fill the content columns for a grade that has no evaluation row.
    static const QStringList kNoContents(6);

    // The print rows, the end row and the home letter are all written inside this one transaction,
    // committed last.
    Transaction transaction(session);
    PrintTable::Writer writer(session);
    for (int position = 0; position < rows.size(); ++position) {
        const Row& row = rows[position];
        if (!ticked.contains(row.number))
            continue;
        QVariantList values{position, row.name, row.division, row.schoolYear, row.gradeName, row.appliedGrade,
                            form.number, when, form.place, form.attire, fee, closing,
                            QString::number(row.attendance), QString::number(row.merit), dojang};
        for (const QString& item : items.mid(0, 6))
            values << item;
        for (const QString& content : evaluation.contents.value(row.gradeCode, kNoContents))
            values << content;
        for (const QString& mark : evaluation.marks)
            values << mark;
        for (int line = 0; line < kMemoLines; ++line)
            values << memo.value(line);
        writer.add(columns, PrintTexts::of(values));
    }
    // The end row follows every member row.
    writer.addEndRow();
    writer.commit();
    // An empty memo is stored as a single blank rather than as empty text.
    HomeLetters::store(session, HomeLetters::Kind::ExamApplication, form.memo.isEmpty() ? QStringLiteral(" ") : form.memo);
    transaction.commit();
}

}
