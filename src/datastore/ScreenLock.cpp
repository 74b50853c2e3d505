/*
 * Describes one screen's password lock as a password column and a switch column of T_도장정보. Both
 * checks splice these column names into SQL that reads only those two columns.
 */
#include "datastore/ScreenLock.h"

#include "datastore/Query.h"

ScreenLock::ScreenLock(QString passwordColumn, QString switchColumn, bool requireSwitchOnAccept)
    : passwordColumn_(std::move(passwordColumn)),
      switchColumn_(std::move(switchColumn)),
      requireSwitchOnAccept_(requireSwitchOnAccept)
{
}

ScreenLock ScreenLock::mainScreen()
{
    return {QStringLiteral("메인화면"), QStringLiteral("메인화면체크유무"), false};
}

// The fee screen's check also asks for its switch in the same statement.
ScreenLock ScreenLock::feeScreen()
{
    return {QStringLiteral("수련비화면"), QStringLiteral("수련비화면체크유무"), true};
}

ScreenLock ScreenLock::cashBook()
{
    return {QStringLiteral("금전출납화면"), QStringLiteral("금전출납화면체크유무"), false};
}

// Column names below are the program's own constants, never typed text.
bool ScreenLock::isLocked(Session& session) const
{
    Query query(session, QStringLiteral("SELECT %1, %2 FROM T_도장정보").arg(passwordColumn_, switchColumn_));
    query.open();
    // Without a first row the screen counts as unlocked. Otherwise it is locked only when the
    // password is not NULL and the switch reads "1".
    if (!query.first())
        return false;
    return !query.isNull(passwordColumn_) && query.text(switchColumn_) == QLatin1String("1");
}

bool ScreenLock::accepts(Session& session, const QString& typed) const
{
    Query query(session);
    query.add(QStringLiteral(" SELECT %1, %2  FROM T_도장정보  ").arg(passwordColumn_, switchColumn_));
    // The parameter carries the column's own name, so the typed text is bound as a value and
    // compared in SQL.
    query.add(QStringLiteral(" WHERE  %1 =:%1 ").arg(passwordColumn_));
    // Here the switch must also be "1", so the right password is refused while the lock is off.
    if (requireSwitchOnAccept_) {
        query.add(QStringLiteral(" AND %1 = :%1 ").arg(switchColumn_));
        query.setText(switchColumn_, QStringLiteral("1"));
    }
    query.setText(passwordColumn_, typed);
    query.open();
    // Any row that comes back means the password matched.
    return !query.isEmpty();
}
