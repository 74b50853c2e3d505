/*
 * Writes the exam invitation notices. write reads the dojang's letterhead data and the whole
 * grade-name table once, and splits the exam content into lines once. It then builds a
 * NoticeRecord for each ticked row with an e-mail address, passes them to a NoticeFile and returns
 * its path. Each record holds the letter head, the invitation with the exam's date and time, the
 * current and next grade names, the exam guide, the content lines and the mobile number.
 */
#include "exchange/ExamNoticeFile.h"

#include "common/DateText.h"
#include "common/Ladders.h"
#include "datastore/Query.h"
#include "exchange/NoticeFile.h"

#include <QHash>
#include <QRegularExpression>

namespace ExamNoticeFile {
namespace {

// Maps every grade code to its name, so each row's next grade is a hash lookup rather than a
// query.
QHash<QString, QString> gradeNames(Session& session)
{
    Query query(session, QStringLiteral("SELECT 급품코드, 급품명 FROM T_급품코드"));
    query.open();
    QHash<QString, QString> names;
    for (bool more = query.first(); more; more = query.next())
        names.insert(query.text(QStringLiteral("급품코드")), query.text(QStringLiteral("급품명")));
    return names;
}

// A blank code gives an empty name. Otherwise the trimmed code goes through
// Ladders::nextGradeCode, and a code missing from the table also gives an empty name.
QString nextGradeName(const QHash<QString, QString>& names, const QString& code)
{
    return code.trimmed().isEmpty() ? QString() : names.value(Ladders::nextGradeCode(code.trimmed()));
}

// The trailing space separates the date from the time that follows it in the invitation sentence.
QString dateWords(const QDate& date)
{
    return QStringLiteral("%1년 %2월 %3일 ").arg(date.year()).arg(date.month()).arg(date.day());
}

QString timeWords(const QTime& time)
{
    return QStringLiteral("%1시 %2분").arg(time.hour()).arg(time.minute());
}

// The exam content's own lines stay lines, each written as "&nbsp;" + text.
QStringList contentLines(const QString& content)
{
    QStringList lines;
    // Empty content gives no lines at all, where splitting would give one empty line. "\r\n" comes
    // first in the pattern, so a CR LF ending counts as one break, not two.
    if (!content.isEmpty())
        for (const QString& line : content.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
            lines << QStringLiteral("&nbsp;") + NoticeText::value(line);
    return lines;
}

// Colour runs open and close across separate lines. Purple covers the greeting through "바랍니다.",
// navy covers the exam guide, and the content lines follow uncoloured.
NoticeRecord record(const Row& row, const Exam& exam, const QStringList& contentLines, const QString& nextGrade,
                    const NoticeDojang& dojang)
{
    const QString name = NoticeText::value(row.name);
    NoticeRecord out;
    LetterHead::add(out, row.email, dojang, row.name);
    out.line(QString())
        .line(QStringLiteral("<font color=\"purple\">안녕하세요.  오는  ") + dateWords(exam.date) + timeWords(exam.time)
              + QStringLiteral(" 에 아래와 같이 저희 체육관의 제 ") + NoticeText::value(exam.number) + QStringLiteral(" 회 정기승급"))
        .line(QStringLiteral("심사가 있으니 바쁘시더라도 꼭 참석 하시어 ") + name + QStringLiteral(" 군(양)이 그동안 열심히 수련한 모습을"))
        .line(QStringLiteral("지켜봐 주시기 바랍니다. "))
        .line(QString())
        .line(QStringLiteral("현재 ") + name + QStringLiteral(" 군(양) 은 <font color=\"red\">") + NoticeText::value(row.gradeName)
              + QStringLiteral("</font> 이며 승급 예정 품(단)급은<font color=\"blue\">  ") + NoticeText::value(nextGrade)
              + QStringLiteral("</font> 입니다. 감사 합니다."))
        .line(QString())
        .line(QStringLiteral("부모님께서는 바쁘시더라도 꼭 참석하시어 수련생의 사기진작과 본 심사대회를 빛내 주시기"))
        .line(QStringLiteral("바랍니다.</font>"))
        .line(QString())
        .line(QStringLiteral("<font color=\"navy\">※.심사안내"))
        .line(QStringLiteral("&nbsp;. 심사일자: ") + dateWords(exam.date) + QStringLiteral("  /  ") + DateText::weekdayName(exam.date)
              + QLatin1Char(' ') + timeWords(exam.time))
        .line(QStringLiteral("&nbsp;. 심사장소: ") + NoticeText::value(exam.place))
        .line(QStringLiteral("&nbsp;. 심사복장: ") + NoticeText::value(exam.attire) + QStringLiteral("</font>"))
        .line(QString())
        .line(QStringLiteral("※.심사내용"));
    for (const QString& line : contentLines)
        out.line(line);
    // The mobile number ends the record as text without a line end.
    out.text(NoticeText::value(row.mobile));
    return out;
}

}

QString write(Session& session, const QList<Row>& ticked, const Exam& exam)
{
    const NoticeDojang dojang = NoticeDojang::read(session);
    const QHash<QString, QString> names = gradeNames(session);
    const QStringList content = contentLines(exam.content);
    NoticeFile file(NoticeKind::ExamNotice);
    // Rows without an e-mail address are skipped, so the file can hold fewer records than there
    // are ticked rows.
    for (const Row& row : ticked)
        if (LetterHead::hasEmail(row.email))
            file.add(record(row, exam, content, nextGradeName(names, row.gradeCode), dojang));
    return file.write();
}

}
