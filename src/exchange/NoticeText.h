#pragma once
#include <QString>

// The pieces every notification file is made of. A record is one physical
// line of "☆"-ended logical lines in HTML, so a value written into it must not
// be able to end a line, start a record or open a tag: `value` turns line
// breaks into blanks, "☆" and the markup characters into entities and a
// character the file's code page lacks into its numeric reference.
// Widths are CP949 bytes of the text as the reader sees it.
namespace NoticeText {
inline const QString kStar = QStringLiteral("☆");

QString value(const QString& text);        // escaped as above, not trimmed
QString blankless(const QString& text);     // every blank removed, then escaped
int shownBytes(const QString& text);        // CP949 bytes of the text as shown

QString pad(const QString& text, int bytes);    // trimmed, escaped, blanks after up to `bytes`; never cut
QString rpad(const QString& text, int bytes);   // the same with the blanks before
QString sp(int count);                          // `count` blanks
QString hyphens(int count);                     // a rule of `count` hyphens

// "2003년 5월 14일": the year, month and day without leading zeros.
QString longDate(int year, int month, int day);
}

// One recipient's record: logical lines each ended by "☆", and fields that
// carry none (the mobile number at the end).
class NoticeRecord {
public:
    // Room for a usual letter, so that it is not copied as it grows.
    NoticeRecord() { text_.reserve(4096); }
    NoticeRecord& line(const QString& markup);    // markup + "☆"
    NoticeRecord& text(const QString& markup);    // markup alone
    const QString& str() const { return text_; }

private:
    QString text_;
};
