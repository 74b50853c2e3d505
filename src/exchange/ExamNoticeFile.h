#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

class Session;

// The exam notice ("심사안내문"): for each ticked row with an e-mail
// address, the invitation to the dojang's promotion exam with the trainee's
// current and next grade, the exam's date, place, attire and content.
namespace ExamNoticeFile {

struct Row {
    QString name;
    QString gradeCode;     // T_회원.급품코드; the next grade is looked up from it
    QString gradeName;
    QString email;
    QString mobile;
};

struct Exam {
    QDate date;
    QTime time;
    QString number;        // "횟    수"
    QString place;
    QString attire;
    QString content;       // the memo; each of its lines is written as a line
};

// Writes the ticked rows (in list order) and returns the path written.
QString write(Session& session, const QList<Row>& ticked, const Exam& exam);

}
