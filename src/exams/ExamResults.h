#pragma once
#include "common/SqlCondition.h"
#include "exams/ExamScoring.h"
#include "datastore/CodeLists.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Session;

// The batch entry of a dojang exam: who sits it, their scores, and the
// confirmation that writes each passed trainee's T_심사 row and raises his
// grade, all in one transaction.
//
// A member who already holds a row of this exam is listed from that row:
// his previous grade is the one the row records, his next grade the one it
// gave, and the row is addressed by its stored date. So listing and
// confirming an exam again raises nobody twice, a changed date moves the row
// instead of adding one, and the member's grade is rewritten only while he
// still holds the grade this exam gave (a later exam is never undone).
namespace ExamResults {

using ExamScoring::Mode;
enum class Order { KyuFirst, PoomFirst };   // "유급자순" (grade ascending), "유품자순"

// The grade table: names, the next grade, the highest code.
class Grades {
public:
    static Grades load(Session& session);
    const QList<CodeLists::Item>& items() const { return items_; }
    QString name(const QString& code) const;
    QString next(const QString& code) const;   // the same code at the top
    const QString& highest() const { return highest_; }

private:
    QList<CodeLists::Item> items_;
    QString highest_;
};

// The names of the six exam items, in table order: the score columns' labels.
QStringList itemNames(Session& session);

struct Search {
    QDate date;                // the promotion date
    int examNumber = 0;
    Mode mode = Mode::Batch;
    Order order = Order::KyuFirst;
    SqlCondition division;     // on m.부별코드
    SqlCondition schoolYear;   // on m.학년; the stored list ignores it
};

struct Row {
    int number = 0;            // 번호, in list order
    QString member;
    QString name;
    QString division;          // 부명
    QString divisionCode;
    QString joinDate;
    QString previousGrade;     // "전  급"
    QString previousGradeName;
    QString heldGrade;         // T_회원.급품코드 is rewritten only while it is this
    QString storedDate;        // the date of his row of this exam; "" when he has none
    QString date;              // 승급일자 to write, "YYYY-MM-DD"
    ExamScoring::Scores scores;
    int average = 0;
    bool pass = false;         // the pass box
    QString nextGrade;         // "현  급"
    QString nextGradeName;
    bool gradePicked = false;  // chosen by hand since the last change of a score or the pass box
};

// "입     력": active members joined by the date whose grade is below the
// highest ("단보": only candidate grades), and whoever holds a row of this
// exam. "조     회": the members holding a row of this exam.
QList<Row> candidates(Session& session, const Search& search, const Grades& grades);
QList<Row> stored(Session& session, const Search& search, const Grades& grades);

// After a change of a score, the pass box or "상벌포함": the average, and in
// "채점" and "단보" the next grade by the pass (unless picked by hand since).
void rescore(Row& row, Mode mode, bool withMerit, const Grades& grades);
void pickGrade(Row& row, const QString& code, const Grades& grades);

struct Confirmed {
    QList<Row> rows;           // as written, averages computed once more
    int written = 0;
    QStringList skipped;       // "이름(회원번호)": a Kukkiwon row holds the date
};
// Writes every row whose pass box is ticked; the others write nothing.
// Throws UserError (an impossible date) or DbError, and then nothing is written.
Confirmed confirm(Session& session, const QList<Row>& rows, Mode mode, bool withMerit, int examNumber,
                  const Grades& grades);

}
