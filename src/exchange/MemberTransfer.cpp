/*
 * Carries a trainee's records between dojangs as transfer files. The leaving side finds former
 * members with lookUp, reads every TransferFormat section for one member with read() and writes
 * the encoded bytes to the path from exportPath. The joining side lists the files in 입관자료, decodes
 * one with readIncoming, enrols it with enrol() in one transaction and removes the file
 * afterwards. Tables and column names always come from TransferFormat's section descriptions. The
 * first section holds the member row and the others hold his dependent records.
 */
#include "exchange/MemberTransfer.h"

#include "common/DateText.h"
#include "common/ExchangeFile.h"
#include "common/FieldText.h"
#include "common/ProgramFolder.h"
#include "common/SqlCondition.h"
#include "datastore/MemberNumber.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "fees/HeadcountTally.h"

#include <QDir>
#include <QFile>

namespace MemberTransfer {
namespace {

using TransferFormat::Section;

const Section& memberSection()
{
    // The first section is the member row itself. enrol() gives it the new number, the joining
    // date and the region code.
    return TransferFormat::sections().first();
}

// Column names come from the file description, never from the file's text.
QString selectStatement(const Section& section)
{
    // Selects the carried columns of one section for a single member, bound by :회원번호.
    return QStringLiteral("SELECT %1 FROM %2 WHERE 회원번호 = :회원번호")
        .arg(section.carriedColumns().join(QStringLiteral(", ")), section.table);
}

QString insertStatement(const Section& section, const QStringList& extraColumns)
{
    // Placeholders are numbered by position. For example, with extra columns 입관일 and 지역코드 and
    // carried columns A and B, the statement inserts 회원번호, 입관일, 지역코드, A and B from :v0 to :v4.
    const QStringList columns = QStringList{QStringLiteral("회원번호")} + extraColumns + section.carriedColumns();
    QStringList values;
    for (qsizetype i = 0; i < columns.size(); ++i)
        values << QStringLiteral(":v%1").arg(i);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(section.table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

// A blank text is stored as '' like every text typed here, so "nothing" is
// one value to look for; a blank code stays NULL: it names no row of its
// code list, and codes are compared as texts ('' would sort below "02").
bool blankIsEmptyText(const TransferFormat::Field& field)
{
    return field.kind == TransferFormat::Kind::Text && !field.column.endsWith(QStringLiteral("코드"));
}

void bindRow(Query& insert, const Section& section, const QVariantList& leading, const TransferFormat::Record& record)
{
    // Values are bound as :v0, :v1 and onward: the leading values first, then the carried fields
    // in section order. This must match the column order insertStatement builds from the same
    // section.
    int index = 0;
    const auto bind = [&](const QVariant& value) {
        const QString name = QStringLiteral("v%1").arg(index++);
        if (value.isNull())
            insert.setNull(name);
        else
            insert.setValue(name, value);
    };
    for (const QVariant& value : leading)
        bind(value);
    for (const TransferFormat::Field& field : section.fields) {
        if (!section.carries(field))
            continue;
        const QVariant value = record.value(field.column);
        // A missing text field is stored as the stored form of an empty text. A missing code or
        // non-text field stays null.
        bind(value.isNull() && blankIsEmptyText(field) ? QVariant(FieldText::stored(QString())) : value);
    }
}

void logMotive(Session& session, const QString& memberNumber, const QString& motive, const QDate& today)
{
    Query insert(session, QStringLiteral("Insert Into T_입관동기별현황 (회원번호, 입관일, 입관동기코드) "
                                         "Values ( :회원번호, :입관일, :동기코드 )"));
    insert.setText(QStringLiteral("회원번호"), memberNumber)
        .setDate(QStringLiteral("입관일"), today)
        .setText(QStringLiteral("동기코드"), motive);
    insert.exec();
}

// The trainee of the file, if this dojang already holds him and he has not
// left. The file carries no number of the dojang he comes from; his
// resident number is his own, and without one his name, birth date and
// first joining date (kept from the dojang he started at) tell him apart.
// One who left here may come back with a new file.
std::optional<Enrolled> enrolledAlready(Session& session, const TransferFormat::Record& member)
{
    // Dashes and surrounding blanks are dropped so "12-34" and "1234" match, and the stored number
    // is normalised the same way in the SQL.
    const QString resident = member.value(QStringLiteral("주민등록번호")).toString().remove(QLatin1Char('-')).trimmed();
    Query query(session);
    // Only members who have not left are matched, so one who left may be enrolled again.
    query.add(QStringLiteral("SELECT 회원번호, 회원명 FROM T_회원 WHERE 퇴관일 IS NULL AND"));
    if (!resident.isEmpty()) {
        query.add(QStringLiteral("REPLACE(TRIM(COALESCE(주민등록번호, '')), '-', '') = :주민등록번호"));
        query.setText(QStringLiteral("주민등록번호"), resident);
    } else {
        // IS lets a null birth date or first joining date in the file match a null stored value,
        // which = would not do.
        query.add(QStringLiteral("TRIM(COALESCE(회원명, '')) = :회원명 AND 생년월일 IS :생년월일 AND 최초입관일 IS :최초입관일"));
        query.setText(QStringLiteral("회원명"), member.value(QStringLiteral("회원명")).toString().trimmed())
            .setValue(QStringLiteral("생년월일"), member.value(QStringLiteral("생년월일")))
            .setValue(QStringLiteral("최초입관일"), member.value(QStringLiteral("최초입관일")));
    }
    // When several members match, the one with the lowest number is reported.
    query.add(QStringLiteral("ORDER BY 회원번호 LIMIT 1"));
    query.open();
    if (!query.first())
        return std::nullopt;
    return Enrolled{query.text(QStringLiteral("회원번호")), query.text(QStringLiteral("회원명"))};
}

}

QList<Leaver> lookUp(Session& session, const QString& namePrefix, const QDate& leaveDate)
{
    Query query(session);
    query.add(QStringLiteral("SELECT a.회원번호, a.회원명, a.입관일, b.부명, a.주민등록번호"))
        .add(QStringLiteral("FROM T_회원 a LEFT JOIN T_부별코드 b ON a.부별코드 = b.부별코드"))
        .add(QStringLiteral("WHERE a.퇴관일 IS NOT NULL AND a.회원명 LIKE :회원명") + SqlText::kLikeEscape);
    // An invalid leave date means any leave date.
    if (leaveDate.isValid())
        query.add(QStringLiteral("AND a.퇴관일 = :퇴관일"));
    query.add(QStringLiteral("ORDER BY a.부별코드, a.회원명"));
    // The name is bound as a prefix pattern built by likePrefix and used with the escape clause
    // added above.
    query.setText(QStringLiteral("회원명"), SqlText::likePrefix(namePrefix));
    if (leaveDate.isValid())
        query.setDate(QStringLiteral("퇴관일"), leaveDate);
    query.open();
    QList<Leaver> leavers;
    for (bool more = query.first(); more; more = query.next())
        leavers.append({query.text(QStringLiteral("회원번호")), query.text(QStringLiteral("회원명")),
                        DateText::display(query.value(QStringLiteral("입관일"))), query.text(QStringLiteral("부명")),
                        query.text(QStringLiteral("주민등록번호"))});
    return leavers;
}

QString exportPath(const Leaver& leaver)
{
    // The file name is built from the resident number without dashes followed by the trimmed name,
    // and then passed through fileNamePart.
    const QString resident = leaver.residentNumber.trimmed().remove(QLatin1Char('-')).trimmed();
    return ProgramFolder::file(QStringLiteral("퇴관자료/")
                               + TransferFormat::fileNamePart(resident + leaver.name.trimmed()) + QStringLiteral(".txt"));
}

TransferFormat::Contents read(Session& session, const QString& memberNumber)
{
    TransferFormat::Contents contents;
    // Builds one Records list per section, in section order, which is the order enrol() checks and
    // inserts by when the file comes back.
    for (const Section& section : TransferFormat::sections()) {
        Query query(session, selectStatement(section));
        query.setText(QStringLiteral("회원번호"), memberNumber);
        query.open();
        TransferFormat::Records records;
        for (bool more = query.first(); more; more = query.next()) {
            TransferFormat::Record record;
            // Each record is keyed by the column names the query returns, which are the section's
            // carried columns.
            for (const QString& column : query.fieldNames())
                record.insert(column, query.value(column));
            records << record;
        }
        contents << records;
    }
    return contents;
}

QString write(Session& session, const Leaver& leaver)
{
    const QString path = exportPath(leaver);
    ExchangeFile::writeBytes(path, TransferFormat::encode(read(session, leaver.memberNumber)));
    return path;
}

QStringList incomingFiles()
{
    const QDir folder(ProgramFolder::file(QStringLiteral("입관자료")));
    // Only regular files matching *.txt are listed, sorted by name without regard to case.
    return folder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QString incomingPath(const QString& fileName)
{
    return ProgramFolder::file(QStringLiteral("입관자료/") + fileName);
}

std::optional<TransferFormat::Contents> readIncoming(const QString& fileName)
{
    QFile file(incomingPath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("입관자료 파일을 읽지 못했습니다.\r파일: %1\r자세한 내용: %2")
                            .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    const QByteArray bytes = file.readAll();
    // A file holding only whitespace counts as empty and yields nothing instead of a decode error.
    if (bytes.trimmed().isEmpty())
        return std::nullopt;
    return TransferFormat::decode(bytes);
}

QString alreadyEnrolledMessage(const Enrolled& member)
{
    return QStringLiteral("이미 입관 처리된 수련생입니다.\r\r%1 (회원번호 %2)\r같은 입관자료를 다시 등록하지 않았습니다.")
        .arg(member.name, member.memberNumber);
}

bool removeIncoming(const QString& fileName)
{
    return QFile::remove(incomingPath(fileName));
}

Enrolled enrol(Session& session, const TransferFormat::Contents& contents, const QDate& today)
{
    const QList<Section>& sections = TransferFormat::sections();
    // The file must hold one records list for each known section and exactly one member row in the
    // first. Anything else is refused as holding no member.
    if (contents.size() != sections.size() || contents.first().size() != 1)
        throw UserError(TransferFormat::kNoMember);
    const TransferFormat::Record& member = contents.first().first();

    // The duplicate check, the new number and every insert share this transaction. A throw before
    // commit() leaves nothing committed.
    Transaction transaction(session);
    if (const std::optional<Enrolled> already = enrolledAlready(session, member))
        throw UserError(alreadyEnrolledMessage(*already));
    // The number is drawn inside the transaction, so it is taken only together with the member
    // row.
    const QString number = MemberNumber::next(session, today);
    Query insertMember(session, insertStatement(memberSection(), {QStringLiteral("입관일"), QStringLiteral("지역코드")}));
    // The leading values fill 회원번호, 입관일 and 지역코드, and the region code is set to 0.
    bindRow(insertMember, memberSection(), {number, DateText::fromDate(today), 0}, member);
    insertMember.exec();
    for (qsizetype i = 1; i < sections.size(); ++i) {
        // Empty sections are skipped, so no statement is prepared for them. One prepared statement
        // serves every record of a section.
        if (contents.at(i).isEmpty())
            continue;
        Query insert(session, insertStatement(sections.at(i), {}));
        for (const TransferFormat::Record& record : contents.at(i)) {
            bindRow(insert, sections.at(i), {number}, record);
            insert.exec();
        }
    }
    const QString motive = member.value(QStringLiteral("입관동기코드")).toString();
    // A motive log row is written only when the file carries a joining motive code.
    if (!motive.isEmpty())
        logMotive(session, number, motive, today);
    // The month's joining count rises by one within the same transaction.
    HeadcountTally::addOne(session, HeadcountTally::Kind::Joining, today);
    transaction.commit();
    return {number, member.value(QStringLiteral("회원명")).toString()};
}

}
