/*
 * Specifies the field text rules. Length is counted in characters, with a surrogate pair counted
 * once. Control characters, line separators and bidirectional marks are refused and stripped.
 * Whole numbers are read with commas and blanks and must lie within a range. Number or masked
 * fields holding only separators count as blank.
 */
#include "common/FieldText.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldText, CharactersAreCountedAsTheColumnCountsThem)
{
    const struct {
        QString text;
        int count;
    } cases[] = {
        {QString(), 0},
        {QStringLiteral("홍길동"), 3},
        {QStringLiteral("😀😀😀😀😀😀"), 6},                 // twelve UTF-16 units
        {QStringLiteral("a😀b"), 3},
        {QStringLiteral("洪吉童"), 3},
    };
    // A surrogate pair counts as one character, so "a😀b" counts 3 although it is 4 UTF-16 units.
    for (const auto& c : cases)
        EXPECT_EQ(FieldText::characterCount(c.text), c.count) << c.text.toStdString();
}

TEST(FieldText, ControlCharactersAndBidiMarksAreRefusedAndStripped)
{
    // Stripping removes only the refused characters and keeps the text around them. A tab, CR LF,
    // the direction marks and U+2028 go, while an emoji and a plain blank stay.
    const struct {
        QString typed;
        bool refused;
        QString kept;
    } cases[] = {
        {QStringLiteral("홍길동"), false, QStringLiteral("홍길동")},
        {QStringLiteral("홍\t길동"), true, QStringLiteral("홍길동")},
        {QStringLiteral("서울\r\n송파"), true, QStringLiteral("서울송파")},
        {QStringLiteral("abc\u200F"), true, QStringLiteral("abc")},
        {QStringLiteral("\u202Eabc\u202C"), true, QStringLiteral("abc")},
        {QStringLiteral("a\u2066b\u2069"), true, QStringLiteral("ab")},
        {QStringLiteral("😀 emoji"), false, QStringLiteral("😀 emoji")},
        {QStringLiteral("a\u2028b"), true, QStringLiteral("ab")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FieldText::hasRefusedCharacters(c.typed), c.refused) << c.typed.toStdString();
        EXPECT_EQ(FieldText::withoutRefusedCharacters(c.typed), c.kept) << c.typed.toStdString();
    }
}

TEST(FieldText, WholeNumbersStayWithinTheirColumn)
{
    // The default range accepts 2147483647 but neither 2147483648 nor -100000.
    const FieldText::WholeRange money;
    // A range below zero lets "-100" through, so the sign itself is read when the range allows it.
    const FieldText::WholeRange signedSmall{-100, 100};
    const struct {
        QString typed;
        FieldText::WholeRange range;
        std::optional<qint64> value;
    } cases[] = {
        {QStringLiteral("80000"), money, 80000},
        {QStringLiteral("1,000,000"), money, 1000000},
        {QStringLiteral(" 2147483647 "), money, 2147483647},
        {QStringLiteral("2147483648"), money, std::nullopt},
        {QStringLiteral("99999999999"), money, std::nullopt},
        {QStringLiteral("-100000"), money, std::nullopt},
        {QStringLiteral("-100"), signedSmall, -100},
        {QStringLiteral("12a"), money, std::nullopt},
        {QStringLiteral("1.5"), money, std::nullopt},
    };
    // Commas and surrounding blanks are ignored; a letter or a decimal point gives no value rather
    // than a cut-off one.
    for (const auto& c : cases)
        EXPECT_EQ(FieldText::wholeNumber(c.typed, c.range), c.value) << c.typed.toStdString();
    // A number field of blanks and commas is blank, but "0" is a typed value.
    EXPECT_TRUE(FieldText::isBlankNumber(QStringLiteral(" , ")));
    EXPECT_FALSE(FieldText::isBlankNumber(QStringLiteral("0")));
}

TEST(FieldText, AMaskedFieldWithOnlyItsSeparatorsIsBlank)
{
    // A masked field holding only its blanks and dashes is blank; any digit, wherever it sits,
    // makes it filled.
    EXPECT_TRUE(FieldText::isBlankMasked(QStringLiteral("    -  -  ")));
    EXPECT_TRUE(FieldText::isBlankMasked(QStringLiteral("      -       ")));
    EXPECT_FALSE(FieldText::isBlankMasked(QStringLiteral("2009-  -  ")));
    EXPECT_FALSE(FieldText::isBlankMasked(QStringLiteral("      -1      ")));
}

}
