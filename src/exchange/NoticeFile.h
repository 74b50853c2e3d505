#pragma once
#include "exchange/NoticeText.h"

#include "common/ExchangeFile.h"

#include <QString>

#include <memory>

class Session;

// The ten notification files the upload tool of the notice service picks up
// from the program folder's "인터넷통보자료" folder, one file per kind, each
// holding only the last run: the kind word + "☆", then one line per
// recipient, CP949 with CR LF.
enum class NoticeKind { Absence, PaymentNotice, Receipt, ExamNotice, ExamResult, Fitness, TraineeData, Newsletter, Sms };

namespace NoticeMessages {
inline const QString kListFirst = QStringLiteral("자료를 조회하세요.");
inline const QString kNobodyHasEmail = QStringLiteral("E-mail이 모두 존재하지 않습니다.");
inline const QString kNothingMatches = QStringLiteral("조건에 맞는 자료가 없습니다.");
inline const QString kLookupCaption = QStringLiteral("온라인 통보자료");
// Shown after a file was written, captioned with the writing window's caption.
QString created(const QString& path);
}

class NoticeFile {
public:
    explicit NoticeFile(NoticeKind kind);

    static QString path(NoticeKind kind);          // the full path under the program folder
    void add(const NoticeRecord& record);
    int recordCount() const { return recordCount_; }
    // Finishes the file (a missing folder is made), replacing the last run's
    // only once the new one is complete; returns its path. A failure throws
    // UserError naming the file and leaves the old file as it was, as does a
    // file dropped unfinished.
    QString write();

private:
    ExchangeFile::Writer& output();

    NoticeKind kind_;
    // The files run to tens of megabytes: each record goes to the disk as it
    // is added, beside the old file until write(). Nothing is touched before
    // the first record, so a run that writes no file leaves no folder.
    std::unique_ptr<ExchangeFile::Writer> output_;
    int recordCount_ = 0;
};

// The values of the dojang record every letter head carries, blanks removed
// and escaped, and the bank the payment notice names.
struct NoticeDojang {
    QString name;
    QString owner;
    QString phone;
    QString bank;
    static NoticeDojang read(Session& session);
};

namespace LetterHead {
// "* " labels on most letters, "*." on receipts.
enum class Labels { Star, StarDot };
inline const QString kRule35 = NoticeText::hyphens(35);
// e-mail, rule of 35, dojang, owner, phone, trainee, today, rule of 35.
void add(NoticeRecord& record, const QString& email, const NoticeDojang& dojang, const QString& traineeName,
         Labels labels = Labels::Star);
// Whether a row has an e-mail address to write to.
bool hasEmail(const QString& email);
}
