#include "documents/SpacedName.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    const char* spaced;
};

// Two bytes make a group: a syllable alone, Latin letters in pairs, and a
// letter left over before a syllable stands alone rather than being split.
const Case kCases[] = {
    {"김민", "김 민"},
    {"홍길동", "홍 길 동"},
    {"남궁민수", "남 궁 민 수"},
    {"홍 길동", "홍 길 동"},
    {"John", "Jo hn"},
    {"Kim", "Ki m"},
    {"Kim민수", "Ki m 민 수"},
    {"김A", "김 A"},
    {"A김B", "A 김 B"},
    {"", ""},
};

TEST(SpacedName, OneBlankAfterEveryTwoBytesWithoutSplittingACharacter)
{
    for (const Case& c : kCases)
        EXPECT_EQ(SpacedName::spaced(QString::fromUtf8(c.name)), QString::fromUtf8(c.spaced)) << c.name;
}

}
