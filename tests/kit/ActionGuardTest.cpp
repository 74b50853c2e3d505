/*
 * Drives guardedAction with actions that throw each kind of failure. A replaced presenter records
 * the message box instead of showing it, and the tests check its text, icon, caption and detail. A
 * finished action must show nothing.
 */
#include "datastore/DbError.h"
#include "datastore/Query.h"
#include "kit/ActionGuard.h"
#include "kit/Messages.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

class ActionGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Records each box and answers Ok, so no dialog waits; TearDown puts back the default
        // presenter.
        Messages::setPresenter([this](const Messages::Shown& box, QMessageBox::StandardButtons) {
            shown << box;
            return QMessageBox::Ok;
        });
    }
    void TearDown() override { Messages::setPresenter({}); }

    TestData data;
    QList<Messages::Shown> shown;
};

struct GuardCase {
    const char* name;
    std::function<void(Session&)> action;
    const char* screenMessage;   // empty: the plain guard
    const char* text;            // what the box says
    bool engineDetail;           // the engine's own words sit in the details
};

// Whatever an action throws, the action ends with a Korean box and the
// program goes on; a save shows its own message, the engine's words only as
// the detail.
TEST_F(ActionGuardTest, EveryFailureEndsTheActionWithAKoreanMessage)
{
    // An insert with a NULL member number is refused by the engine, so the first case gets a real
    // engine error with NOT NULL in its words.
    const auto refusedInsert = [](Session& session) {
        Query(session, QStringLiteral("INSERT INTO T_회원 (회원번호) VALUES (NULL)")).exec();
    };
    // A UserError in a save shows its own words instead of the save message; standard exceptions
    // and an int get the fixed unexpected-error text, even inside a save.
    const GuardCase cases[] = {
        {"engine refusal in a save", refusedInsert, "저장 에러 입니다.", "저장 에러 입니다.", true},
        {"message for the user in a save", [](Session&) { throw UserError(QStringLiteral("납부일은 1~31 입니다.")); },
         "저장 에러 입니다.", "납부일은 1~31 입니다.", false},
        {"message for the user", [](Session&) { throw DbError(QStringLiteral("데이터베이스가 열려 있지 않습니다.")); }, "",
         "데이터베이스가 열려 있지 않습니다.", false},
        {"standard exception", [](Session&) { throw std::length_error("basic_string::_M_create"); }, "",
         "예기치 않은 오류로 작업을 멈췄습니다.", false},
        {"standard exception in a save", [](Session&) { throw std::bad_alloc(); }, "저장 에러 입니다.",
         "예기치 않은 오류로 작업을 멈췄습니다.", false},
        {"anything else", [](Session&) { throw 42; }, "", "예기치 않은 오류로 작업을 멈췄습니다.", false},
    };
    for (const GuardCase& c : cases) {
        shown.clear();
        const QString screenMessage = QString::fromUtf8(c.screenMessage);
        const auto action = [&] { c.action(data.session()); };
        // A screen message picks the save form of the guard; an empty one picks the plain form.
        const bool finished = screenMessage.isEmpty() ? guardedAction(nullptr, action)
                                                      : guardedAction(nullptr, screenMessage, action);
        // false means the action did not finish, for every kind of throw, a bare int included.
        EXPECT_FALSE(finished) << c.name;
        ASSERT_EQ(shown.size(), 1) << c.name;
        EXPECT_EQ(shown[0].text, QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(shown[0].icon, QMessageBox::Critical) << c.name;
        EXPECT_EQ(shown[0].caption, QStringLiteral("확인요망")) << c.name;
        if (c.engineDetail)
            EXPECT_TRUE(shown[0].detail.contains(QStringLiteral("NOT NULL"))) << c.name;
    }
    // The refused insert left no trainee behind.
    EXPECT_EQ(data.count(QStringLiteral("T_회원")), 0);
}

TEST_F(ActionGuardTest, AFinishedActionShowsNothing)
{
    int runs = 0;
    // Both forms return true and run the action exactly once.
    EXPECT_TRUE(guardedAction(nullptr, [&] { ++runs; }));
    EXPECT_TRUE(guardedAction(nullptr, QStringLiteral("저장 에러 입니다."), [&] { ++runs; }));
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(shown.isEmpty());
}

}
