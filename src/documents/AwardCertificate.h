#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantHash>

class Session;

// The award certificate: who may receive one, the award kinds, the page's
// texts, and the record written once a certificate went to paper.
namespace AwardCertificate {

// "형식 출력" puts every text on plain paper; "Forms 출력" only what varies,
// for paper that carries the fixed texts already.
enum class Style { Formatted, Forms };

struct Member {
    QString number;
    QString name;
};
QList<Member> activeMembers(Session& session);   // neither left nor resting, by name

struct Award {
    QString code;
    QString name;
    QStringList lines;   // 상장내용1 … 상장내용5, printed only by kinds of the dojang's own
};
QList<Award> awards(Session& session);           // by code
// Kinds "01" … "09" print a title and body of their own.
bool isBuiltIn(const QString& code);
QStringList builtInNotice();
// "기 록": keeps the five lines of a kind of the dojang's own.
void storeLines(Session& session, const QString& code, const QStringList& lines);

// The proposed exam number: the latest dojang exam ("0" before the first).
QString defaultExamNumber(Session& session);

struct Request {
    Member member;
    Award award;
    QString examNumber;   // N of the bodies
    QString months;       // M of the perfect-attendance body
    QDate issueDate;
    QString remark;
    Style style = Style::Formatted;
};

// What one certificate prints; the built-in layout "AwardCertificatesScreen" places it.
struct Page {
    int number = 0;
    QString title;
    QStringList body;     // one entry per printed line; the layout leaves an empty line after each
    QString name;
    QString date;
    QString dojang;
    QString master;
    Style style = Style::Formatted;
};
Page compose(Session& session, const Request& request);
QVariantHash layoutValues(const Page& page);

// The award, the next certificate number and, where a point item carries the
// award's name, a merit: all in one transaction, or nothing.
void record(Session& session, const Request& request, int printedNumber, const QDate& today);

// "2009년 3월 5일"
QString dateText(const QDate& date);
// The award's name in a "code)  name" entry, or the whole text without one.
QString pointName(const QString& awardName);
}
