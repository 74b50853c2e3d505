/*
 * Assembles the head-office analysis file as CP949 bytes. contents writes a title line and then
 * seven sections, each a label with its line count followed by fixed-width lines. The lines come
 * from today's headcounts, the yearly tally table, three reason logs and two code tables. path
 * names the file after the dojang and its owner. write builds the whole contents in memory and
 * passes them to ExchangeFile in one call.
 */
#include "exchange/CentralReport.h"

#include "common/Cp949.h"
#include "common/DateText.h"
#include "common/ExchangeFile.h"
#include "common/ProgramFolder.h"
#include "datastore/Query.h"
#include "exchange/TransferFormat.h"
#include "fees/HeadcountTally.h"
#include "statistics/HeadcountToday.h"

#include <QByteArrayList>

namespace CentralReport {
namespace {

using TransferFormat::fixedText;

// Zero-pads on the left, so 42 at width 6 gives "000042". rightJustified does not cut, so a value
// wider than `width` is written whole and shifts every later field.
QByteArray digits(qint64 value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

// A section: its label with the number of lines, then the lines.
void addSection(QByteArray& out, const char* label, const QByteArrayList& lines)
{
    // With three lines, the header is the encoded label followed by "3" and CR LF.
    out += Cp949::encode(QString::fromUtf8(label)) + QByteArray::number(lines.size()) + "\r\n";
    for (const QByteArray& line : lines)
        out += line + "\r\n";
}

// Each group line holds the kind digit (1 divisions, 2 grades, 3 school years), the name in 20
// places, a running number across all three kinds, the group's count, and the same seven dojang
// totals. With two divisions and one grade, the running numbers are 000001, 000002 and 000003.
QByteArrayList headcountLines(Session& session)
{
    const HeadcountToday::Blocks blocks = HeadcountToday::read(session);
    const HeadcountToday::Totals& t = blocks.totals;
    const QByteArray totals = digits(t.everJoined, 6) + digits(t.male, 6) + digits(t.female, 6)
                              + digits(t.resting, 6) + digits(t.left, 6) + digits(t.returned, 6) + digits(t.active, 6);
    QByteArrayList lines;
    const QList<HeadcountToday::Group>* kinds[] = {&blocks.divisions, &blocks.grades, &blocks.schoolYears};
    for (int kind = 0; kind < 3; ++kind)
        for (const HeadcountToday::Group& group : *kinds[kind])
            lines << QByteArray::number(kind + 1) + fixedText(group.name, 20) + digits(lines.size() + 1, 6)
                         + digits(group.count, 6) + totals;
    return lines;
}

// Writes one line per T_인원현황 row: the year in 4 places, then for each month the joining, return,
// rest and leaving counts in 6 places each. That makes 4 + 12 × 4 × 6 = 292 characters.
QByteArrayList yearLines(Session& session)
{
    Query query(session, QStringLiteral("SELECT * FROM T_인원현황"));
    query.open();
    const HeadcountTally::Kind kinds[] = {HeadcountTally::Kind::Joining, HeadcountTally::Kind::Return,
                                          HeadcountTally::Kind::Rest, HeadcountTally::Kind::Leaving};
    QByteArrayList lines;
    for (bool more = query.first(); more; more = query.next()) {
        QByteArray line = digits(query.integer(QStringLiteral("년도")), 4);
        for (int month = 1; month <= 12; ++month)
            for (const HeadcountTally::Kind kind : kinds)
                line += digits(query.integer(HeadcountTally::column(kind, month)), 6);
        lines << line;
    }
    return lines;
}

// 회원번호, the day as YYYYMMDD, the code, the month as yyyymm and the year;
// a missing day leaves its places blank.
QByteArrayList reasonLines(Session& session, const QString& sql)
{
    Query query(session, sql);
    query.setForwardOnly(true);   // the logs grow with every event of the dojang's years
    query.open();
    QByteArrayList lines;
    for (bool more = query.first(); more; more = query.next()) {
        // The day is read with the year at positions 0–3, the month at 5–6 and the day at 8–9.
        // Text that DateText::isDateText rejects leaves all three date fields blank.
        const QString day = query.text(QStringLiteral("day")).trimmed();
        const bool dated = DateText::isDateText(day);
        lines << fixedText(query.text(QStringLiteral("member")), 9)
                     + fixedText(dated ? day.left(4) + day.mid(5, 2) + day.mid(8, 2) : QString(), 8)
                     + fixedText(query.text(QStringLiteral("code")), 2)
                     + fixedText(dated ? day.left(4) + day.mid(5, 2) : QString(), 6)
                     + fixedText(dated ? day.left(4) : QString(), 4);
    }
    return lines;
}

// Each line is the code in 2 places followed by the name in `nameWidth` places.
QByteArrayList codeLines(Session& session, const QString& sql, int nameWidth)
{
    Query query(session, sql);
    query.open();
    QByteArrayList lines;
    for (bool more = query.first(); more; more = query.next())
        lines << fixedText(query.text(QStringLiteral("code")), 2) + fixedText(query.text(QStringLiteral("name")), nameWidth);
    return lines;
}

// Removes every whitespace character, including those inside the name, before
// TransferFormat::fileNamePart prepares it for a file name.
QString withoutBlanks(QString text)
{
    text.removeIf([](QChar c) { return c.isSpace(); });
    return TransferFormat::fileNamePart(text);
}

}

QString path(Session& session)
{
    Query query(session, QStringLiteral("SELECT 도장명, 관장명 FROM T_도장정보"));
    query.open();
    // Without a T_도장정보 row, both name parts are empty and the file is named "__분석자료.txt".
    const bool found = query.first();
    const QString dojang = found ? Cp949::cut(withoutBlanks(query.text(QStringLiteral("도장명"))), 4) : QString();
    const QString owner = found ? withoutBlanks(query.text(QStringLiteral("관장명"))) : QString();
    return ProgramFolder::file(QStringLiteral("분석자료/%1_%2_분석자료.txt").arg(dojang, owner));
}

QByteArray contents(Session& session)
{
    // The sections follow the title in a fixed order, and reordering these calls moves each
    // section's place in the file.
    QByteArray out = Cp949::encode(QStringLiteral("분석자료")) + "\r\n";
    addSection(out, "전체인원현황:", headcountLines(session));
    addSection(out, "연간인원현황:", yearLines(session));
    addSection(out, "퇴관사유현황:", reasonLines(session, QStringLiteral(
        "SELECT 회원번호 AS member, 퇴관일 AS day, 퇴관사유코드 AS code FROM T_퇴관사유별현황")));
    addSection(out, "휴관사유현황:", reasonLines(session, QStringLiteral(
        "SELECT 회원번호 AS member, 휴관일 AS day, 휴관사유코드 AS code FROM T_휴관사유별현황")));
    addSection(out, "휴퇴사유코드:", codeLines(session, QStringLiteral(
        "SELECT 휴퇴사유코드 AS code, 휴퇴사유 AS name FROM T_휴퇴사유"), 50));
    addSection(out, "입관동기현황:", reasonLines(session, QStringLiteral(
        "SELECT 회원번호 AS member, 입관일 AS day, 입관동기코드 AS code FROM T_입관동기별현황")));
    addSection(out, "입관동기코드:", codeLines(session, QStringLiteral(
        "SELECT 사유코드 AS code, 사유명 AS name FROM T_입관동기"), 10));
    return out;
}

QString write(Session& session)
{
    // The path is read first, and the file is written only once the contents are complete.
    const QString file = path(session);
    ExchangeFile::writeBytes(file, contents(session));
    return file;
}

}
