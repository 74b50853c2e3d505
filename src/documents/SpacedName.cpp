/*
 * Spreads names for printing. Both functions first reduce the name to its characters with blanks
 * removed, keeping surrogate pairs together. spaced then groups the characters by their CP949 byte
 * length, and everyCharacter pads each character with a fixed gap.
 */
#include "documents/SpacedName.h"

#include "common/Cp949.h"

#include <QStringList>

namespace SpacedName {
namespace {

// The name without its blanks, one entry per character (a character beyond
// the basic plane is two UTF-16 units).
QStringList characters(const QString& name)
{
    QStringList out;
    const QString compact = QString(name).remove(QLatin1Char(' '));
    for (int i = 0; i < compact.size(); ++i) {
        // A high surrogate with nothing after it is taken alone. Otherwise the pair is taken and i
        // skips the low half.
        const int length = compact.at(i).isHighSurrogate() && i + 1 < compact.size() ? 2 : 1;
        out << compact.mid(i, length);
        i += length - 1;
    }
    return out;
}

}

QString spaced(const QString& name)
{
    QStringList groups;
    QString open;
    int openBytes = 0;
    for (const QString& character : characters(name)) {
        const int bytes = Cp949::byteLength(character);
        // A group closes only when it already holds something and the next character would take it
        // past two bytes. A wider character therefore still opens its own group. With "AB청": A and
        // B make 2 bytes, and adding 청 would make 4, so the result is "AB 청".
        if (openBytes > 0 && openBytes + bytes > 2) {
            groups << open;
            open.clear();
            openBytes = 0;
        }
        open += character;
        openBytes += bytes;
    }
    if (!open.isEmpty())
        groups << open;
    return groups.join(QLatin1Char(' '));
}

QString everyCharacter(const QString& name, int blanks)
{
    const QString gap(blanks, QLatin1Char(' '));
    QString out;
    // The gap also follows the last character. With blanks set to 0, the compact name comes back.
    for (const QString& character : characters(name))
        out += character + gap;
    return out;
}

}
