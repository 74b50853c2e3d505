#pragma once
#include "datastore/DbError.h"

// A data file (or a copy of it) that could not be opened, kept or put back,
// told in parts: what failed, the file, why in Korean, and what the engine
// said. message() joins them; a window that shows the engine's words behind
// a details button takes text() and detail() apart.
class FileFailure : public DbError {
public:
    FileFailure(const QString& headline, const QString& file, const QString& why, const QString& detail = {});

    // The same failure under another headline (a restore reporting a copy
    // the file check refused).
    FileFailure retold(const QString& headline) const { return FileFailure(headline, file_, why_, detail_); }

    QString text() const;   // headline, file and why, without the engine's words
    const QString& why() const { return why_; }
    const QString& detail() const { return detail_; }

private:
    QString headline_;
    QString file_;
    QString why_;
    QString detail_;
};
