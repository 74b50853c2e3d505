/*
 * Checks ExchangeFile::writeLines. Text is written as CP949 lines, each ended by CR LF, and a new
 * write replaces the old file. A write that fails partway leaves the old file as it was with no
 * extra file in the folder, and ends in a UserError that names the path.
 */
#include "common/Cp949.h"
#include "common/ExchangeFile.h"
#include "common/UserError.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ExchangeFile, WritesCp949LinesEndedByCrLfReplacingTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sms.txt"));
    ExchangeFile::writeLines(path, {QStringLiteral("홍길동,010-1234-5678"), QString(), QStringLiteral("끝")});
    // An empty string still gets its own CR LF, and so does the last line.
    EXPECT_EQ(bytesOf(path), Cp949::encode(QStringLiteral("홍길동,010-1234-5678")) + "\r\n\r\n" + Cp949::encode(QStringLiteral("끝")) + "\r\n");

    ExchangeFile::writeLines(path, {QStringLiteral("새 내용")});
    EXPECT_EQ(bytesOf(path), Cp949::encode(QStringLiteral("새 내용")) + "\r\n");
    // After the replace, only the target file is in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"sms.txt"});
}

// A write that fails half-way (here: the disk fills) leaves the previous file
// whole and no stray temporary file beside it.
TEST(ExchangeFile, AFailedWriteLeavesTheOldFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("upload.txt"));
    ExchangeFile::writeLines(path, {QStringLiteral("지난번 파일")});
    const QByteArray before = bytesOf(path);

    const QStringList many(5000, QStringLiteral("200903001홍길동          2009-03-01"));
    try {
        // diskFull lives only inside the try block, so only this write runs under the 4096-byte
        // limit. 5000 lines of over 30 bytes each go far past it.
        FileSizeLimit diskFull(4096);
        ExchangeFile::writeLines(path, many);
        ADD_FAILURE() << "written";
    } catch (const UserError& error) {
        // The message names the path with the platform's native separators.
        EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(path))) << error.message().toStdString();
    }
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"upload.txt"});

    // A path inside a folder that does not exist is refused with UserError as well.
    EXPECT_THROW(ExchangeFile::writeLines(dir.filePath(QStringLiteral("없는폴더/a.txt")), {QStringLiteral("x")}), UserError);
}

}
