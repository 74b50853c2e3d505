/*
 * Pins the behaviour of the CP949 text wrapper. Hangul takes two bytes and ASCII one, text that
 * cannot be encoded or decoded becomes '?', and each character gets the same bytes wherever it
 * appears. Cutting or padding to a byte width never splits a two-byte character.
 */
#include "common/Cp949.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp949, EncodesHangulInTwoBytesAndAsciiInOne)
{
    EXPECT_EQ(Cp949::encode(QStringLiteral("가")), QByteArray("\xB0\xA1"));
    // A Hangul syllable counts 2 bytes, so three make 6, and "A1 홍" is 1+1+1+2=5.
    EXPECT_EQ(Cp949::byteLength(QStringLiteral("홍길동")), 6);
    EXPECT_EQ(Cp949::byteLength(QStringLiteral("A1 홍")), 5);
    EXPECT_EQ(Cp949::byteLength(QString()), 0);
    const QString mixed = QStringLiteral("태권도 Taekwondo ☆ 2009-03-05");
    // Mixed Hangul, Latin letters, a symbol and digits must survive the round trip unchanged.
    EXPECT_EQ(Cp949::decode(Cp949::encode(mixed)), mixed);
}

TEST(Cp949, WritesWhatItCannotHoldAsQuestionMarks)
{
    // An emoji (a surrogate pair) has no CP949 form; the text around it survives.
    EXPECT_EQ(Cp949::encode(QStringLiteral("가") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("나")),
              QByteArray("\xB0\xA1?\xB3\xAA"));
    // A byte that cannot be decoded also becomes '?', and the bytes around it survive.
    EXPECT_EQ(Cp949::decode(QByteArray("A\xFF" "B")), QStringLiteral("A?B"));
}

// Symbols, Hanja, jamo and kana are found once and then written from what
// was found: the second time a character comes its bytes must be the same.
TEST(Cp949, WritesEveryCharacterTheSameEachTimeItComes)
{
    const struct {
        const char* text;
        QByteArray bytes;
    } cases[] = {
        {"☆", "\xA1\xD9"}, {"·", "\xA1\xA4"}, {"漢", "\xF9\xD3"}, {"ㄱ", "\xA4\xA1"},
        {"ア", "\xAB\xA2"}, {"①", "\xA8\xE7"}, {"ğ", "?"},            {"ℵ", "?"},
    };
    for (const auto& c : cases) {
        const QString character = QString::fromUtf8(c.text);
        EXPECT_EQ(Cp949::encode(character), c.bytes) << c.text;
        // Each character is encoded twice in one string with other text between, so the second use
        // must give the same bytes as the first. A character with no form gives '?' both times.
        EXPECT_EQ(Cp949::encode(QStringLiteral("가") + character + QStringLiteral("A") + character), "\xB0\xA1" + c.bytes + "A" + c.bytes)
            << c.text;
    }
}

struct CutCase {
    const char* text;
    int bytes;
    const char* cut;
    const char* padded;
};

TEST(Cp949, CutAndPadNeverSplitACharacter)
{
    // A syllable that would cross the limit is dropped whole. At 5 bytes two syllables (4 bytes)
    // are kept and pad adds one blank; at 1 nothing is kept and pad gives one blank; "김 A" at 3
    // keeps 2+1 bytes.
    const CutCase cases[] = {
        {"홍길동", 6, "홍길동", "홍길동"},
        {"홍길동", 5, "홍길", "홍길 "},
        {"홍길동", 1, "", " "},
        {"홍길동", 0, "", ""},
        {"A홍", 2, "A", "A "},
        {"AB", 5, "AB", "AB   "},
        {"", 3, "", "   "},
        {"김 A", 3, "김 ", "김 "},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(Cp949::cut(text, c.bytes), QString::fromUtf8(c.cut)) << c.text << " " << c.bytes;
        EXPECT_EQ(Cp949::pad(text, c.bytes), QString::fromUtf8(c.padded)) << c.text << " " << c.bytes;
        // padBytes comes out at exactly the width asked for in every case here.
        EXPECT_EQ(Cp949::padBytes(text, c.bytes).size(), c.bytes) << c.text;
    }
}

}
