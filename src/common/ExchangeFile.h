#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QSaveFile;

// Writes the text files the program hands to other programs (notification
// files, transfer files, the central report): CP949, every line ended by
// CR LF. The file is written whole beside the target under another name and
// then put in its place, so a reader never finds half a file and a failed
// write (disk full, folder gone) leaves the previous file as it was. A
// failure throws UserError naming the file.
namespace ExchangeFile {
void writeLines(const QString& path, const QStringList& lines);
void writeBytes(const QString& path, const QByteArray& bytes);   // already encoded records

// Writes such a file piece by piece, for files of tens of megabytes that
// need not be held whole: nothing takes the target's place before commit(),
// and a writer dropped without it leaves the previous file as it was.
class Writer {
public:
    explicit Writer(const QString& path);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    void append(const QByteArray& bytes);
    void commit();   // throws UserError naming the file when any part failed

private:
    QString path_;
    std::unique_ptr<QSaveFile> file_;
    bool written_ = false;
};
}
