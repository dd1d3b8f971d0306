/*
 * Checks what passes between the game and the host platform through VtLibHandler, with a
 * RecordingHostBridge installed as the process-wide HostBridge. Answers set on the bridge must
 * come back from the getters, and actions are judged by the arguments the bridge recorded. The
 * language number follows Application instead, and the alarm's title comes from the language
 * table, so those tests change that shared state too.
 */
#include "core/VtLibHandler.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/VtLangHandler.h"
#include "engine/Application.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/RecordingHostBridge.h"

namespace {

using engine::Application;
using engine::HostBridge;
using engine::Language;
using engine::RecordingHostBridge;
using Method = HostBridge::Method;

class VtLibHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto bridge = std::make_unique<RecordingHostBridge>();
        // The plain pointer is taken before the move, because setInstance takes over the bridge
        // while the tests still have to set answers and read calls.
        host = bridge.get();
        HostBridge::setInstance(std::move(bridge));
    }
    void TearDown() override {
        HostBridge::setInstance(nullptr);
        Application::instance().setLanguage(Language::English);
    }

    // Not owned here: it is for use between SetUp and the moment TearDown replaces the instance.
    RecordingHostBridge* host = nullptr;
};

// The same two numbers name the language files and fill the device_lang field of a request in the
// neighbouring tests.
TEST_F(VtLibHandlerTest, LanguageNumberIsSevenOnlyForKorean) {
    const struct {
        Language language;
        int32_t number;
    } cases[] = {
        {Language::Korean, 7},  {Language::English, 0}, {Language::Japanese, 0},
        {Language::Chinese, 0}, {Language::Arabic, 0},
    };
    for (const auto& c : cases) {
        Application::instance().setLanguage(c.language);
        EXPECT_EQ(VtLibHandler::getDeviceLanguage(), c.number);
    }
}

TEST_F(VtLibHandlerTest, HostAnswersArePassedOnButNeverLogged) {
    host->setAnswer(Method::GetDeviceID, "device-1234");
    host->setAnswer(Method::GetDeviceParam, "param-5678");
    host->setAnswer(Method::GetRemoteNotificationToken, "token-9abc");
    engine::Log::Capture log;
    EXPECT_EQ(VtLibHandler::getDeviceID(), "device-1234");
    EXPECT_EQ(VtLibHandler::getDeviceParam(), "param-5678");
    EXPECT_EQ(VtLibHandler::getRemoteNotificationToken(), "token-9abc");
    // The count proves that the calls do log something, so the search for the secrets below cannot
    // pass just because the log is empty.
    EXPECT_EQ(log.lines().size(), 3u);
    for (const char* secret : {"device-1234", "param-5678", "token-9abc"}) {
        EXPECT_FALSE(log.contains(secret)) << secret;
    }
}

TEST_F(VtLibHandlerTest, AHostWithoutTheMethodGivesTheEmptyTextOrDoesNothing) {
    for (Method method :
         {Method::GetDeviceID, Method::GetDeviceParam, Method::GetRemoteNotificationToken,
          Method::ScheduleNotification, Method::CopyToClipboard}) {
        host->removeMethod(method);
    }
    engine::Log::Capture log;
    EXPECT_EQ(VtLibHandler::getDeviceID(), "");
    EXPECT_EQ(VtLibHandler::getDeviceParam(), "");
    EXPECT_EQ(VtLibHandler::getRemoteNotificationToken(), "");
    VtLibHandler::setLocalAlarm("Energy is full", 60, 1);
    VtLibHandler::copyToClipboard("code", "ABC123");
    // An absent method is noticed before any call is made: the getters fall back to the empty
    // text, the two actions do nothing, and the log line is the only trace.
    EXPECT_TRUE(host->calls().empty());
    EXPECT_TRUE(log.contains("Function doesn't exist"));
}

TEST_F(VtLibHandlerTest, LocalAlarmIsTitledWithTheAppTitleAndClipboardGetsLabelAndText) {
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string savedRoot = files.assetRoot();
    // The expected title, War Game, is read from the sample table. The unload below makes the next
    // lookup use this root instead of a table that is already in memory.
    files.setAssetRoot(std::string(GAME_TEST_FIXTURES) + "/lang/sample");
    VtLangHandler::unload();

    engine::Log::Capture log;
    VtLibHandler::setLocalAlarm("Energy is full", 5400, 1);
    VtLibHandler::copyToClipboard("code", "ABC123");
    EXPECT_TRUE(log.contains("Call scheduleNotification"));

    ASSERT_EQ(host->callsOf(Method::ScheduleNotification).size(), 1u);
    // The bridge gets the arguments in another order than setLocalAlarm takes them: the last
    // number, then the 5400, then the title, then the message, with both numbers as decimal text.
    EXPECT_EQ(host->callsOf(Method::ScheduleNotification)[0].arguments,
              (std::vector<std::string>{"1", "5400", "War Game", "Energy is full"}));
    ASSERT_EQ(host->callsOf(Method::CopyToClipboard).size(), 1u);
    EXPECT_EQ(host->callsOf(Method::CopyToClipboard)[0].arguments,
              (std::vector<std::string>{"code", "ABC123"}));

    files.setAssetRoot(savedRoot);
    VtLangHandler::unload();
}

}  // namespace
