#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Writes the text files the program hands to other programs (notification
// files, transfer files, the central report): CP949, every line ended by
// CR LF. The file is written whole beside the target under another name and
// then put in its place, so a reader never finds half a file and a failed
// write (disk full, folder gone) leaves the previous file as it was. A
// failure throws UserError naming the file.
namespace ExchangeFile {
void writeLines(const QString& path, const QStringList& lines);
void writeBytes(const QString& path, const QByteArray& bytes);   // already encoded records
void writeBytes(const QString& path, const QList<QByteArray>& pieces);   // the same, written one after the other
}
