#pragma once
#include "common/UserError.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The member transfer file: one trainee's member row and every record row
// filed under him, in twelve sections of fixed-width records, so that the
// dojang he moves to can enrol him with his history. The writer and the
// reader share the one description of the sections below.
//
// The file is CP949 with CR LF line ends. A section is a header line (the
// table name, a comma and the number of records) and that many record
// lines. A record is a run of fixed-width fields separated by single commas;
// widths count CP949 bytes and a reader finds every field by its byte
// position, so a comma inside a text does no harm.
namespace TransferFormat {

enum class Kind {
    Text,        // cut to its width or filled with blanks
    Date,        // "YYYY-MM-DD", or "NULL" and six blanks
    Number,      // a whole number (halves to the even neighbour), filled with blanks
    Blank,       // not carried: blanks
    BlankDate,   // not carried: "NULL" and six blanks
    Zero,        // not carried: the digit 0
};

struct Field {
    QString column;
    Kind kind;
    int width;
    bool required = false;   // a date the table cannot keep empty
};

struct Section {
    QString table;
    QList<Field> fields;
    QStringList identity;    // the columns that tell one member's rows apart
    int lineLength() const;  // bytes of one record line
    bool carries(const Field& field) const;
    QStringList carriedColumns() const;
};

// The twelve sections in the order of the file; the member row comes first.
const QList<Section>& sections();

// One row by column name; a carried column read back holds a trimmed text
// or NULL, a date text or NULL, or a whole number.
using Record = QHash<QString, QVariant>;
using Records = QList<Record>;   // the rows of one section
using Contents = QList<Records>; // one entry per section, in file order

QByteArray encodeRecord(const Section& section, const Record& record);
QByteArray encode(const Contents& contents);   // the whole file

// A text as a fixed-width field: control characters become blanks, and the
// cut never splits a character.
QByteArray fixedText(const QString& text, int width);
// A name fit to stand in a file name: no path separators or control characters.
QString fileNamePart(const QString& text);

// Why a file is refused: its line (from 1), the section it was in and what is
// wrong. The message names all three; `headline` is what the user reads first.
class Refused : public UserError {
public:
    Refused(const QString& headline, int line, const QString& section, const QString& reason);
    int line() const { return line_; }
    const QString& section() const { return section_; }
    const QString& reason() const { return reason_; }

private:
    int line_;
    QString section_;
    QString reason_;
};

inline const QString kNotTransferFile = QStringLiteral("입관자료 파일인지 확인하세요.");
inline const QString kNoMember = QStringLiteral("입관자료가 존재하지 않는 파일입니다.");
inline const QString kBadFile = QStringLiteral("입관자료 파일에 잘못된 곳이 있어 등록하지 않았습니다.");

// Reads and checks the whole file before anything is written: the twelve
// headers in order, exactly one member record, every record of its length
// with its commas, real dates, whole numbers, CP949 text and no row twice.
// The first fault throws Refused.
Contents decode(const QByteArray& bytes);

}
