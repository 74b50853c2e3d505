/*
 * Checks the three newsletter outputs against the fixture's dojang record and today: the upload
 * letter, the mailing variant and the text message list. The rows carry stray spaces and a ☆ in a
 * name, and the expected text shows where each value is trimmed and escaped.
 */
#include "exchange/NewsletterFile.h"
#include "NoticeFixture.h"

namespace {

using NewsletterFile::Row;

class NewsletterFileTest : public NoticeFixture {
protected:
    // Email is trimmed in the letters; name and mobile keep their spaces there, but the text
    // messages trim them. The second row has no email, so it gets no letter, yet it gets a text
    // message line.
    const QList<Row> rows{{QStringLiteral("이영희"), QStringLiteral(" lee@x.kr "), QStringLiteral("010-1111-2222")},
                          {QStringLiteral("박민수"), QString(), QString()},
                          {QStringLiteral(" 김☆철수 "), QStringLiteral("kim@x.kr"), QStringLiteral(" 010-2222-3333 ")}};
};

TEST_F(NewsletterFileTest, TheUploadScreensLetterIsTheHeadAndTheMobileNumber)
{
    EXPECT_EQ(bytesOf(NewsletterFile::write(data.session(), rows)),
              fileOf({QStringLiteral("통신문☆"), head(QStringLiteral("lee@x.kr"), QStringLiteral("이영희")) + QStringLiteral("010-1111-2222"),
                      head(QStringLiteral("kim@x.kr"), QStringLiteral(" 김&#9734;철수 ")) + QStringLiteral(" 010-2222-3333 ")}));
}

TEST_F(NewsletterFileTest, TheMailingLabelVariantHasItsOwnHeadBetweenRules)
{
    // Rules of 66 "=" replace the common head's dashes.
    const QString rule = QString(66, QLatin1Char('=')) + QStringLiteral("☆");
    const auto record = [&](const QString& email, const QString& name) {
        // Spaces inside the fixture's dojang and owner names and around its phone are dropped: '한국
        // 태권도' is written 한국태권도.
        return email + QStringLiteral("☆") + rule
               + QStringLiteral("* 도 장 명 : 한국태권도 / 관 장 명 : 홍길동 / 전화번호 : 02-123-4567☆* 수 련 생 : ") + name
               + QStringLiteral("☆* 작 성 일 : 2009-04-15☆") + rule;
    };
    const QString path = NewsletterFile::writeMailingVariant(data.session(), rows);
    // The variant writes to the same path as the upload letter.
    EXPECT_EQ(path, NoticeFile::path(NoticeKind::Newsletter));
    EXPECT_EQ(bytesOf(path), fileOf({QStringLiteral("통신문☆"), record(QStringLiteral("lee@x.kr"), QStringLiteral("이영희")),
                                     record(QStringLiteral("kim@x.kr"), QStringLiteral(" 김&#9734;철수 "))}));
}

// Everybody ticked is written, a trainee without a mobile number too; nobody
// ticked leaves the header alone.
TEST_F(NewsletterFileTest, TextMessagesNameEveryTickedTraineeAndHisMobile)
{
    EXPECT_EQ(bytesOf(NewsletterFile::writeSms(rows)),
              fileOf({QStringLiteral("SMS전송☆"), QStringLiteral("이영희☆010-1111-2222"), QStringLiteral("박민수☆"),
                      QStringLiteral("김&#9734;철수☆010-2222-3333")}));
    EXPECT_EQ(bytesOf(NewsletterFile::writeSms({})), fileOf({QStringLiteral("SMS전송☆")}));
}

}
