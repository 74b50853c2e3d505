#include "kit/CurrentMember.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Screens that follow the current member reload on `changed`; a repeated
// choice of the same member (a second double-click) must not reload them.
TEST(CurrentMember, AnnouncesEachDifferentMemberOnce)
{
    CurrentMember current;
    QStringList announced;
    QObject::connect(&current, &CurrentMember::changed, [&](const QString& number) { announced << number; });

    const char* chosen[] = {"200903001", "200903001", " 200903001 ", "200812015", "", ""};
    for (const char* number : chosen)
        current.set(QString::fromUtf8(number));
    EXPECT_EQ(announced, (QStringList{"200903001", "200812015", ""}));
    EXPECT_TRUE(current.number().isEmpty());

    current.set(QStringLiteral("200903001"));
    current.clear();
    EXPECT_EQ(announced.size(), 5);
    EXPECT_TRUE(current.number().isEmpty());
}

}
