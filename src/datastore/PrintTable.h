#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

class Session;

// The report scratch table `Print`: no key, `seqno` orders the rows and every
// other column is text already formatted for the page. Printing screens
// rebuild it from empty and append the end row before a report reads it.
namespace PrintTable {
inline constexpr int kEndRowSeqNo = 100000;
QStringList columnNames();                  // seqno first
QString createStatement();
void ensure(Session& session);              // creates it, or adds columns an older file lacks
void clear(Session& session);               // "DELETE FROM print"
void addEndRow(Session& session);           // seqno 100000, G01 '999'

// How a printing screen fills Print: the writer empties the table and
// starts one transaction; each shape of row (its list of columns) is
// prepared once and reused, so thousands of labels are written in a blink;
// commit() makes the rows visible, and a writer dropped without it leaves
// Print as it was.
class Writer {
public:
    explicit Writer(Session& session);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void add(const QStringList& columns, const QVariantList& values);   // one value per column
    void addEndRow();                                                   // as addEndRow() above
    void commit();

private:
    struct Statements;
    Session& session_;
    std::unique_ptr<Statements> statements_;
    bool finished_ = false;
};
}
