/*
 * Writes CP949 exchange files through QSaveFile. A Writer carries one success flag from open
 * through every append to commit, and only commit reports failure, by throwing UserError.
 */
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
    Writer file(path);
    file.append(bytes);
    file.commit();
}

Writer::Writer(const QString& path) : path_(path), file_(std::make_unique<QSaveFile>(path))
{
    // A failed open is only recorded here and is reported at commit.
    written_ = file_->open(QIODevice::WriteOnly);
}

// QSaveFile removes its temporary file when it is destroyed uncommitted.
Writer::~Writer() = default;

void Writer::append(const QByteArray& bytes)
{
    // After the first failed write, the flag short-circuits and later pieces are not written.
    written_ = written_ && file_->write(bytes) == bytes.size();
}

void Writer::commit()
{
    // When anything failed, commit is skipped and the temporary file is cancelled, so the target
    // keeps its previous content.
    written_ = written_ && file_->commit();
    if (!written_) {
        const QString reason = file_->errorString();
        file_->cancelWriting();
        throw UserError(QStringLiteral("파일을 저장하지 못했습니다.\r파일: %1\r자세한 내용: %2")
                            .arg(QDir::toNativeSeparators(path_), reason));
    }
}

}
