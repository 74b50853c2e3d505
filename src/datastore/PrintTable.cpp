/*
 * Defines and fills the Print table that printouts read from: a seqno column plus fixed families
 * of text columns, whose CREATE statement is passed to TableColumns::ensure. Writer wraps one fill
 * in a transaction. Its constructor begins the transaction and empties the table, add inserts rows
 * through prepared INSERTs cached per column list, and commit ends it. A Writer destroyed without
 * commit rolls back, so the table keeps its earlier rows.
 */
#include "datastore/PrintTable.h"

#include "datastore/DbError.h"
#include "datastore/Query.h"
#include "datastore/Session.h"
#include "datastore/TableColumns.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace PrintTable {
namespace {
const QString kEndRowStatement = QStringLiteral("INSERT INTO print (seqno,G01) VALUES (100000,'999') ");

QString engineMessage(const QSqlError& error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

// Each name is the prefix plus a zero-padded number: prefix f, count 40, width 2 gives f01 … f40,
// and width 1 gives 구분1 … 구분12.
void appendFamily(QStringList& names, const QString& prefix, int count, int width)
{
    for (int i = 1; i <= count; ++i)
        names << prefix + QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0'));
}

QStringList textColumns()
{
    // With the families added below, there are 13 named columns + 12 + 16 + 40 + 13 × 13 = 250
    // text columns.
    QStringList names{QStringLiteral("회원번호"), QStringLiteral("회원명"), QStringLiteral("발부일자"),
                      QStringLiteral("입관일자"), QStringLiteral("관장명"), QStringLiteral("당월"),
                      QStringLiteral("결석일"), QStringLiteral("미납년도"), QStringLiteral("미납월분라벨"),
                      QStringLiteral("전년도분"), QStringLiteral("mm"), QStringLiteral("dd"),
                      QStringLiteral("association")};
    appendFamily(names, QStringLiteral("구분"), 12, 1);
    appendFamily(names, QStringLiteral("가정통신"), 16, 1);
    appendFamily(names, QStringLiteral("f"), 40, 2);
    // Every lettered family runs to 13 so that the longest printout (the
    // yearly one, thirteen columns a row) fits in any of them.
    for (const char* family : {"A", "B", "C", "D", "E", "G", "H", "I", "J", "K", "L", "M", "N"})
        appendFamily(names, QString::fromLatin1(family), 13, 2);
    return names;
}

QStringList definitions()
{
    QStringList defs{QStringLiteral("seqno INTEGER")};
    for (const QString& name : textColumns())
        defs << name + QStringLiteral(" TEXT");
    return defs;
}
}

QStringList columnNames()
{
    return QStringList{QStringLiteral("seqno")} + textColumns();
}

QString createStatement()
{
    // The table is created as Print but written as print elsewhere; SQLite matches ASCII table
    // names without regard to case.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS Print (") + definitions().join(QStringLiteral(", "))
           + QLatin1Char(')');
}

void ensure(Session& session)
{
    TableColumns::ensure(session, createStatement());
}

void clear(Session& session)
{
    Query(session, QStringLiteral("DELETE FROM print")).exec();
}

void addEndRow(Session& session)
{
    Query(session, kEndRowStatement).exec();
}

struct Writer::Statements {
    QHash<QString, QSqlQuery> byShape;   // the joined column list -> its prepared INSERT
};

Writer::Writer(Session& session) : session_(session), statements_(std::make_unique<Statements>())
{
    // A constructor that throws never runs the destructor, so a failed emptying rolls back the
    // transaction here.
    session_.beginTransaction();
    try {
        clear(session_);
    } catch (...) {
        session_.rollbackTransaction();
        throw;
    }
}

Writer::~Writer()
{
    // Cached statements are released before the transaction ends, here and in commit, so none of
    // them is still held on the connection.
    statements_.reset();
    if (!finished_)
        session_.rollbackTransaction();
}

void Writer::add(const QStringList& columns, const QVariantList& values)
{
    if (columns.size() != values.size())
        throw DbError(QStringLiteral("Print 에 넣을 칸과 값의 수가 다릅니다."));
    // The key is the exact column list, so the same columns in another order get a statement of
    // their own. The columns 회원번호 and 회원명 give INSERT INTO print (회원번호,회원명) VALUES (?,?).
    const QString shape = columns.join(QLatin1Char(','));
    auto found = statements_->byShape.find(shape);
    if (found == statements_->byShape.end()) {
        QSqlQuery insert(session_.database());
        // "?," is repeated once per column and the last comma is dropped, so three columns give
        // ?,?,?.
        const QString marks = QStringLiteral("?,").repeated(columns.size()).chopped(1);
        if (!insert.prepare(QStringLiteral("INSERT INTO print (%1) VALUES (%2)").arg(shape, marks)))
            throw DbError(engineMessage(insert.lastError()));
        found = statements_->byShape.insert(shape, insert);
    }
    // Values are bound by position, in the order the columns were given.
    for (int i = 0; i < values.size(); ++i)
        found->bindValue(i, values[i]);
    if (!found->exec())
        throw DbError(engineMessage(found->lastError()));
}

void Writer::addEndRow()
{
    PrintTable::addEndRow(session_);
}

void Writer::commit()
{
    statements_->byShape.clear();
    // finished_ is set before committing, so if the commit throws, the destructor does not roll
    // back as well.
    finished_ = true;
    session_.commitTransaction();
}

}
