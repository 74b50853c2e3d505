#pragma once
#include <QList>
#include <QString>

class Session;

// The fitness evaluation ("체력측정"): for each ticked row with an e-mail
// address, the trainee's latest tests, the summary lines beneath them and
// the grade with its texts of every item's latest value.
namespace FitnessNoticeFile {

struct Row {
    QString memberNumber;
    QString name;
    QString birthDate;   // 생년월일 as stored
    QString sex;         // "남"/"여"
    QString email;
    QString mobile;
};

// Writes the ticked rows (in list order) and returns the path written.
QString write(Session& session, const QList<Row>& ticked);

}
