#pragma once
#include <QList>
#include <QString>

class Session;

// The newsletter ("통신문") and the text messages ("SMS전송"): the short
// files of the upload screens and of the mailing-label screen.
namespace NewsletterFile {

struct Row {
    QString name;
    QString email;
    QString mobile;
};

// The letter head of every ticked row with an e-mail address, then its mobile number.
QString write(Session& session, const QList<Row>& ticked);
// The mailing-label screen's variant of the same file: a head between two
// rules of 66 "=" and no mobile number.
QString writeMailingVariant(Session& session, const QList<Row>& ticked);
// Every ticked row, with or without a mobile number: name + "☆" + mobile.
QString writeSms(const QList<Row>& ticked);

}
