/*
 * Reads and writes the account groups and the items under each group, with one query per step.
 * Every add or change goes through requireComplete, which rejects a wrong-length code or a blank
 * name and returns the trimmed, upper-cased code. Adds and item changes look for a duplicate
 * inside the same transaction as the write. Removing a group deletes its items first and then the
 * group, in one transaction.
 */
#include "cashbook/AccountItems.h"

#include "datastore/Query.h"
#include "datastore/Session.h"

namespace AccountItems {
namespace {

// Codes are trimmed and upper-cased and names only trimmed, so " ab1 " becomes "AB1".
Code normalised(const Code& code)
{
    return {code.code.trimmed().toUpper(), code.name.trimmed()};
}

// The message names the required length; the normalised form is returned so that only the trimmed,
// upper-case code is stored.
Code requireComplete(const Code& code, int codeLength)
{
    if (!isComplete(code, codeLength))
        throw UserError(QStringLiteral("코드는 %1자리로, 이름은 빠짐없이 입력하세요.").arg(codeLength));
    return normalised(code);
}

// Opens the query and turns each row into a code and name pair; no rows gives an empty list.
QList<Code> read(Query& query, const QString& codeColumn, const QString& nameColumn)
{
    query.open();
    QList<Code> list;
    for (bool more = query.first(); more; more = query.next())
        list.append({query.text(codeColumn), query.text(nameColumn)});
    return list;
}

bool groupExists(Session& session, const QString& code)
{
    Query query(session, QStringLiteral("SELECT COUNT(*) FROM T_코드구분 WHERE 구분코드 = :구분코드"));
    query.setText(QStringLiteral("구분코드"), code);
    return query.scalar().toInt() > 0;
}

bool itemExists(Session& session, const QString& group, const QString& code)
{
    Query query(session, QStringLiteral("SELECT COUNT(*) FROM T_코드상세 WHERE 구분코드 = :구분코드 AND 상세코드 = :상세코드"));
    query.setText(QStringLiteral("구분코드"), group).setText(QStringLiteral("상세코드"), code);
    return query.scalar().toInt() > 0;
}

}

QList<Code> groups(Session& session)
{
    Query query(session, QStringLiteral("SELECT 구분코드, 구분이름 FROM T_코드구분 ORDER BY 구분코드"));
    return read(query, QStringLiteral("구분코드"), QStringLiteral("구분이름"));
}

QList<Code> items(Session& session, const QString& group)
{
    Query query(session, QStringLiteral("SELECT 상세코드, 상세이름 FROM T_코드상세 WHERE 구분코드 = :구분코드 ORDER BY 상세코드"));
    query.setText(QStringLiteral("구분코드"), group);
    return read(query, QStringLiteral("상세코드"), QStringLiteral("상세이름"));
}

// Length is measured after trimming: with length 3, "a12 " passes as "A12", while " a1 " fails as
// "A1".
bool isComplete(const Code& code, int codeLength)
{
    const Code trimmed = normalised(code);
    return trimmed.code.size() == codeLength && !trimmed.name.isEmpty();
}

void addGroup(Session& session, const Code& group)
{
    const Code code = requireComplete(group, kGroupCodeLength);
    Transaction transaction(session);
    // The existence check runs inside the insert's transaction, so the check and the insert are
    // one unit.
    if (groupExists(session, code.code))
        throw Duplicate();
    Query insert(session, QStringLiteral("INSERT INTO T_코드구분 (구분코드, 구분이름) VALUES (:구분코드, :구분이름)"));
    insert.setText(QStringLiteral("구분코드"), code.code).setText(QStringLiteral("구분이름"), code.name);
    insert.exec();
    transaction.commit();
}

void renameGroup(Session& session, const QString& code, const QString& name)
{
    // The code and name are validated together, but the key bound below is the code as passed, so
    // it must match the stored code exactly.
    const Code group = requireComplete({code, name}, kGroupCodeLength);
    Query update(session, QStringLiteral("UPDATE T_코드구분 SET 구분이름 = :구분이름 WHERE 구분코드 = :구분코드"));
    update.setText(QStringLiteral("구분이름"), group.name).setText(QStringLiteral("구분코드"), code);
    update.exec();
}

void removeGroup(Session& session, const QString& code)
{
    Transaction transaction(session);
    // The group's items are deleted before the group, in the same transaction.
    Query items(session, QStringLiteral("DELETE FROM T_코드상세 WHERE 구분코드 = :구분코드"));
    items.setText(QStringLiteral("구분코드"), code);
    items.exec();
    Query group(session, QStringLiteral("DELETE FROM T_코드구분 WHERE 구분코드 = :구분코드"));
    group.setText(QStringLiteral("구분코드"), code);
    group.exec();
    transaction.commit();
}

void addItem(Session& session, const QString& group, const Code& item)
{
    const Code code = requireComplete(item, kItemCodeLength);
    Transaction transaction(session);
    // Duplicates are checked within the group only, so the same item code may exist under another
    // group.
    if (itemExists(session, group, code.code))
        throw Duplicate();
    Query insert(session, QStringLiteral("INSERT INTO T_코드상세 (구분코드, 상세코드, 상세이름) VALUES (:구분코드, :상세코드, :상세이름)"));
    insert.setText(QStringLiteral("구분코드"), group).setText(QStringLiteral("상세코드"), code.code).setText(QStringLiteral("상세이름"), code.name);
    insert.exec();
    transaction.commit();
}

// The code of a saved item is not changed on the screen; the statement
// still addresses the row by its old key, so a changed code would move it.
void changeItem(Session& session, const QString& group, const QString& oldCode, const Code& item)
{
    const Code code = requireComplete(item, kItemCodeLength);
    Transaction transaction(session);
    // The duplicate check runs only when the code changes; an unchanged code would otherwise find
    // its own row.
    if (code.code != oldCode && itemExists(session, group, code.code))
        throw Duplicate();
    Query update(session);
    update.add(QStringLiteral("UPDATE T_코드상세 SET 구분코드 = :구분코드, 상세코드 = :상세코드, 상세이름 = :상세이름"));
    update.add(QStringLiteral("WHERE 구분코드 = :OLD_구분코드 AND 상세코드 = :OLD_상세코드"));
    // The group is bound to both the new and old group columns, so the item stays in its group.
    update.setText(QStringLiteral("구분코드"), group).setText(QStringLiteral("상세코드"), code.code)
        .setText(QStringLiteral("상세이름"), code.name).setText(QStringLiteral("OLD_구분코드"), group)
        .setText(QStringLiteral("OLD_상세코드"), oldCode);
    update.exec();
    transaction.commit();
}

void removeItem(Session& session, const QString& group, const QString& code)
{
    // Deletes only the one item, without a transaction.
    Query remove(session, QStringLiteral("DELETE FROM T_코드상세 WHERE 구분코드 = :구분코드 AND 상세코드 = :상세코드"));
    remove.setText(QStringLiteral("구분코드"), group).setText(QStringLiteral("상세코드"), code);
    remove.exec();
}

}
