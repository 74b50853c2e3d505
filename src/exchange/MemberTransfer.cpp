#include "exchange/MemberTransfer.h"

#include "common/DateText.h"
#include "common/ExchangeFile.h"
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
    return TransferFormat::sections().first();
}

// Column names come from the file description, never from the file's text.
QString selectStatement(const Section& section)
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE 회원번호 = :회원번호")
        .arg(section.carriedColumns().join(QStringLiteral(", ")), section.table);
}

QString insertStatement(const Section& section, const QStringList& extraColumns)
{
    const QStringList columns = QStringList{QStringLiteral("회원번호")} + extraColumns + section.carriedColumns();
    QStringList values;
    for (qsizetype i = 0; i < columns.size(); ++i)
        values << QStringLiteral(":v%1").arg(i);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(section.table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

void bindRow(Query& insert, const Section& section, const QVariantList& leading, const TransferFormat::Record& record)
{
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
    for (const QString& column : section.carriedColumns())
        bind(record.value(column));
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

}

QList<Leaver> lookUp(Session& session, const QString& namePrefix, const QDate& leaveDate)
{
    Query query(session);
    query.add(QStringLiteral("SELECT a.회원번호, a.회원명, a.입관일, b.부명, a.주민등록번호"))
        .add(QStringLiteral("FROM T_회원 a LEFT JOIN T_부별코드 b ON a.부별코드 = b.부별코드"))
        .add(QStringLiteral("WHERE a.퇴관일 IS NOT NULL AND a.회원명 LIKE :회원명") + SqlText::kLikeEscape);
    if (leaveDate.isValid())
        query.add(QStringLiteral("AND a.퇴관일 = :퇴관일"));
    query.add(QStringLiteral("ORDER BY a.부별코드, a.회원명"));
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
    const QString resident = leaver.residentNumber.trimmed().remove(QLatin1Char('-')).trimmed();
    return ProgramFolder::file(QStringLiteral("퇴관자료/")
                               + TransferFormat::fileNamePart(resident + leaver.name.trimmed()) + QStringLiteral(".txt"));
}

TransferFormat::Contents read(Session& session, const QString& memberNumber)
{
    TransferFormat::Contents contents;
    for (const Section& section : TransferFormat::sections()) {
        Query query(session, selectStatement(section));
        query.setText(QStringLiteral("회원번호"), memberNumber);
        query.open();
        TransferFormat::Records records;
        for (bool more = query.first(); more; more = query.next()) {
            TransferFormat::Record record;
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
    if (bytes.trimmed().isEmpty())
        return std::nullopt;
    return TransferFormat::decode(bytes);
}

bool removeIncoming(const QString& fileName)
{
    return QFile::remove(incomingPath(fileName));
}

Enrolled enrol(Session& session, const TransferFormat::Contents& contents, const QDate& today)
{
    const QList<Section>& sections = TransferFormat::sections();
    if (contents.size() != sections.size() || contents.first().size() != 1)
        throw UserError(TransferFormat::kNoMember);
    const TransferFormat::Record& member = contents.first().first();

    Transaction transaction(session);
    const QString number = MemberNumber::next(session, today);
    Query insertMember(session, insertStatement(memberSection(), {QStringLiteral("입관일"), QStringLiteral("지역코드")}));
    bindRow(insertMember, memberSection(), {number, DateText::fromDate(today), 0}, member);
    insertMember.exec();
    for (qsizetype i = 1; i < sections.size(); ++i) {
        if (contents.at(i).isEmpty())
            continue;
        Query insert(session, insertStatement(sections.at(i), {}));
        for (const TransferFormat::Record& record : contents.at(i)) {
            bindRow(insert, sections.at(i), {number}, record);
            insert.exec();
        }
    }
    const QString motive = member.value(QStringLiteral("입관동기코드")).toString();
    if (!motive.isEmpty())
        logMotive(session, number, motive, today);
    HeadcountTally::addOne(session, HeadcountTally::Kind::Joining, today);
    transaction.commit();
    return {number, member.value(QStringLiteral("회원명")).toString()};
}

}
