/*
 * Locates a member's photograph by his number and removes it when present.
 */
#include "members/MemberPhoto.h"

#include "common/ProgramFolder.h"

#include <QFile>

namespace MemberPhoto {

QString file(const QString& memberNumber)
{
    return ProgramFolder::file(QStringLiteral("images/") + memberNumber + QStringLiteral(".bmp"));
}

bool remove(const QString& memberNumber)
{
    const QString path = file(memberNumber);
    // A missing file counts as success.
    return !QFile::exists(path) || QFile::remove(path);
}

}
