#include "documents/SpacedName.h"

#include "common/Cp949.h"

#include <QStringList>

namespace SpacedName {

QString spaced(const QString& name)
{
    QStringList groups;
    QString open;
    int openBytes = 0;
    const QString compact = QString(name).remove(QLatin1Char(' '));
    for (int i = 0; i < compact.size(); ++i) {
        const int length = compact.at(i).isHighSurrogate() && i + 1 < compact.size() ? 2 : 1;
        const QString character = compact.mid(i, length);
        i += length - 1;
        const int bytes = Cp949::byteLength(character);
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

}
