#include "common/Cp949.h"
#include "common/UserError.h"
#include "exchange/NoticeText.h"
#include "support/FileSizeLimit.h"
#include "NoticeFixture.h"

#include <QDir>

namespace {

// A value can never end a logical line, start a record or open a tag, and
// every character reaches the file as itself or as its reference, never "?".
TEST(NoticeText, ValuesCannotBreakARecordOrCarryMarkup)
{
    const struct {
        const char* value;
        const char* written;
    } cases[] = {
        {"홍길동", "홍길동"},
        {"별☆표", "별&#9734;표"},
        {"첫줄\r\n둘째줄\n셋째", "첫줄 둘째줄 셋째"},
        {"<b>굵게</b> & 그리고", "&lt;b&gt;굵게&lt;/b&gt; &amp; 그리고"},
        {"&nbsp;", "&amp;nbsp;"},
        {"웃음😀끝", "웃음&#128512;끝"},
        {"⑴·™", "⑴·™"},
    };
    for (const auto& c : cases) {
        const QString written = NoticeText::value(QString::fromUtf8(c.value));
        EXPECT_EQ(written, QString::fromUtf8(c.written)) << c.value;
        EXPECT_EQ(Cp949::decode(Cp949::encode(written)), written) << c.value;
    }
}

// Widths count the CP949 bytes of the text as shown; a longer value is
// written whole.
TEST(NoticeText, PaddingCountsShownBytesAndNeverCuts)
{
    const struct {
        const char* value;
        int bytes;
        const char* left;
        const char* right;
    } cases[] = {
        {"12.5", 5, "12.5 ", " 12.5"},
        {"1234.5", 5, "1234.5", "1234.5"},
        {" 악력 ", 6, "악력  ", "  악력"},
        {"윗몸일으키기", 6, "윗몸일으키기", "윗몸일으키기"},
        {"a&b", 5, "a&amp;b  ", "  a&amp;b"},
        {"", 3, "   ", "   "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NoticeText::pad(QString::fromUtf8(c.value), c.bytes), QString::fromUtf8(c.left)) << c.value;
        EXPECT_EQ(NoticeText::rpad(QString::fromUtf8(c.value), c.bytes), QString::fromUtf8(c.right)) << c.value;
    }
    // A cut before padding keeps whole characters: "달" does not fit in 4 bytes.
    EXPECT_EQ(NoticeText::pad(Cp949::cut(QStringLiteral("50m달리기"), 4), 6), QStringLiteral("50m   "));
}

class NoticeFileTest : public NoticeFixture {};

// The file goes where the upload tool looks, header first, even when the
// kind's folder is missing; a failed write leaves the last run's file whole.
TEST_F(NoticeFileTest, WritesTheHeaderAndRecordsReplacingTheLastRunOnlyWhenWhole)
{
    const QString folder = data.folder() + QStringLiteral("/인터넷통보자료/SMS");
    QDir(folder).removeRecursively();
    NoticeFile file(NoticeKind::Sms);
    NoticeRecord record;
    record.line(QStringLiteral("홍길동")).text(QStringLiteral("010-1234-5678"));
    file.add(record);
    const QString path = file.write();
    EXPECT_EQ(path, folder + QStringLiteral("/SMS전송.txt"));
    EXPECT_EQ(bytesOf(path), fileOf({QStringLiteral("SMS전송☆"), QStringLiteral("홍길동☆010-1234-5678")}));
    EXPECT_EQ(NoticeMessages::created(path), QDir::toNativeSeparators(path) + QStringLiteral(" 파일이 생성되었습니다."));

    // Records go to the disk as they are added: the disk fills among them.
    NoticeRecord long_;
    long_.text(QString(300, QChar(u'가')));
    try {
        FileSizeLimit diskFull(4096);
        NoticeFile large(NoticeKind::Sms);
        for (int i = 0; i < 100; ++i)
            large.add(long_);
        large.write();
        ADD_FAILURE() << "written";
    } catch (const UserError& error) {
        EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(path))) << error.message().toStdString();
    }
    EXPECT_EQ(bytesOf(path), fileOf({QStringLiteral("SMS전송☆"), QStringLiteral("홍길동☆010-1234-5678")}));

    // A run given up half-way (a failed read) drops its file unfinished.
    {
        NoticeFile dropped(NoticeKind::Sms);
        dropped.add(long_);
    }
    EXPECT_EQ(bytesOf(path), fileOf({QStringLiteral("SMS전송☆"), QStringLiteral("홍길동☆010-1234-5678")}));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("SMS전송.txt")});
}

}
