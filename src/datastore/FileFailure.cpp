/*
 * Builds a FileFailure's full message from its parts and keeps the parts, so that text() can
 * rebuild the message without the engine's detail.
 */
#include "datastore/FileFailure.h"

#include <QDir>

namespace {
QString joined(const QString& headline, const QString& file, const QString& why)
{
    QString text = headline + QStringLiteral("\r파일: ") + QDir::toNativeSeparators(file);
    // An empty reason adds no line, so the message then ends at the path.
    if (!why.isEmpty())
        text += QStringLiteral("\r") + why;
    return text;
}
}

FileFailure::FileFailure(const QString& headline, const QString& file, const QString& why, const QString& detail)
    : DbError(joined(headline, file, why) + (detail.isEmpty() ? QString() : QStringLiteral("\r자세한 내용: ") + detail)),
      headline_(headline), file_(file), why_(why), detail_(detail)
{
}

QString FileFailure::text() const
{
    return joined(headline_, file_, why_);
}
