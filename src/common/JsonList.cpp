/*
 * Encodes the keys as a compact JSON array, for example ["A01","B02"]; an empty list gives [].
 */
#include "common/JsonList.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace JsonList {

QString of(const QStringList& keys)
{
    QJsonArray array;
    for (const QString& key : keys)
        array.append(key);
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

}
