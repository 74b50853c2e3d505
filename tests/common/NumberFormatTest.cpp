/*
 * Pins the number masks. ',' asks for thousands grouping, '0' forces a digit and '#' shows a digit
 * only when there is one. Rounding is half away from zero on the value as written in decimal. A
 * variant formats numbers and numeric text and leaves anything else empty. str writes a blank for
 * the plus sign, and values that are not finite show empty through every call.
 */
#include "common/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct FormatCase {
    double value;
    const char* mask;
    const char* expected;
};

TEST(NumberFormat, MasksRoundHalfAwayFromZeroOnTheDecimalValue)
{
    // Halves round outward: 74.5 gives 75 and -74.5 gives -75, and -0.4 gives "0", not "-0". 12.35
    // is held as a double just below .35 yet still gives 12.4. 9.96 and 999.95 carry into a new
    // digit and group. "0000" pads 3 to four digits but keeps all five of 12345. '#' drops the
    // leading zero of 0.5 and an empty decimal place of 12, while the point stays.
    const FormatCase cases[] = {
        {1234567, ",##0", "1,234,567"},
        {0, ",##0", "0"},
        {999, ",##0", "999"},
        {-1500, ",##0", "-1,500"},
        {1234.5, ",##0", "1,235"},
        {74.5, "##0", "75"},
        {-74.5, "##0", "-75"},
        {0.4, "##0", "0"},
        {-0.4, "##0", "0"},
        {12.35, "##0.0", "12.4"},
        {12.25, "##0.0", "12.3"},
        {-12.35, "##0.0", "-12.4"},
        {0.05, "##0.0", "0.1"},
        {7, "##0.0", "7.0"},
        {0.45, "#0.0", "0.5"},
        {1.005, "#0.0", "1.0"},
        {3, "0000", "0003"},
        {12345, "0000", "12345"},
        {12.35, "##0.#", "12.4"},
        {12, "##0.#", "12."},
        {9.96, "##0.0", "10.0"},
        {999.95, "#,##0.0", "1,000.0"},
        {0.5, "###.0", ".5"},
        {123456789.35, "##0.0", "123456789.4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::format(c.value, QString::fromLatin1(c.mask)), QLatin1String(c.expected))
            << c.value << " " << c.mask;
}

TEST(NumberFormat, VariantsFormatNumbersAndLeaveTheRestEmpty)
{
    EXPECT_EQ(NumberFormat::format(QVariant(), QStringLiteral(",##0")), QString());
    // Text that is not a number gives empty; numeric text with a leading blank is still formatted.
    EXPECT_EQ(NumberFormat::format(QVariant(QStringLiteral("abc")), QStringLiteral(",##0")), QString());
    EXPECT_EQ(NumberFormat::format(QVariant(QStringLiteral(" 120000")), QStringLiteral(",##0")),
              QStringLiteral("120,000"));
    EXPECT_EQ(NumberFormat::format(QVariant(qlonglong(50000)), QStringLiteral(",##0")), QStringLiteral("50,000"));
}

TEST(NumberFormat, RoundAndWon)
{
    EXPECT_DOUBLE_EQ(NumberFormat::round(12.35, 1), 12.4);
    // -2.5 gives -3, away from zero rather than to the even -2. 2.675 sits just below as a double
    // and still gives 2.68.
    EXPECT_DOUBLE_EQ(NumberFormat::round(-2.5, 0), -3);
    EXPECT_DOUBLE_EQ(NumberFormat::round(2.675, 2), 2.68);
    EXPECT_EQ(NumberFormat::won(120000), QStringLiteral("120,000원"));
    EXPECT_EQ(NumberFormat::won(0), QStringLiteral("0원"));
}

TEST(NumberFormat, StrWritesABlankForThePlusSign)
{
    // Zero and positive values get a blank where the sign would be, so trimmed() is needed to
    // compare the digits alone.
    EXPECT_EQ(NumberFormat::str(5), QStringLiteral(" 5"));
    EXPECT_EQ(NumberFormat::str(0), QStringLiteral(" 0"));
    EXPECT_EQ(NumberFormat::str(-5), QStringLiteral("-5"));
    EXPECT_EQ(NumberFormat::str(12.5), QStringLiteral(" 12.5"));
    EXPECT_EQ(NumberFormat::str(10).trimmed(), QStringLiteral("10"));
}

// A ratio over zero days reaches the formatter as infinity or NaN: it shows
// blank through every entry point, never "inf"/"nan", and never throws.
TEST(NumberFormat, NonFiniteValuesShowEmpty)
{
    const double values[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (const double value : values) {
        for (const char* mask : {",##0", "0.0", "#,##0.00", "0"})
            EXPECT_EQ(NumberFormat::format(value, QLatin1String(mask)), QString()) << value << " " << mask;
        EXPECT_EQ(NumberFormat::format(QVariant(value), QStringLiteral(",##0")), QString()) << value;
        EXPECT_EQ(NumberFormat::str(value), QString()) << value;
        const double rounded = NumberFormat::round(value, 1);
        // round passes infinities through unchanged and keeps NaN as NaN. NaN never equals itself,
        // so isnan is checked instead.
        EXPECT_TRUE(std::isnan(value) ? std::isnan(rounded) : rounded == value) << value;
    }
    // Text that reads as inf or nan also shows empty.
    for (const char* typed : {"inf", "-inf", "nan"})
        EXPECT_EQ(NumberFormat::format(QVariant(QLatin1String(typed)), QStringLiteral(",##0")), QString()) << typed;
}

}
