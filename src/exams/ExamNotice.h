#pragma once
#include "common/SqlCondition.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

class Session;

// The exam notice to the parents ("심사 안내문"): the list of members it
// may go to, and the Print lines of the ticked ones; the notice's content
// is remembered for the next exam.
namespace ExamNotice {

inline const QString kFormTemplate = QStringLiteral("심사안내1.rpt");    // "형식 출력"
inline const QString kFormsTemplate = QStringLiteral("심사안내2.rpt");   // "Forms 출력", on printed forms
inline constexpr int kMemoLimit = 250;

struct Row {
    QString number;
    QString name;
    QString gradeCode;
    QString gradeName;
    QString division;     // 부명
    QString schoolYear;
    QString className;    // 반
    QString email;
    QString mobile;
};

// Members who have not left (resting ones too) in division and grade order.
QList<Row> list(Session& session, const SqlCondition& division);

struct Notice {
    QDate date;
    QTime time;
    QString number;       // "횟    수", as typed
    QString place;
    QString attire;
    QString memo;         // "심사 내용"; its first five lines are printed
};

// One Print line per ticked member who still has not left, in division and
// grade order: f01/f06 the exam's date and time, f02 the number, f03 name,
// f04 grade, f05 next grade, f07 weekday and time, f08 place, f09 attire,
// 가정통신1-5 the memo's lines, f10 the dojang; the end row; and the memo
// remembered. Throws UserError for an empty place.
void fillPrint(Session& session, const QStringList& tickedNumbers, const Notice& notice);

}
