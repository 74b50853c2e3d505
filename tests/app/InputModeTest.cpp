/*
 * Checks that the input mode starts as Latin and that apply() reports true only when the given
 * name moves it to the opposite state.
 */
#include "app/InputMode.h"

#include <gtest/gtest.h>

namespace {

TEST(InputMode, SwitchesOnlyFromTheOppositeState)
{
    InputMode mode;
    EXPECT_EQ(mode.conversion(), InputMode::Latin);
    // A name matching the state already held leaves the mode as it is and reports false.
    EXPECT_FALSE(mode.apply(QStringLiteral("ENGLISH")));
    EXPECT_TRUE(mode.apply(QStringLiteral("KOREA")));
    EXPECT_EQ(mode.conversion(), InputMode::Hangul);
    EXPECT_FALSE(mode.apply(QStringLiteral("KOREA")));
    EXPECT_FALSE(mode.apply(QStringLiteral("korea")));
    EXPECT_TRUE(mode.apply(QStringLiteral("ENGLISH")));
    EXPECT_EQ(mode.conversion(), InputMode::Latin);
}

}
