/*
 * Writes the exam result notices for ticked rows that have an e-mail address. write first filters
 * those rows. It then fetches each row's previous dojang exam grade in one statement, the owner's
 * notices for the current month and the dojang letterhead. GradeTexts caches, per grade code, the
 * optional notice text and the training contents. Each record follows a fixed order: letter head,
 * blank line, notice text when asked for, result block, training block, the owner's notice when
 * not blank, and the mobile number.
 */
#include "exchange/ExamResultFile.h"

#include "common/Clock.h"
#include "datastore/Query.h"
#include "datastore/RecordRules.h"
#include "exchange/NoticeFile.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace ExamResultFile {
namespace {

// Same order as the columns selected in training. The first column, 기본예절, gets two trailing
// non-breaking spaces in addTraining.
const QStringList kTrainingColumns{QStringLiteral("기본예절"), QStringLiteral("기본동작"), QStringLiteral("품새"),
                                   QStringLiteral("발차기"), QStringLiteral("정신교육"), QStringLiteral("비고1"),
                                   QStringLiteral("비고2")};

// Texts kept per grade code, read once for the whole file.
class GradeTexts {
public:
    // Each grade code costs at most one query per kind of text for as long as the object lives.
    explicit GradeTexts(Session& session) : session_(session) {}

    // 심사결과안내1 … 심사결과안내14 of the grade's first notice row; empty texts without one.
    const QStringList& noticeLines(const QString& grade)
    {
        auto found = notices_.find(grade);
        // On a miss, the fourteen columns are named, queried once and stored. With no notice row
        // for the grade, fourteen empty texts are kept, so addNoticeText can index 0 to 13 without
        // checking.
        if (found == notices_.end()) {
            QStringList columns;
            for (int i = 1; i <= 14; ++i)
                columns << QStringLiteral("심사결과안내%1").arg(i);
            Query query(session_, QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                                      + QStringLiteral(" FROM T_심사결과안내문 WHERE 급품코드 = :급품코드 "
                                                       "ORDER BY 심사결과안내코드 LIMIT 1"));
            query.setText(QStringLiteral("급품코드"), grade).open();
            QStringList lines;
            for (const QString& column : columns)
                lines << (query.isEmpty() ? QString() : query.text(column));
            found = notices_.insert(grade, lines);
        }
        return *found;
    }

    const QStringList& training(const QString& grade)
    {
        auto found = training_.find(grade);
        // As with the notice lines, a grade without a T_급별수련내용 row is stored as seven empty texts,
        // and addTraining then writes only its heading.
        if (found == training_.end()) {
            Query query(session_, QStringLiteral("SELECT 기본예절, 기본동작, 품새, 발차기, 정신교육, 비고1, 비고2 "
                                                 "FROM T_급별수련내용 WHERE 급품코드 = :급품코드"));
            query.setText(QStringLiteral("급품코드"), grade).open();
            QStringList texts;
            for (const QString& column : kTrainingColumns)
                texts << (query.isEmpty() ? QString() : query.text(column));
            found = training_.insert(grade, texts);
        }
        return *found;
    }

private:
    Session& session_;
    QHash<QString, QStringList> notices_;
    QHash<QString, QStringList> training_;
};

// For each row, the grade of the member's dojang exam with the highest
// grade below the row's current one, as name + "/" + belt; empty when there
// is none. One statement for all rows: each row is a [number, grade] pair.
QList<QString> previousGrades(Session& session, const QList<const Row*>& rows)
{
    // Each row becomes a [member number, grade code] pair. The whole array is bound as one text
    // parameter, and json_each expands it back into rows.
    QJsonArray pairs;
    for (const Row* row : rows)
        pairs.append(QJsonArray{row->memberNumber, row->gradeCode});
    // Grade codes are compared as integers, so the subquery picks the highest dojang exam grade
    // strictly below the row's current grade. ORDER BY r.key returns results in array order, so
    // result i belongs to rows[i].
    Query query(session, QStringLiteral("SELECT (SELECT COALESCE(g.급품명, '') || '/' || COALESCE(g.띠색, '') FROM T_심사 s "
                                        "LEFT JOIN T_급품코드 g ON g.급품코드 = s.급품코드 "
                                        "WHERE s.회원번호 = json_extract(r.value, '$[0]') AND s.심사구분 = '체육관' "
                                        "AND CAST(s.급품코드 AS INTEGER) < CAST(json_extract(r.value, '$[1]') AS INTEGER) "
                                        "ORDER BY CAST(s.급품코드 AS INTEGER) DESC LIMIT 1) AS 전급 "
                                        "FROM json_each(:rows) r ORDER BY r.key"));
    query.setText(QStringLiteral("rows"), QString::fromUtf8(QJsonDocument(pairs).toJson(QJsonDocument::Compact)));
    query.setForwardOnly(true);
    query.open();
    QList<QString> grades;
    for (bool more = query.first(); more; more = query.next()) {
        const QString grade = query.text(QStringLiteral("전급"));
        // A found exam whose grade code has no T_급품코드 row concatenates to a bare "/", which is
        // turned into an empty text.
        grades << (grade == QLatin1String("/") ? QString() : grade);
    }
    return grades;
}

void addNoticeText(NoticeRecord& record, const Row& row, const QStringList& lines)
{
    const QString gap = QStringLiteral("&nbsp;&nbsp;");
    record.text(QStringLiteral("<font color=\"#585F08\">") + NoticeText::value(lines.at(0)))
        .text(gap + NoticeText::value(row.name) + QStringLiteral(" 군(양)이"))
        .text(gap + NoticeText::value(lines.at(1)))
        .text(gap + QStringLiteral("제") + NoticeText::value(row.examNumber) + QStringLiteral("회") + gap);
    for (int i = 2; i < 14; ++i)
        if (!lines.at(i).trimmed().isEmpty())
            record.line(NoticeText::value(lines.at(i)));
    // The colour is closed even when the last line is empty, so it never runs on.
    record.text(QStringLiteral("</font>")).line(QString());
}

void addResult(NoticeRecord& record, const Row& row, const QString& previous)
{
    const QString mark = QStringLiteral("&nbsp;*.");
    record.line(QStringLiteral("<font color=\"#C0230D\">※.심사결과"))
        .line(mark + QStringLiteral("전&nbsp;&nbsp;&nbsp;급 : ") + NoticeText::value(previous))
        .line(mark + QStringLiteral("현&nbsp;&nbsp;&nbsp;급 : ") + NoticeText::value(row.gradeName) + QLatin1Char('/')
              + NoticeText::value(row.beltColour))
        .line(mark + QStringLiteral("승급일 : ") + NoticeText::value(row.promotionDate))
        .line(QString())
        .text(QStringLiteral("</font>"));
    // The evaluation block is added only when the remark is not blank.
    if (!row.remark.trimmed().isEmpty())
        record.line(QStringLiteral("<font color=\"#06119B\">※.심사결과 종합 평가내용"))
            .line(mark + NoticeText::value(row.remark))
            .line(QString())
            .text(QStringLiteral("</font>"));
}

void addTraining(NoticeRecord& record, const QStringList& texts)
{
    record.line(QStringLiteral("<font color=\"#2D9955\">※.수련내용"));
    // Blank training texts are skipped. The heading and the closing colour tag are still written
    // when all seven texts are blank.
    for (int i = 0; i < texts.size(); ++i)
        if (!texts.at(i).trimmed().isEmpty())
            record.line(QStringLiteral("&nbsp;*.") + NoticeText::value(texts.at(i)) + (i == 0 ? QStringLiteral("&nbsp;&nbsp;") : QString()));
    record.text(QStringLiteral("</font>")).line(QString());
}

}

QString write(Session& session, const QList<Row>& ticked, bool withNoticeText)
{
    // members collects the numbers of the e-mailed rows only, in the same order, for the
    // month-notice lookup.
    QList<const Row*> withEmail;
    QList<QString> members;
    for (const Row& row : ticked)
        if (LetterHead::hasEmail(row.email)) {
            withEmail << &row;
            members << row.memberNumber;
        }
    const NoticeDojang dojang = NoticeDojang::read(session);
    const QList<QString> previous = previousGrades(session, withEmail);
    // Notices are taken for the month of today's date, not the month of the exam.
    const QHash<QString, QString> notices = RecordRules::noticesOfMonth(session, members, Clock::today());
    GradeTexts grades(session);
    NoticeFile file(NoticeKind::ExamResult);
    for (qsizetype i = 0; i < withEmail.size(); ++i) {
        const Row& row = *withEmail.at(i);
        NoticeRecord record;
        LetterHead::add(record, row.email, dojang, row.name);
        record.line(QString());
        if (withNoticeText)
            addNoticeText(record, row, grades.noticeLines(row.gradeCode));
        // value(i) gives an empty text if the previous-grade list is shorter than the rows.
        addResult(record, row, previous.value(i));
        addTraining(record, grades.training(row.gradeCode));
        const QString notice = notices.value(row.memberNumber);
        if (!notice.trimmed().isEmpty())
            record.line(QStringLiteral("※.관장님 공지사항")).line(QStringLiteral("&nbsp;*.") + NoticeText::value(notice));
        record.text(NoticeText::value(row.mobile));
        file.add(record);
    }
    return file.write();
}

}
