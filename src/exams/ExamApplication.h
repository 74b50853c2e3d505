#pragma once
#include "common/SqlCondition.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

class Session;

// The dojang's own exam application form ("승급심사신청서"): the members who
// may apply, each with the grade he applies for and the two terms of the
// month before the exam, and the Print lines of the ticked ones in one of
// four designs, on plain paper or on printed forms. The form's content is
// remembered for the next exam.
namespace ExamApplication {

enum class Design { AreaEvaluation, ContentAndEvaluation, ScoringAndResult, AreaGuide };
enum class Style { Form, Forms };   // "형식출력": the whole form; "Forms출력": values on printed paper

inline constexpr int kMemoLines = 10;
inline constexpr int kMarkBytes = 8;   // 평가항목1-4 are printed in this many CP949 bytes

struct Template {
    QString file;    // "심사신청1.rpt" …
    QString title;   // "심사신청서 (영역평가 신청서)" …
};
Template templateOf(Design design, Style style);

struct Row {
    QString number;
    QString name;
    QString gradeCode;
    QString gradeName;
    QString division;          // 부명
    QString schoolYear;
    QString className;         // 반
    QString appliedGradeCode;  // 응심급코드: the next grade, "" at the top or without a grade
    QString appliedGrade;      // 응심급
    int attendance = 0;        // 출석률: minus his absences of the month before the exam
    int merit = 0;             // 승벌점: his points of that month, 0 without "상벌 포함"
};

struct Search {
    SqlCondition division;     // on a.부별코드
    QDate examDate;
    bool withMerit = true;     // "상벌 포함"
};

// Members who have not left (resting ones too) in division and grade order.
// Throws UserError for an exam date that is not a date.
QList<Row> list(Session& session, const Search& search);

struct Form {
    QDate date;
    QTime time;
    QString number;            // "횟    수", as typed
    QString place;
    QString attire;
    qint64 fee = 0;            // "심 사 비" in won; a blank field is 0
    QString closingMonth;      // "접수일자", as typed
    QString closingDay;
    QString memo;              // " 심사 내용 "; its first ten lines are printed
    Design design = Design::AreaEvaluation;
    Style style = Style::Form;
};

// The entry "인     쇄" refuses first, with the message that names it.
enum class Entry { None, ClosingMonth, ClosingDay, Place, Attire, Date };
struct Refusal {
    Entry entry = Entry::None;
    QString message;
    bool refused() const { return entry != Entry::None; }
};
Refusal check(const Form& form);

// 구분2: "2009년 3월 14일 오전 09시" before noon, "… 오후 2시" after.
QString examTime(const QDate& date, const QTime& time);
// 구분5: the fee as "#,##0" with its caption for the design; empty for 0.
QString feeText(qint64 fee, Design design, Style style);
// 가정통신1: when the form must be handed in (and the fee with it).
QString closingText(const QString& month, const QString& day, qint64 fee, Style style);

// One Print line per ticked row of `rows` (seqno its place in `rows` from
// 0): 회원명, g01 division, g02 school year, g03 grade, g04 grade applied
// for, 구분1 number, 구분2 date and time, 구분3 place, 구분4 attire, 구분5 the
// fee, 가정통신1 the closing text, A01-A06 the exam items, C01-C06 what each
// item tests at his grade, F05-F10, F23, F25, F27, F29 the memo's lines,
// B01-B04 the evaluation marks, H01/H02 the terms, association the dojang
// spread out; the end row; and the memo remembered. Throws UserError when
// check() refuses, writing nothing.
void fillPrint(Session& session, const QList<Row>& rows, const QStringList& tickedNumbers, const Form& form);

}
