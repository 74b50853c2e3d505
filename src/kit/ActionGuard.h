#pragma once
#include <QString>

#include <functional>

class QWidget;

// Runs one user action. A statement the engine refused (or any other failure
// meant for the user) ends the action and the user sees its message; rows
// already committed stay. Any other exception also ends just the action,
// with a Korean message, instead of the program.
// Returns false when the action was ended that way.
bool guardedAction(QWidget* parent, const std::function<void()>& action);

// The same for a save or a deletion: a statement the engine refused shows the
// screen's own message (e.g. "저장 에러 입니다.") with the engine's text as
// its detail; messages written for the user still show as they stand.
bool guardedAction(QWidget* parent, const QString& failureMessage, const std::function<void()>& action);
