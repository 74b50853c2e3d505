#pragma once
#include <QElapsedTimer>
#include <QString>

#include <chrono>
#include <functional>

class QSqlError;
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

// What the engine refused, said in Korean and naming the template and the
// statement: an unknown column or table, a statement that is not allowed, a
// broken statement. The engine's own words become the detail.
[[noreturn]] void failed(const QSqlError& error, const QString& templateName, const QString& where);

// A hand-written statement may never end (a recursive WITH without its end
// condition) and would hold printing while its rows fill memory, so every
// statement runs under a limit of rows and time, and the person printing
// may stop it (`cancelled` is asked a few times a second while it runs).
struct Limit {
    qint64 maxRows = 500000;
    std::chrono::milliseconds maxTime{60000};
    std::function<bool()> cancelled;
};

// Watches one statement: row() after every row read. Throws ReportError
// naming the template past the limit, ReportCancelled when stopped.
class Watch {
public:
    Watch(const Limit& limit, const QString& templateName, const QString& where);
    void row();

private:
    void check();

    const Limit& limit_;
    QString templateName_;
    QString where_;
    QElapsedTimer running_;
    qint64 lastAsked_ = 0;
    qint64 rows_ = 0;
};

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
