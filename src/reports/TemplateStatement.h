#pragma once
#include <QString>

class Session;

// Statements written in a template (its rows, its lookups) only read: the
// master edits templates by hand, and a template must never change the data
// file. A statement is one SELECT (or WITH … SELECT, VALUES); anything else,
// ATTACH and a second statement are refused with a message naming the
// template, and the statements run with the connection in query-only mode,
// so a changing statement hidden behind WITH fails in the engine too.
namespace TemplateStatement {
// Throws ReportError naming `templateName` and `where` ("data.sql").
void check(const QString& sql, const QString& templateName, const QString& where);
// The engine's refusal of a write under query-only mode, as the same message.
QString writeRefused(const QString& templateName, const QString& where);

// Query-only mode for the life of the object.
class ReadOnly {
public:
    explicit ReadOnly(Session& session);
    ~ReadOnly();
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

private:
    Session& session_;
};
}
