/*
 * Builds a Kukkiwon poom/dan application in two forms: print rows for the paper form through
 * fillPrint, and a fixed-width CP949 text file for online application through onlineFile and
 * writeOnlineFile. Both forms read the dojang row, then the applicants' member rows and all their
 * Kukkiwon rows, in one statement each, keyed by member number. The Kukkiwon rows are folded into
 * a History per member. The public helpers turn grade names into printed titles and two-digit
 * ladder codes. onlineRefusal must pass before the file is built, and onlineFile checks it itself
 * and throws.
 */
#include "exams/KukkiwonApplication.h"

#include "common/Clock.h"
#include "common/Cp949.h"
#include "common/DateText.h"
#include "common/ExchangeFile.h"
#include "common/JsonList.h"
#include "common/KoreanAge.h"
#include "common/ProgramFolder.h"
#include "common/UserError.h"
#include "datastore/PrintTable.h"
#include "datastore/Query.h"
#include "exams/PrintTexts.h"

#include <QDir>
#include <QHash>

namespace KukkiwonApplication {
namespace {
using KukkiwonApplicants::Applicant;

// The four grades that count as poom applicants for ageClass.
const QString kPoomApplicant[] = {QStringLiteral("단보"), QStringLiteral("2품단보"), QStringLiteral("3품단보"),
                                  QStringLiteral("4품단보")};

QString withoutBlanks(const QString& text)
{
    QString kept;
    for (const QChar c : text)
        if (!c.isSpace())
            kept += c;
    return kept;
}

// A record is one line: a line break or tab typed into a field would shift
// every byte after it, so control characters go out as blanks.
QString lineSafe(const QString& text)
{
    QString safe = text;
    for (QChar& c : safe)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    return safe;
}

QString fileNamePart(const QString& text, int bytes)
{
    // Blanks, control characters and characters not allowed in a file name are dropped before the
    // byte cut.
    static const QString kForbidden = QStringLiteral("/\\:*?\"<>|");
    QString kept;
    for (const QChar c : withoutBlanks(text))
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f && !kForbidden.contains(c))
            kept += c;
    return Cp949::cut(kept, bytes);
}

bool isDigits(const QString& text, int minLength, int maxLength)
{
    if (text.size() < minLength || text.size() > maxLength)
        return false;
    // Only ASCII digits count, so a full-width digit fails.
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A stored date that means a day: not NULL, not empty, not the zero date.
QString realDate(const QString& stored)
{
    // Returns the displayed form rather than the stored one, so later code reads that form.
    return DateText::isDateText(DateText::display(stored)) ? DateText::display(stored) : QString();
}

struct Dojang {
    QString name, phone, master, dan, certificate, district, association, groupNumber;
};

Dojang readDojang(Session& session)
{
    Query query(session, QStringLiteral("SELECT 도장명, 전화번호, 관장명, 단, 단증번호, 구, 태권도협회, 단체가입번호 "
                                        "FROM T_도장정보 LIMIT 1"));
    query.open();
    // With no dojang row every field is empty, and masterDan then yields two blanks rather than a
    // refusal.
    if (!query.first())
        return {};
    const auto text = [&](const char* column) { return query.text(QString::fromUtf8(column)); };
    return {text("도장명"), text("전화번호"), text("관장명"), text("단"), text("단증번호"), text("구"), text("태권도협회"),
            text("단체가입번호")};
}

struct Member {
    QString address, name, hanja, english, birthDate, residentNumber, sex, postalCode;
};

QString memberNumbers(const QList<Applicant>& applicants)
{
    QStringList numbers;
    for (const Applicant& applicant : applicants)
        numbers << applicant.memberNumber;
    // The numbers go in as a JSON array, so SQLite's json_each can expand any count of them inside
    // one IN clause.
    return JsonList::of(numbers);
}

// The applicants' member rows, read in one statement however many there are.
QHash<QString, Member> readMembers(Session& session, const QList<Applicant>& applicants)
{
    Query query(session, QStringLiteral("SELECT 회원번호, 주소, 회원명, 회원명한문, 회원명영, 생년월일, 주민등록번호, 성별, 우편번호 "
                                        "FROM T_회원 WHERE 회원번호 IN (SELECT value FROM json_each(:numbers))"));
    query.setText(QStringLiteral("numbers"), memberNumbers(applicants));
    query.setForwardOnly(true);
    query.open();
    QHash<QString, Member> members;
    for (bool more = query.first(); more; more = query.next()) {
        const auto text = [&](const char* column) { return query.text(QString::fromUtf8(column)); };
        members.insert(text("회원번호"), {text("주소"), text("회원명"), text("회원명한문"), text("회원명영"),
                                        realDate(text("생년월일")), text("주민등록번호"), text("성별"), text("우편번호")});
    }
    return members;
}

// What his Kukkiwon rows say: the latest certificate (by exam date) and its
// grade, the date of the highest certified grade, the grade of this exam.
struct History {
    // Number of the certificate with the latest exam date.
    QString certificate;
    QString certifiedGrade;
    // Exam date of the certified row with the highest grade code.
    QString highestCertifiedDate;
    // Grade of the row whose exam number equals the typed round.
    QString appliedGrade;
    QString latestDate;
    bool certified = false;
    bool applied = false;
};

// Every Kukkiwon row of the applicants in one statement, folded per member
// in grade order.
QHash<QString, History> readHistories(Session& session, const QList<Applicant>& applicants, const QString& round)
{
    Query query(session, QStringLiteral("SELECT d.회원번호, d.급품코드, d.심사명, d.심사일자, d.단증번호, c.급품명 FROM T_국기원승품 d "
                                        "LEFT JOIN T_급품코드 c ON c.급품코드 = d.급품코드 "
                                        "WHERE d.회원번호 IN (SELECT value FROM json_each(:numbers)) ORDER BY d.회원번호, d.급품코드"));
    query.setText(QStringLiteral("numbers"), memberNumbers(applicants));
    query.setForwardOnly(true);
    query.open();
    bool numeric = false;
    // A round that is not a number leaves numeric false, so no row is taken as the applied one.
    const int exam = round.trimmed().toInt(&numeric);
    QHash<QString, History> histories;
    for (bool more = query.first(); more; more = query.next()) {
        History& history = histories[query.text(QStringLiteral("회원번호"))];
        const QString grade = query.text(QStringLiteral("급품명"));
        const QString date = query.text(QStringLiteral("심사일자"));
        const QVariant examNumber = query.value(QStringLiteral("심사명"));
        // Only the first matching row, in grade-code order, sets the applied grade.
        if (numeric && !history.applied && !examNumber.isNull() && examNumber.toInt() == exam) {
            history.appliedGrade = grade;
            history.applied = true;
        }
        if (query.text(QStringLiteral("단증번호")).trimmed().isEmpty())
            continue;
        // Dates compare as text, and with >= a later row with the same date wins. Example:
        // certified rows 단보 on 2019-05-01 and 2품단보 on 2021-06-01 give the certificate and grade
        // from the 2021 row, and highestCertifiedDate 2021-06-01.
        if (!history.certified || date >= history.latestDate) {
            history.latestDate = date;
            history.certificate = query.text(QStringLiteral("단증번호"));
            history.certifiedGrade = grade;
        }
        history.highestCertifiedDate = realDate(date);   // rows come by grade code
        history.certified = true;
    }
    return histories;
}

QVariantList printValues(const Member& m, const History& h, const Dojang& dojang, const QString& applicationDate)
{
    // Only "남" counts as male. Any other value, empty included, puts the brackets in the female
    // places.
    const bool male = m.sex == QStringLiteral("남");
    const QString held = heldTitle(h.certifiedGrade);
    const QString birth = spelledDate(m.birthDate);
    // Twenty-two values in form order, matching f01 to f22 after seqno in fillPrint. The brackets
    // fill either the male pair or the female pair, never both.
    return {h.certificate, m.address, m.name, m.hanja, m.english, birth.isEmpty() ? QString() : birth + QLatin1Char(' '),
            m.residentNumber, male ? QStringLiteral("【 ") : QString(), male ? QStringLiteral("】") : QString(),
            male ? QString() : QStringLiteral("【 "), male ? QString() : QStringLiteral("】"), held,
            held.isEmpty() ? QString() : spelledDate(h.highestCertifiedDate), appliedTitle(h.appliedGrade), m.name,
            applicationDate, dojang.name, dojang.phone, dojang.master, dojang.dan + QStringLiteral(" - ") + dojang.certificate,
            dojang.district, dojang.association};
}

QByteArray field(const QString& text, int bytes)
{
    // Each field is made line-safe, then fitted to its byte width in CP949.
    return Cp949::padBytes(lineSafe(text), bytes);
}

QByteArray record(const Applicant& applicant, const Member& m, const History& h, const Dojang& dojang,
                  const QString& round, const QString& dan, const QDate& today)
{
    // The certified date goes out as YYYYMMDD, and only when there is a certified grade. heldTitle
    // returns empty only for an empty name.
    const QString examDate = DateText::isDateText(h.highestCertifiedDate) && !heldTitle(h.certifiedGrade).isEmpty()
                                 ? QString(h.highestCertifiedDate).remove(QLatin1Char('-'))
                                 : QString();
    QByteArray line;
    line.reserve(kRecordBytes);
    line += field(m.name, 12);
    line += field(m.hanja, 12);
    line += field(m.english, 20);
    // The character at index 6 is skipped, so a resident number written with a separator after its
    // six digits loses the separator.
    line += field(m.residentNumber.mid(0, 6), 6);
    line += field(m.residentNumber.mid(7, 7), 7);
    // One byte: '1' for "남" and '2' for anything else.
    line += m.sex == QStringLiteral("남") ? "1" : "2";
    line += field(m.postalCode, 7);
    line += QByteArray(30, ' ');
    line += field(withoutBlanks(dojang.name), 50);
    line += field(withoutBlanks(dojang.groupNumber), 8);
    line += field(withoutBlanks(dojang.phone), 16);
    line += field(withoutBlanks(dojang.master), 12);
    line += field(withoutBlanks(dojang.certificate), 8);
    line += field(withoutBlanks(dojang.district), 30);
    // Both codes come from the applicant's listed grade, not from the history. A grade off the
    // ladder gives two blanks.
    line += field(heldCode(applicant.gradeName), 2);
    line += field(h.certificate, 8);
    line += field(examDate, 8);
    line += field(appliedCode(applicant.gradeName), 2);
    // The round goes out as four digits, so "7" becomes "0007".
    line += QStringLiteral("%1").arg(round.trimmed().toInt(), 4, 10, QLatin1Char('0')).toLatin1();
    line += field(dan, 2);
    line += field(m.address, 50);
    // The widths written here add up to 306 bytes, ending with the one-byte age class and the
    // birth date.
    line += ageClass(applicant.gradeName, m.birthDate, today).toLatin1();
    line += field(m.birthDate, 10);
    return line;
}

}

QString heldTitle(const QString& gradeName)
{
    static const QHash<QString, QString> table{{QStringLiteral("단보"), QStringLiteral("1품(단)")},
                                               {QStringLiteral("2품단보"), QStringLiteral("2품(단)")},
                                               {QStringLiteral("3품단보"), QStringLiteral("3품(단)")},
                                               {QStringLiteral("4품단보"), QStringLiteral("4품(단)")},
                                               {QStringLiteral("4단"), QStringLiteral("4품(단)")}};
    // Names not in the table come back unchanged, so only an empty name gives an empty title.
    return table.value(gradeName, gradeName);
}

QString appliedTitle(const QString& gradeName)
{
    static const QHash<QString, QString> table{
        {QStringLiteral("단보"), QStringLiteral("1품(단)")}, {QStringLiteral("2품단보"), QStringLiteral("2품(단)")},
        {QStringLiteral("3품단보"), QStringLiteral("3품(단)")}, {QStringLiteral("4품단보"), QStringLiteral("4단")},
        {QStringLiteral("4단"), QStringLiteral("5단")}, {QStringLiteral("5단"), QStringLiteral("6단")},
        {QStringLiteral("6단"), QStringLiteral("7단")}, {QStringLiteral("7단"), QStringLiteral("8단")},
        {QStringLiteral("8단"), QStringLiteral("9단")}, {QStringLiteral("9단"), QStringLiteral("10단")}};
    // Names not in the table give an empty title.
    return table.value(gradeName);
}

// The two code lists are one ladder read from two ends: a "단보" applicant
// holds 00 and applies for 01, and so on up to 10단 (09 / 10). "4단" is not
// on the association's list.
namespace {
const QStringList kCodeLadder = {QStringLiteral("단보"), QStringLiteral("2품단보"), QStringLiteral("3품단보"),
                                 QStringLiteral("4품단보"), QStringLiteral("5단"),    QStringLiteral("6단"),
                                 QStringLiteral("7단"),    QStringLiteral("8단"),    QStringLiteral("9단"),
                                 QStringLiteral("10단")};
QString ladderCode(const QString& gradeName, int offset)
{
    const int step = kCodeLadder.indexOf(gradeName);
    // Example: "6단" is at index 5, so its held code is "05" and its applied code is "06". "4단" is
    // off the ladder and gives two blanks either way.
    return step < 0 ? QStringLiteral("  ") : QStringLiteral("%1").arg(step + offset, 2, 10, QLatin1Char('0'));
}
}

QString heldCode(const QString& gradeName)
{
    return ladderCode(gradeName, 0);
}

QString appliedCode(const QString& gradeName)
{
    return ladderCode(gradeName, 1);
}

QString spelledDate(const QString& date)
{
    const QString day = realDate(date);
    if (day.isEmpty())
        return {};
    // Year, month and day are read from fixed positions of the displayed date, so "2021-06-01"
    // becomes "2021 년 06 월 01 일".
    return day.left(4) + QStringLiteral(" 년 ") + day.mid(5, 2) + QStringLiteral(" 월 ") + day.mid(8, 2) + QStringLiteral(" 일");
}

QString ageClass(const QString& gradeName, const QString& birthDate, const QDate& today)
{
    bool poom = false;
    for (const QString& name : kPoomApplicant)
        poom = poom || name == gradeName;
    const QDate birth = DateText::toDate(realDate(birthDate));
    // Class "1" needs both a poom applicant grade and a Korean age of 14 or less. Every other case
    // is "2".
    return poom && koreanAge(birth, today) <= 14 ? QStringLiteral("1") : QStringLiteral("2");
}

std::optional<QString> masterDan(const QString& dan)
{
    const QString text = withoutBlanks(dan);
    // A dan without the 단 suffix, empty included, is not refused but gives two blanks.
    if (!text.endsWith(QStringLiteral("단")))
        return QStringLiteral("  ");
    const QString number = text.chopped(1);
    if (!isDigits(number, 1, 2))
        return std::nullopt;
    // Blanks are removed first, so "6 단" and "6단" both give "06". "육단" or "100단" gives nullopt,
    // which onlineRefusal turns into a refusal.
    return QStringLiteral("%1").arg(number.toInt(), 2, 10, QLatin1Char('0'));
}

void fillPrint(Session& session, const QList<Applicant>& applicants, const QDate& applicationDate, const QString& round)
{
    const Dojang dojang = readDojang(session);
    const QString applied = spelledDate(DateText::fromDate(applicationDate));
    QStringList columns{QStringLiteral("seqno")};
    // seqno plus f01 to f22, one column per value that printValues returns.
    for (int i = 1; i <= 22; ++i)
        columns << QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0'));
    PrintTable::Writer writer(session);
    const QHash<QString, Member> members = readMembers(session, applicants);
    const QHash<QString, History> histories = readHistories(session, applicants, round);
    int seqno = 0;
    for (const Applicant& applicant : applicants)
        writer.add(columns, PrintTexts::of(QVariantList{++seqno} + printValues(members.value(applicant.memberNumber),
                                                                               histories.value(applicant.memberNumber), dojang,
                                                                               applied)));
    writer.addEndRow();
    writer.commit();
}

std::optional<Refusal> onlineRefusal(Session& session, const QString& year, const QString& round)
{
    // Checked in the order year, round, dojang dan. The first failure is returned and names the
    // field to focus.
    if (!isDigits(year.trimmed(), 4, 4))
        return Refusal{Refusal::Field::Year, QStringLiteral("해당년도를 4자리로 입력하세요.")};
    if (!isDigits(round.trimmed(), 1, 4))
        return Refusal{Refusal::Field::Round, QStringLiteral("심사회차를 숫자로 입력하세요.")};
    if (!masterDan(readDojang(session).dan))
        return Refusal{Refusal::Field::None,
                       QStringLiteral("체육관정보의 단을 숫자와 \"단\"으로 입력하세요. (예: 6단)")};
    return std::nullopt;
}

QString onlineFileName(Session& session, const QString& year, const QString& round)
{
    const Dojang dojang = readDojang(session);
    // Each dojang part is stripped of blanks and file-name characters and cut to 4, 6 and 6 CP949
    // bytes. The year and round are used as trimmed.
    return fileNamePart(dojang.name, 4) + QLatin1Char('-') + fileNamePart(dojang.master, 6) + QLatin1Char('-')
           + fileNamePart(dojang.district, 6) + QLatin1Char('-') + year.trimmed() + QLatin1Char('-') + round.trimmed()
           + QStringLiteral(".txt");
}

QByteArray onlineFile(Session& session, const QList<Applicant>& applicants, const QString& year, const QString& round)
{
    if (const auto refusal = onlineRefusal(session, year, round))
        throw UserError(refusal->message);
    const Dojang dojang = readDojang(session);
    // onlineRefusal has already rejected any dan that masterDan cannot read, so the optional holds
    // a value here.
    const QString dan = *masterDan(dojang.dan);
    const QDate today = Clock::today();
    const QHash<QString, Member> members = readMembers(session, applicants);
    const QHash<QString, History> histories = readHistories(session, applicants, round);
    // A CP949 "심사접수" header line comes first, then the records joined by CRLF, with no break after
    // the last one.
    QByteArray bytes = Cp949::encode(QStringLiteral("심사접수")) + "\r\n";
    bytes.reserve(bytes.size() + applicants.size() * (kRecordBytes + 2));
    for (qsizetype i = 0; i < applicants.size(); ++i) {
        const Applicant& applicant = applicants[i];
        if (i > 0)
            bytes += "\r\n";
        bytes += record(applicant, members.value(applicant.memberNumber), histories.value(applicant.memberNumber), dojang,
                        round, dan, today);
    }
    return bytes;
}

QString writeOnlineFile(Session& session, const QList<Applicant>& applicants, const QString& year, const QString& round)
{
    // The bytes are built first, so a refusal throws before any folder or file is made.
    const QByteArray bytes = onlineFile(session, applicants, year, round);
    // The 심사접수 folder is created if it is missing, and the file goes into it under the name
    // onlineFileName builds.
    QDir().mkpath(ProgramFolder::file(QStringLiteral("심사접수")));
    const QString path = ProgramFolder::file(QStringLiteral("심사접수/") + onlineFileName(session, year, round));
    ExchangeFile::writeBytes(path, bytes);
    return path;
}

}
