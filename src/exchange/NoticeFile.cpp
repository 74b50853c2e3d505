#include "exchange/NoticeFile.h"

#include "common/Clock.h"
#include "common/Cp949.h"
#include "common/ProgramFolder.h"
#include "datastore/Query.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct KindFile {
    const char* folder;
    const char* file;
    const char* header;
};

// Maps each kind to its folder, file name and header; the folder and file names differ only for
// SMS. A value outside the enum gets empty names.
KindFile kindFile(NoticeKind kind)
{
    switch (kind) {
    case NoticeKind::Absence: return {"결석통보", "결석통보.txt", "결석통보"};
    case NoticeKind::PaymentNotice: return {"납부통지서", "납부통지서.txt", "납부통지서"};
    case NoticeKind::Receipt: return {"납부영수증", "납부영수증.txt", "납부영수증"};
    case NoticeKind::ExamNotice: return {"심사안내문", "심사안내문.txt", "심사안내문"};
    case NoticeKind::ExamResult: return {"심사결과", "심사결과.txt", "심사결과"};
    case NoticeKind::Fitness: return {"체력측정", "체력측정.txt", "체력측정"};
    case NoticeKind::TraineeData: return {"수련생자료", "수련생자료.txt", "수련생자료"};
    case NoticeKind::Newsletter: return {"통신문", "통신문.txt", "통신문"};
    case NoticeKind::Sms: return {"SMS", "SMS전송.txt", "SMS전송"};
    }
    return {"", "", ""};
}

}

namespace NoticeMessages {
QString created(const QString& path)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(" 파일이 생성되었습니다.");
}
}

NoticeFile::NoticeFile(NoticeKind kind) : kind_(kind) {}

QString NoticeFile::path(NoticeKind kind)
{
    const KindFile names = kindFile(kind);
    return ProgramFolder::file(QStringLiteral("인터넷통보자료/") + QString::fromUtf8(names.folder) + QLatin1Char('/')
                               + QString::fromUtf8(names.file));
}

ExchangeFile::Writer& NoticeFile::output()
{
    // Opening waits until the first output and also creates the folder. Because write() goes
    // through here too, a file with no records still gets its header line.
    if (!output_) {
        const QString target = path(kind_);
        QDir().mkpath(QFileInfo(target).absolutePath());
        output_ = std::make_unique<ExchangeFile::Writer>(target);
        output_->append(Cp949::encode(QString::fromUtf8(kindFile(kind_).header) + NoticeText::kStar).append("\r\n"));
    }
    return *output_;
}

void NoticeFile::add(const NoticeRecord& record)
{
    output().append(Cp949::encode(record.str()).append("\r\n"));
    ++recordCount_;
}

QString NoticeFile::write()
{
    output().commit();
    // The returned path is recomputed from kind_, the same way output() computed it when opening.
    return path(kind_);
}

NoticeDojang NoticeDojang::read(Session& session)
{
    // Only the first row of T_도장정보 is read. The name, owner and phone go through blankless and the
    // bank goes through value.
    Query query(session, QStringLiteral("SELECT 도장명, 관장명, 전화번호, 납부은행 FROM T_도장정보 LIMIT 1"));
    query.open();
    return {NoticeText::blankless(query.text(QStringLiteral("도장명"))),
            NoticeText::blankless(query.text(QStringLiteral("관장명"))),
            NoticeText::blankless(query.text(QStringLiteral("전화번호"))),
            NoticeText::value(query.text(QStringLiteral("납부은행")))};
}

namespace LetterHead {

void add(NoticeRecord& record, const QString& email, const NoticeDojang& dojang, const QString& traineeName, Labels labels)
{
    // Labels::Star puts "* " before each label, and any other choice puts "*.".
    const QString mark = labels == Labels::Star ? QStringLiteral("* ") : QStringLiteral("*.");
    record.line(NoticeText::value(email.trimmed()))
        .line(kRule35)
        .line(mark + QStringLiteral("도장명 : ") + dojang.name)
        .line(mark + QStringLiteral("관장명 : ") + dojang.owner)
        .line(mark + QStringLiteral("전&nbsp;&nbsp;&nbsp;화 : ") + dojang.phone)
        .line(mark + QStringLiteral("수련생 : ") + NoticeText::value(traineeName))
        .line(mark + QStringLiteral("작성일 : ") + Clock::todayText())
        .line(kRule35);
}

bool hasEmail(const QString& email)
{
    // An address made only of whitespace counts as none.
    return !email.trimmed().isEmpty();
}

}
