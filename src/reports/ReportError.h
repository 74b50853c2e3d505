#pragma once
#include "common/UserError.h"

// A template that is missing or cannot be read or run. The message says in
// Korean what is wrong and names the file, so the person printing knows
// which one to look at; what the engine itself said is kept apart as the
// detail (the message box's details, a second line of the tool).
class ReportError : public UserError {
public:
    explicit ReportError(const QString& message, const QString& detail = {}) : UserError(message), detail_(detail) {}
    const QString& detail() const { return detail_; }

private:
    QString detail_;
};

// The person stopped a template's statement from the busy box; nothing is
// shown, the printing simply ends.
class ReportCancelled : public ReportError {
public:
    using ReportError::ReportError;
};
