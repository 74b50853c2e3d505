/*
 * Writes the newsletter and text-message upload files through NoticeFile, one record per row. The
 * two newsletter forms read the dojang once and skip rows without an e-mail address. The SMS form
 * needs no dojang and writes every ticked row.
 */
#include "exchange/NewsletterFile.h"

#include "common/Clock.h"
#include "exchange/NoticeFile.h"

namespace NewsletterFile {

QString write(Session& session, const QList<Row>& ticked)
{
    const NoticeDojang dojang = NoticeDojang::read(session);
    NoticeFile file(NoticeKind::Newsletter);
    for (const Row& row : ticked) {
        if (!LetterHead::hasEmail(row.email))
            continue;
        NoticeRecord record;
        LetterHead::add(record, row.email, dojang, row.name);
        record.text(NoticeText::value(row.mobile));
        file.add(record);
    }
    return file.write();
}

QString writeMailingVariant(Session& session, const QList<Row>& ticked)
{
    const NoticeDojang dojang = NoticeDojang::read(session);
    // The mailing variant builds its own head between two 66-character rules instead of using
    // LetterHead, and adds no mobile number.
    const QString rule = QString(66, QLatin1Char('='));
    NoticeFile file(NoticeKind::Newsletter);
    for (const Row& row : ticked) {
        if (!LetterHead::hasEmail(row.email))
            continue;
        NoticeRecord record;
        record.line(NoticeText::value(row.email.trimmed()))
            .line(rule)
            .line(QStringLiteral("* 도 장 명 : ") + dojang.name + QStringLiteral(" / 관 장 명 : ") + dojang.owner
                  + QStringLiteral(" / 전화번호 : ") + dojang.phone)
            .line(QStringLiteral("* 수 련 생 : ") + NoticeText::value(row.name))
            .line(QStringLiteral("* 작 성 일 : ") + Clock::todayText())
            .line(rule);
        file.add(record);
    }
    return file.write();
}

QString writeSms(const QList<Row>& ticked)
{
    NoticeFile file(NoticeKind::Sms);
    for (const Row& row : ticked) {
        NoticeRecord record;
        // The name and the mobile number are trimmed, and a row without a mobile number still
        // yields a record.
        record.line(NoticeText::value(row.name.trimmed())).text(NoticeText::value(row.mobile.trimmed()));
        file.add(record);
    }
    return file.write();
}

}
