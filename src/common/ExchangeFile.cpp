#include "common/ExchangeFile.h"

#include "common/Cp949.h"
#include "common/UserError.h"

#include <QDir>
#include <QSaveFile>

namespace ExchangeFile {

void writeLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += Cp949::encode(line) + "\r\n";
    writeBytes(path, bytes);
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    writeBytes(path, QList<QByteArray>{bytes});
}

void writeBytes(const QString& path, const QList<QByteArray>& pieces)
{
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    for (const QByteArray& piece : pieces)
        written = written && file.write(piece) == piece.size();
    written = written && file.commit();
    if (!written) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw UserError(QStringLiteral("파일을 저장하지 못했습니다.\r파일: %1\r자세한 내용: %2")
                            .arg(QDir::toNativeSeparators(path), reason));
    }
}

}
