#include "exchange/TraineeDataFile.h"

#include "common/Clock.h"
#include "common/NumberFormat.h"
#include "datastore/Query.h"
#include "exchange/NoticeFile.h"

#include <functional>

namespace TraineeDataFile {
namespace {

using NoticeText::pad;
using NoticeText::rpad;
using NoticeText::sp;
using NoticeText::value;

QString nbsp(int count)
{
    return QStringLiteral("&nbsp;").repeated(count);
}

// One section: its title, heading lines, the statement that reads the
// trainee's rows (":회원번호") and what one row writes after "&nbsp;" + sp(1).
struct Section {
    QString title;
    QStringList headings;
    QString sql;
    std::function<QString(const Query&)> line;
};

QString text(const Query& row, const char* column)
{
    return row.text(QString::fromUtf8(column));
}

QString feeMonth(const QString& month)
{
    return month.size() == 6 ? month.left(4) + QLatin1Char('-') + month.mid(4) : month;
}

const QList<Section>& recordSections()
{
    static const QList<Section> sections{
        {QStringLiteral("*.건의사항"), {QStringLiteral("&nbsp;&nbsp;건의일자&nbsp;&nbsp;&nbsp;&nbsp;건의내용")},
         QStringLiteral("SELECT 건의일자, 건의사항 FROM T_건의사항 WHERE 회원번호 = :회원번호 ORDER BY 건의일자 DESC, 순번 DESC LIMIT 12"),
         [](const Query& r) { return pad(text(r, "건의일자"), 10) + sp(2) + value(text(r, "건의사항")); }},
        {QStringLiteral("*.생활기록"), {QStringLiteral("&nbsp;&nbsp;기록일자&nbsp;&nbsp;&nbsp;&nbsp;생활기록내용")},
         QStringLiteral("SELECT 기록일자, 생활기록 FROM T_생활기록 WHERE 회원번호 = :회원번호 ORDER BY 기록일자 DESC, 순번 DESC LIMIT 12"),
         [](const Query& r) { return pad(text(r, "기록일자"), 10) + sp(2) + value(text(r, "생활기록")); }},
        {QStringLiteral("*.심사결과"),
         {QStringLiteral("&nbsp;&nbsp;승급일자&nbsp;&nbsp;&nbsp;&nbsp;심사명&nbsp;&nbsp;&nbsp;현급&nbsp;&nbsp;&nbsp;&nbsp;띠")
          + nbsp(5) + QStringLiteral("심사결과평가내용")},
         QStringLiteral("SELECT s.승급일자, s.심사명, g.급품명, g.띠색, s.심사결과평가내용 FROM T_심사 s "
                        "LEFT JOIN T_급품코드 g ON g.급품코드 = s.급품코드 WHERE s.회원번호 = :회원번호 "
                        "ORDER BY s.승급일자 DESC LIMIT 12"),
         [](const Query& r) {
             return pad(text(r, "승급일자"), 12) + sp(2) + pad(text(r, "심사명"), 5) + sp(2) + pad(text(r, "급품명"), 6)
                    + pad(text(r, "띠색"), 9) + value(text(r, "심사결과평가내용"));
         }},
    };
    return sections;
}

const QList<Section>& laterSections()
{
    static const QList<Section> sections{
        {QStringLiteral("*.출석현황"),
         {QStringLiteral("&nbsp;&nbsp;결석 일자&nbsp;&nbsp;&nbsp;&nbsp;결석사유") + nbsp(6) + QStringLiteral("비고")},
         QStringLiteral("SELECT a.결석일자, r.결석사유, a.비고 FROM T_결석 a LEFT JOIN T_결석사유 r ON r.결석사유코드 = a.결석사유코드 "
                        "WHERE a.회원번호 = :회원번호 ORDER BY a.결석일자 DESC LIMIT 12"),
         [](const Query& r) { return pad(text(r, "결석일자"), 11) + sp(2) + pad(text(r, "결석사유"), 12) + sp(2) + value(text(r, "비고")); }},
        {QStringLiteral("*.수련비납부현황"),
         {QStringLiteral("&nbsp;&nbsp;납부일자") + nbsp(5) + QStringLiteral("납부월") + nbsp(5) + QStringLiteral("금액") + nbsp(7)
          + QStringLiteral("비고")},
         QStringLiteral("SELECT 납부일자, 년월분, 납부액, 비고 FROM T_수련비납부 WHERE 회원번호 = :회원번호 ORDER BY 년월분 DESC LIMIT 12"),
         [](const Query& r) {
             return pad(text(r, "납부일자"), 10) + sp(3) + pad(feeMonth(text(r, "년월분")), 7) + sp(4)
                    + pad(NumberFormat::format(r.value(QStringLiteral("납부액")), QStringLiteral(",##0")), 9) + sp(2)
                    + value(text(r, "비고"));
         }},
        {QStringLiteral("*.뺏지지급현황"), {QStringLiteral("&nbsp;&nbsp;지급일자&nbsp;&nbsp;&nbsp;&nbsp;종  류")},
         QStringLiteral("SELECT b.지급일자, i.뱃지명 FROM T_뱃지지급 b LEFT JOIN T_뱃지항목 i ON i.뱃지코드 = b.뱃지코드 "
                        "WHERE b.회원번호 = :회원번호 ORDER BY b.지급일자 DESC LIMIT 12"),
         [](const Query& r) { return pad(text(r, "지급일자"), 10) + sp(2) + value(text(r, "뱃지명")); }},
    };
    return sections;
}

const QList<Section>& lastSections()
{
    static const QStringList concentration{QStringLiteral("시각본인평균"), QStringLiteral("시각나이평균"), QStringLiteral("시각기간평균"),
                                           QStringLiteral("시각전체평균"), QStringLiteral("청각본인평균"), QStringLiteral("청각나이평균"),
                                           QStringLiteral("청각기간평균"), QStringLiteral("청각전체평균"), QStringLiteral("종합본인평균"),
                                           QStringLiteral("종합나이평균"), QStringLiteral("종합기간평균"), QStringLiteral("종합전체평균")};
    static const QList<Section> sections{
        {QStringLiteral("*.집중도"),
         {QStringLiteral("&nbsp;&nbsp;구    분        시 각 집 중 도          청 각 집 중 도          종 합 집 중 도 "),
          QStringLiteral("&nbsp;&nbsp;측정일자    자신  나이  기간  전체  자신  나이  기간  전체  자신  나이  기간  전체")},
         QStringLiteral("SELECT 측정일자, ") + concentration.join(QStringLiteral(", "))
             + QStringLiteral(" FROM T_집중도 WHERE 회원번호 = :회원번호 ORDER BY 측정일자 DESC LIMIT 12"),
         [](const Query& r) {
             QString line = pad(text(r, "측정일자"), 10);
             for (const QString& column : concentration)
                 line += rpad(NumberFormat::format(r.number(column), QStringLiteral("##0.0")), 6);
             return line;
         }},
        {QStringLiteral("*.행사참여현황"), {QStringLiteral("&nbsp;&nbsp;참가일자    행 사 명            비 고  ")},
         QStringLiteral("SELECT p.참가일자, e.행사명, p.비고 FROM T_행사참가 p LEFT JOIN T_행사목록 e ON e.행사코드 = p.행사코드 "
                        "WHERE p.회원번호 = :회원번호 ORDER BY p.참가일자 DESC LIMIT 12"),
         [](const Query& r) { return pad(text(r, "참가일자"), 10) + sp(2) + pad(text(r, "행사명"), 20) + value(text(r, "비고")); }},
        {QStringLiteral("*.공지시항"), {QStringLiteral("&nbsp;&nbsp;공지 일자   공지내용")},
         QStringLiteral("SELECT 공지일자, 공지사항 FROM T_심사평가공지사항 WHERE 회원번호 = :회원번호 ORDER BY 공지일자 DESC LIMIT 12"),
         [](const Query& r) { return pad(text(r, "공지일자"), 10) + sp(2) + value(text(r, "공지사항")); }},
    };
    return sections;
}

void addSection(NoticeRecord& record, Session& session, const QString& member, const Section& section,
                const QStringList& headings)
{
    Query query(session, section.sql);
    query.setText(QStringLiteral("회원번호"), member).open();
    if (query.isEmpty())
        return;
    record.line(QString()).line(section.title);
    for (const QString& heading : headings)
        record.line(heading);
    for (bool more = query.first(); more; more = query.next())
        record.line(QStringLiteral("&nbsp;") + sp(1) + section.line(query));
}

void addSections(NoticeRecord& record, Session& session, const QString& member, const QList<Section>& sections)
{
    for (const Section& section : sections)
        addSection(record, session, member, section, section.headings);
}

void addTraining(NoticeRecord& record, Session& session, const QString& gradeCode)
{
    Query query(session, QStringLiteral("SELECT 기본예절, 기본동작, 품새, 발차기, 정신교육, 비고1, 비고2 FROM T_급별수련내용 "
                                        "WHERE 급품코드 = :급품코드"));
    query.setText(QStringLiteral("급품코드"), gradeCode).open();
    if (query.isEmpty())
        return;
    record.line(QString()).line(QStringLiteral("*.수련내용"));
    for (const QString& column : query.fieldNames())
        if (!query.text(column).trimmed().isEmpty())
            record.line(QStringLiteral("&nbsp;.") + value(query.text(column)));
}

void addAwards(NoticeRecord& record, Session& session, const QString& member)
{
    static const Section awards{
        QStringLiteral("*.시상내역"), {QStringLiteral("&nbsp;&nbsp;시상일자&nbsp;&nbsp;&nbsp;&nbsp;시상명&nbsp;&nbsp;&nbsp;&nbsp;비   고")},
        QStringLiteral("SELECT a.지급일자, l.상장명, a.비고 FROM T_상장지급 a LEFT JOIN T_상장목록 l ON l.상장코드 = a.상장코드 "
                       "WHERE a.회원번호 = :회원번호 ORDER BY a.지급일자 DESC, a.순번 DESC LIMIT 12"),
        [](const Query& r) { return pad(text(r, "지급일자"), 10) + sp(2) + pad(text(r, "상장명"), 9) + sp(1) + value(text(r, "비고")); }};
    addSection(record, session, member, awards, awards.headings);
}

void addPoints(NoticeRecord& record, Session& session, const QString& member)
{
    static const Section points{
        QStringLiteral("*.상벌점내역"), {},
        QStringLiteral("SELECT p.벌점일자, i.벌점명, i.벌점수 FROM T_벌점 p LEFT JOIN T_벌점항목 i ON i.벌점코드 = p.벌점코드 "
                       "WHERE p.회원번호 = :회원번호 ORDER BY p.벌점일자 DESC LIMIT 12"),
        [](const Query& r) { return pad(text(r, "벌점일자"), 10) + sp(2) + pad(text(r, "벌점명"), 30) + sp(2) + text(r, "벌점수"); }};
    Query sums(session, QStringLiteral("SELECT COALESCE(SUM(CASE WHEN substr(p.벌점일자, 1, 4) = :year THEN i.벌점수 END), 0) AS 당해, "
                                       "COALESCE(SUM(i.벌점수), 0) AS 누적 FROM T_벌점 p JOIN T_벌점항목 i ON i.벌점코드 = p.벌점코드 "
                                       "WHERE p.회원번호 = :회원번호"));
    sums.setText(QStringLiteral("year"), QString::number(Clock::today().year())).setText(QStringLiteral("회원번호"), member).open();
    const QString heading = QStringLiteral("&nbsp;&nbsp;상벌일자&nbsp;&nbsp;&nbsp;&nbsp;상벌내용") + nbsp(24) + QStringLiteral("점수")
                            + nbsp(3) + QStringLiteral("당해년도: ") + sums.text(QStringLiteral("당해")) + QStringLiteral("점,  누적: ")
                            + sums.text(QStringLiteral("누적")) + QStringLiteral("점");
    addSection(record, session, member, points, {heading});
}

struct Trainee {
    QString number;
    QString name;
    QString residentNumber;
    QString email;
    QString gradeCode;
};

NoticeRecord record(Session& session, const Trainee& trainee, const NoticeDojang& dojang)
{
    const QString rule = NoticeText::hyphens(87);
    NoticeRecord out;
    out.line(value(trainee.name))
        .line(value(trainee.residentNumber))
        .line(value(trainee.email))
        .line(rule)
        .line(QStringLiteral("*.도장명 : ") + dojang.name)
        .line(QStringLiteral("*.관장명 : ") + dojang.owner)
        .line(QStringLiteral("*.전&nbsp;&nbsp;화 : ") + dojang.phone)
        .line(QStringLiteral("*.수련생 : ") + value(trainee.name))
        .line(QStringLiteral("*.작성일 : ") + Clock::todayText())
        .line(rule);
    addSections(out, session, trainee.number, recordSections());
    addTraining(out, session, trainee.gradeCode);
    addAwards(out, session, trainee.number);
    addSections(out, session, trainee.number, laterSections());
    addPoints(out, session, trainee.number);
    addSections(out, session, trainee.number, lastSections());
    return out;
}

Trainee traineeOf(Session& session, const QString& number)
{
    Query query(session, QStringLiteral("SELECT 회원명, 주민등록번호, 이메일, 급품코드 FROM T_회원 WHERE 회원번호 = :회원번호"));
    query.setText(QStringLiteral("회원번호"), number).open();
    return {number, query.text(QStringLiteral("회원명")), query.text(QStringLiteral("주민등록번호")).remove(QLatin1Char('-')),
            query.text(QStringLiteral("이메일")), query.text(QStringLiteral("급품코드"))};
}

}

QString write(Session& session, const QStringList& ticked)
{
    const NoticeDojang dojang = NoticeDojang::read(session);
    NoticeFile file(NoticeKind::TraineeData);
    for (const QString& number : ticked)
        file.add(record(session, traineeOf(session, number), dojang));
    return file.write();
}

}
