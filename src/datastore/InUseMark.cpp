#include "datastore/InUseMark.h"

#include "datastore/DbError.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QUuid>

namespace {

// Only a holder whose process has ended leaves a mark that may be taken
// over; a program left open for days still holds the file.
void neverStaleByAge(QLockFile& lock)
{
    lock.setStaleLockTime(0);
}

}

QString InUseMark::pattern(const QString& filePath)
{
    return QFileInfo(filePath).fileName() + QStringLiteral(".inuse-*.lock");
}

InUseMark::InUseMark(const QString& filePath)
{
    const QFileInfo file(filePath);
    const QString name = QStringLiteral("%1.inuse-%2.lock")
                             .arg(file.fileName(), QUuid::createUuid().toString(QUuid::WithoutBraces));
    lock_ = std::make_unique<QLockFile>(file.dir().filePath(name));
    neverStaleByAge(*lock_);
    if (!lock_->tryLock(0))
        throw DbError(QStringLiteral("파일을 사용 중이라는 표시를 남기지 못했습니다. 폴더가 읽기 전용인지 확인하세요.\r파일: %1")
                          .arg(QDir::toNativeSeparators(lock_->fileName())));
}

InUseMark::~InUseMark() = default;   // QLockFile removes its file

bool InUseMark::held(const QString& filePath)
{
    const QFileInfo file(filePath);
    const QFileInfoList marks = file.dir().entryInfoList({pattern(filePath)}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& mark : marks) {
        // Taking a mark succeeds only when its holder has ended; it is then
        // removed again at once. A mark that cannot be read counts as held:
        // better a refused restore than one under a running program.
        QLockFile probe(mark.absoluteFilePath());
        neverStaleByAge(probe);
        if (!probe.tryLock(0))
            return true;
        probe.unlock();
    }
    return false;
}
