/*
 * Both guardedAction overloads run the action through run, which returns true when it finishes and
 * false after showing a message for whatever it threw.
 */
#include "kit/ActionGuard.h"

#include "common/UserError.h"
#include "datastore/DbError.h"
#include "kit/Messages.h"

namespace {
const QString kUnexpected = QStringLiteral("예기치 않은 오류로 작업을 멈췄습니다.");

// Caught most specific first: a DbError shows the screen's failure message only when one is given,
// a UserError always shows its own text, and anything else shows kUnexpected, with what() as
// detail only for std::exception.
bool run(QWidget* parent, const QString& failureMessage, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const DbError& error) {
        if (failureMessage.isEmpty())
            Messages::error(parent, error.message());
        else
            Messages::failure(parent, failureMessage, error.message());
    } catch (const UserError& error) {
        Messages::error(parent, error.message());
    } catch (const std::exception& error) {
        Messages::failure(parent, kUnexpected, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        Messages::failure(parent, kUnexpected, QString());
    }
    return false;
}
}

bool guardedAction(QWidget* parent, const std::function<void()>& action)
{
    return run(parent, QString(), action);
}

bool guardedAction(QWidget* parent, const QString& failureMessage, const std::function<void()>& action)
{
    return run(parent, failureMessage, action);
}
