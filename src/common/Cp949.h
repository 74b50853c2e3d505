#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// The text files the program exchanges (notices, transfer files, fixed-width
// applications) are CP949. Widths there are counted in CP949 bytes: a Hangul
// syllable takes two, ASCII one. A cut never splits a character; a character
// CP949 cannot hold is written as "?".
namespace Cp949 {
QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);
int byteLength(const QString& text);
QString cut(const QString& text, int maxBytes);        // the longest prefix of at most maxBytes
QString pad(const QString& text, int bytes);            // cut, then blanks up to exactly `bytes`
QByteArray padBytes(const QString& text, int bytes);   // the same, already encoded
// Decodes the bytes of one fixed-width field read back from a file: a lead
// byte left alone at the end (a writer that cut a character in half) is
// dropped; bytes that are not CP949 give nothing.
std::optional<QString> decodeField(const QByteArray& bytes);
}
