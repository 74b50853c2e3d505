#pragma once
#include <QList>
#include <QString>

class Session;

// The exam result ("심사결과"): for each ticked row with an e-mail address,
// the grade reached with the grade before it, the evaluation remark, what is
// trained at the new grade, the family notice of the month and, when asked
// for, the grade's result notice text.
namespace ExamResultFile {

struct Row {
    QString memberNumber;
    QString name;
    QString gradeCode;       // the current grade, T_회원.급품코드
    QString gradeName;
    QString beltColour;
    QString promotionDate;   // 승급일자 of the listed exam row
    QString examNumber;      // 심사명
    QString remark;          // 심사결과평가내용
    QString email;
    QString mobile;
};

// `withNoticeText`: "통지서 안내문 포함" is chosen. Writes the ticked rows in
// list order and returns the path written.
QString write(Session& session, const QList<Row>& ticked, bool withNoticeText);

}
