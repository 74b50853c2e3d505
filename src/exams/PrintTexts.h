#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>

// The exam printouts hand Print their texts as the page shows them, and a
// text the rules leave empty (no next grade, no fee, a memo line past the
// end, a term of 0) is written as '' rather than NULL: the driver would bind
// a null QString as NULL. A QVariant() still means "no value" and stays NULL.
namespace PrintTexts {

inline QVariantList of(QVariantList values)
{
    for (QVariant& value : values)
        if (value.typeId() == QMetaType::QString && value.toString().isNull())
            value = QStringLiteral("");
    return values;
}

}
