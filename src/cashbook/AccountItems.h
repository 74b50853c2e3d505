#pragma once
#include "common/UserError.h"

#include <QList>
#include <QString>

class Session;

// The account groups (`T_코드구분`, codes of 3 characters) and their items
// (`T_코드상세`, codes of 4), entered in upper case. Groups "000" to "999"
// are the cash book's categories; the others group vendor articles. Lines
// store names, so renaming or deleting a code leaves them as they are.
namespace AccountItems {

struct Code {
    QString code;
    QString name;
};

inline const QString kDuplicate = QStringLiteral("동일한 코드 존재합니다.");
// The code being added (or an item's new code) exists already.
class Duplicate : public UserError {
public:
    Duplicate() : UserError(kDuplicate) {}
};

QList<Code> groups(Session& session);
QList<Code> items(Session& session, const QString& group);

// A code of the wrong length or a blank name: "확인" does nothing.
bool isComplete(const Code& code, int codeLength);
inline constexpr int kGroupCodeLength = 3;
inline constexpr int kItemCodeLength = 4;

// Adding a code that exists throws Duplicate; an incomplete code throws
// UserError, and nothing is written either way.
void addGroup(Session& session, const Code& group);
void renameGroup(Session& session, const QString& code, const QString& name);
// The group and all its items, in one transaction.
void removeGroup(Session& session, const QString& code);

void addItem(Session& session, const QString& group, const Code& item);
void changeItem(Session& session, const QString& group, const QString& oldCode, const Code& item);
void removeItem(Session& session, const QString& group, const QString& code);

}
