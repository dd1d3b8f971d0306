/*
 * Opens the settings screen on its option or help page in the headless application, taps tabs and
 * switches, and checks what follows in the stored settings, the recorded audio calls, the player
 * document and the test server's log. The sound and music switches are checked right after the
 * tap. The notice switches go through the server, so those tests let the answer settle before they
 * read the final state. The help page takes its texts from a scratch language file, which the
 * fixture writes before the asset root points to it and before a screen is opened.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DialogTestFixture.h"
#include "engine/FileUtils.h"
#include "engine/MenuItemToggle.h"
#include "engine/Random.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/SettingsStore.h"
#include "scenes/SettingLayer.h"
#include "ui/CommonTab2.h"

namespace {

using dialogs::DialogTest;
using Op = engine::RecordingAudioEngine::Op;

// clicks() compares recorded effects with this exact path, so other effects played by a tap do not
// change its count.
constexpr const char* kClick = "sound/effect/click.mp3";

// Screen tree of page 38 / 39:
//   SettingLayer
//     CommonTab2 (Option | Help)
//     option page: five rows (box > label, menu > toggle)   or   help page: 25 boxes
class SettingLayerTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The process id keeps test programs that run at the same time apart. Tests within one
        // process share the name, so TearDown has to remove the directory.
        m_assetRoot = std::filesystem::temp_directory_path() /
                      ("setting-layer-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_assetRoot / "lang" / "help");
        writeHelp("Title");
        // The root is switched once the help file is in place, so a screen opened by the test
        // finds it.
        engine::FileUtils::instance().setAssetRoot(m_assetRoot.string());
    }
    void TearDown() override {
        // The base goes down first, so that nothing it still closes looks for a file already
        // removed.
        DialogTest::TearDown();
        std::filesystem::remove_all(m_assetRoot);
    }

    // The help file of language 0, every title and text prefixed.
    void writeHelp(const std::string& prefix) {
        // Opening the file for output empties it, so a second call with another prefix replaces
        // the whole page. The stream closes when the function returns, which puts the text on disk
        // before the next tap.
        std::ofstream file(m_assetRoot / "lang" / "help" / "0.plist");
        file << R"(<?xml version="1.0" encoding="UTF-8"?>)"
             << R"(<plist version="1.0"><dict>)";
        // Keys count from 1. With the prefix "Title", entry 3 gets title3 = "Title 3" and
        // contents3 = "Text of Title 3".
        for (int i = 1; i <= SettingLayer::kHelpEntryCount; ++i) {
            file << "<key>title" << i << "</key><string>" << prefix << " " << i << "</string>"
                 << "<key>contents" << i << "</key><string>Text of " << prefix << " " << i
                 << "</string>";
        }
        file << "</dict></plist>";
    }

    // Returns null, with a failure noted, when the view or the screen is not there. ASSERT macros
    // need a void function, so each caller must stop on null by itself.
    SettingLayer* openSettings(int page, const std::string& changes = "{}") {
        MainView* view = openWithPlayer(changes, page);
        EXPECT_NE(view, nullptr);
        auto* screen = view ? dynamic_cast<SettingLayer*>(view->getCurrentScreen()) : nullptr;
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // Scrolls the switch into view when it lies below the visible part, then taps it.
    void tapSwitch(SettingLayer* screen, int tag) {
        engine::MenuItemToggle* toggle = screen->getToggle(tag);
        // A failed ASSERT leaves this helper but not the calling test, which goes on with the
        // switch untouched.
        ASSERT_NE(toggle, nullptr) << "switch " << tag;
        if (!app->isShown(toggle)) {
            // The finger moves 400 units along y with x unchanged, which scrolls the lower rows
            // into view. The second that follows lets the page come to rest before the toggle is
            // tapped.
            app->drag(engine::Vec2(320.0f, 300.0f), engine::Vec2(320.0f, 700.0f));
            app->step(1.0);
        }
        ASSERT_TRUE(app->tap(toggle)) << "switch " << tag;
    }

    static size_t stateOf(SettingLayer* screen, int tag) {
        engine::MenuItemToggle* toggle = screen->getToggle(tag);
        // Index 1 is on and 0 is off. 99 is neither, so a missing toggle fails the caller's
        // comparison instead of being dereferenced.
        return toggle ? toggle->getSelectedIndex() : 99;
    }

    size_t clicks() const {
        size_t count = 0;
        // The comparison adds 1 for a click and 0 for another effect.
        for (const auto& call : audio().callsOf(Op::PlayEffect)) count += call.path == kClick;
        return count;
    }

    std::filesystem::path m_assetRoot;
};

TEST_F(SettingLayerTest, HelpPageOpensSelectedAndIsReadOnlyOnce) {
    SettingLayer* screen = openSettings(kPageIndexHelp);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(app->isShown(shown("Title 1")));
    EXPECT_EQ(shown("Help")->getColor(), engine::Color3B::WHITE);  // the selected tab's title
    EXPECT_NE(shown("Option")->getColor(), engine::Color3B::WHITE);
    // findByText also counts labels outside the visible part, so this shows that the last entry is
    // built even though it lies below the window.
    EXPECT_EQ(app->findByText("Text of Title 25").size(), 1u);  // further down the page
    EXPECT_EQ(app->findShownText("Effectsound"), nullptr);
    // The selected tab takes no touches: a tap on Help changes nothing.
    engine::LayerColor* help = screen->getHelpLayer();
    app->tapText("Help");
    EXPECT_EQ(screen->getHelpLayer(), help);
    EXPECT_EQ(help->getParent(), screen);

    app->tapText("Option");
    EXPECT_NE(app->findShownText("Effectsound"), nullptr);
    EXPECT_EQ(app->findShownText("Title 1"), nullptr);
    // The page has left the screen but is not destroyed: the same pointer is compared and used
    // again below, so the screen has to hold it while it has no parent.
    EXPECT_EQ(help->getParent(), nullptr);

    // A help file changed on disk is not read again: the page built first comes back.
    writeHelp("Changed");
    app->tapText("Help");
    EXPECT_EQ(screen->getHelpLayer(), help);
    EXPECT_NE(app->findShownText("Title 1"), nullptr);
    EXPECT_EQ(app->findShownText("Changed 1"), nullptr);
    EXPECT_EQ(app->findShownText("Effectsound"), nullptr);
    // Whatever tab shows, the screen is its tab bar plus one page.
    EXPECT_FLOAT_EQ(screen->getContentSize().height,
                    CommonTab2::kHeight + help->getContentSize().height);
}

// Checks the switch after its page has been taken off and put back, where a page rebuilt with a
// default state would show on again.
TEST_F(SettingLayerTest, SwitchKeepsItsStateAcrossTabs) {
    SettingLayer* screen = openSettings(kPageIndexOption);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(stateOf(screen, SettingLayer::kTagSound), 1u);
    tapSwitch(screen, SettingLayer::kTagSound);
    EXPECT_EQ(stateOf(screen, SettingLayer::kTagSound), 0u);
    EXPECT_FALSE(GameData::getIsSound());

    // Taken after the tap, so the comparison below covers the changed toggle.
    engine::MenuItemToggle* toggle = screen->getToggle(SettingLayer::kTagSound);
    app->tapText("Help");
    app->tapText("Option");
    EXPECT_EQ(screen->getToggle(SettingLayer::kTagSound), toggle);
    EXPECT_EQ(stateOf(screen, SettingLayer::kTagSound), 0u);
    EXPECT_TRUE(app->isShown(toggle));
}

TEST_F(SettingLayerTest, SoundSwitchClicksOnlyWhenTurnedOn) {
    SettingLayer* screen = openSettings(kPageIndexOption);
    ASSERT_NE(screen, nullptr);
    // Opening the screen may have made sounds of its own, so only the difference from here counts.
    const size_t before = clicks();
    tapSwitch(screen, SettingLayer::kTagSound);  // off: silent
    EXPECT_EQ(clicks(), before);
    tapSwitch(screen, SettingLayer::kTagSound);  // on: one click
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_TRUE(GameData::getIsSound());
}

TEST_F(SettingLayerTest, MusicSwitchStopsAndStartsOneOfTheTwoTracks) {
    SettingLayer* screen = openSettings(kPageIndexOption);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(stateOf(screen, SettingLayer::kTagMusic), 1u);  // unset counts as on

    tapSwitch(screen, SettingLayer::kTagMusic);
    EXPECT_FALSE(GameData::getIsBGM());
    // Kept as the base for the count at the end, after this first switch-off.
    const auto stops = audio().callsOf(Op::StopMusic);
    ASSERT_FALSE(stops.empty());

    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        engine::Random::instance().seed(seed);
        // Draws once to learn the coming number, then seeds again so the switch draws the same
        // one. This holds as long as the switch's choice is the first draw after the tap.
        const uint32_t draw = engine::Random::instance().next();
        engine::Random::instance().seed(seed);
        const size_t played = audio().callsOf(Op::PlayMusic).size();
        tapSwitch(screen, SettingLayer::kTagMusic);  // on
        const auto plays = audio().callsOf(Op::PlayMusic);
        ASSERT_EQ(plays.size(), played + 1);
        // The lowest bit picks the track: a draw of 6 gives bg_1, a draw of 7 gives bg_2.
        EXPECT_EQ(plays.back().path, (draw & 1u) ? "sound/bg/bg_2.mp3" : "sound/bg/bg_1.mp3");
        EXPECT_TRUE(plays.back().loop);
        // Each round has to end with the music off, or the next tap would stop it instead of
        // starting it.
        tapSwitch(screen, SettingLayer::kTagMusic);  // off again
    }
    // Four seeds make four rounds with one stop each, on top of those counted before the loop.
    EXPECT_EQ(audio().callsOf(Op::StopMusic).size(), stops.size() + 4);
}

TEST_F(SettingLayerTest, NoticeSwitchSendsOneSettingBehindTheOverlay) {
    struct NoticeCase {
        int tag;
        const char* member;
    };
    const NoticeCase cases[] = {
        {SettingLayer::kTagBattlePush, "is_battle_push"},
        {SettingLayer::kTagMessagePush, "is_noti_news"},
        {SettingLayer::kTagEnergyFull, "is_noti_full"},
    };
    SettingLayer* screen = openSettings(kPageIndexOption);
    ASSERT_NE(screen, nullptr);
    MainView* view = MainView::runningMainView();
    for (const NoticeCase& notice : cases) {
        SCOPED_TRACE(notice.member);
        // The switches start on, so the first tap sends 0 and the second sends 1 and restores the
        // start state.
        for (int expected : {0, 1}) {
            // Emptied before each tap, so that exactly one request can be expected after it.
            server->clearLog();
            tapSwitch(screen, notice.tag);
            EXPECT_NE(view->getLoadingLayer(), nullptr);  // until the answer
            // The local flag changes with the tap, before the answer has been settled.
            EXPECT_EQ(mainscene::userInt(notice.member), expected);
            ASSERT_TRUE(settle());
            EXPECT_EQ(view->getLoadingLayer(), nullptr);

            const auto sent = requestsTo("user/setting");
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].field("type"), std::to_string(notice.tag));
            EXPECT_EQ(sent[0].field("value"), std::to_string(expected));
            // The server's stored value is compared too, so a request that was sent but not
            // applied would fail here.
            EXPECT_EQ(serverInfo(notice.member), expected);
            EXPECT_EQ(stateOf(screen, notice.tag), static_cast<size_t>(expected));
        }
    }
}

TEST_F(SettingLayerTest, MissingNoticeFlagShowsOnAndIsSentAnyway) {
    loadPlayer();
    // The member is removed between loading the player and opening the view, so the option page is
    // built without it.
    GameData::getInstance()->m_userDoc["g_user_info"].RemoveMember("is_noti_full");
    MainView* view = openMainView(kPageIndexOption);
    auto* screen = dynamic_cast<SettingLayer*>(view->getCurrentScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(stateOf(screen, SettingLayer::kTagEnergyFull), 1u);
    server->clearLog();
    tapSwitch(screen, SettingLayer::kTagEnergyFull);
    ASSERT_TRUE(settle());
    const auto sent = requestsTo("user/setting");
    ASSERT_EQ(sent.size(), 1u);
    // The switch showed on without a flag, so the tap turns it off and sends 0.
    EXPECT_EQ(sent[0].field("value"), "0");
}

TEST_F(SettingLayerTest, FailedOrRefusedSettingPutsTheSwitchAndTheFlagBack) {
    struct FailureCase {
        const char* name;
        gameserver::RouteOverride answer;
        const char* shownText;
    };
    // One answer arrives and says no, the other never arrives. Both must end in the same state and
    // differ in the text shown.
    const FailureCase cases[] = {
        {"refused",
         gameserver::RouteOverride::cannedText(
             R"({"result_code":-3,"result_msg":"Settings are closed"})"),
         "Settings are closed"},
        {"no answer", gameserver::RouteOverride::dropConnection(), "Network Error"},
    };
    for (const FailureCase& failure : cases) {
        SCOPED_TRACE(failure.name);
        SettingLayer* screen = openSettings(kPageIndexOption);
        ASSERT_NE(screen, nullptr);
        MainView* view = MainView::runningMainView();
        server->setOverride("user/setting", failure.answer);

        tapSwitch(screen, SettingLayer::kTagMessagePush);
        ASSERT_TRUE(settle());
        app->stepFrames(1);
        EXPECT_EQ(view->getLoadingLayer(), nullptr);
        // 1 is the state before the tap. The switch, the local flag and the server's value must
        // agree on it again.
        EXPECT_EQ(stateOf(screen, SettingLayer::kTagMessagePush), 1u);
        EXPECT_EQ(mainscene::userInt("is_noti_news"), 1);
        EXPECT_EQ(serverInfo("is_noti_news"), 1);
        EXPECT_NE(app->findShownText(failure.shownText), nullptr);
        // The next case opens its screen with the server answering by its own rules.
        server->clearOverrides();
    }
}

// The page changes while user/setting is on its way (the main scene moves on by itself: the
// overlay keeps the player's taps away). The refusal that then comes finds the screen gone: the
// overlay goes with it, and nothing is drawn on the old screen, even while something still holds
// it.
TEST_F(SettingLayerTest, AnAnswerAfterThePageChangedDrawsNothingOnTheOldScreen) {
    // This reference keeps the screen alive once the page change has removed it, so its switch can
    // still be read at the end.
    const engine::RefPtr<SettingLayer> screen(openSettings(kPageIndexOption));
    ASSERT_TRUE(screen);
    MainView* view = MainView::runningMainView();
    // The refusal is held back until release() is called, which lets the test place the page
    // change before it.
    server->setOverride("user/setting",
                        gameserver::RouteOverride::held(gameserver::RouteOverride::cannedText(
                            R"({"result_code":-3,"result_msg":"Settings are closed"})")));
    server->clearLog();
    tapSwitch(screen.get(), SettingLayer::kTagMessagePush);
    // The request has to be at the server before the page moves, or the test would not cover an
    // answer still on its way.
    ASSERT_TRUE(server->waitForRequests(1, std::chrono::seconds(5)));
    EXPECT_NE(view->getLoadingLayer(), nullptr);

    view->movePage(kPageIndexBank, false, -1, -1);
    EXPECT_EQ(screen->getParent(), nullptr);
    server->release("user/setting");
    ASSERT_TRUE(settle());
    app->stepFrames(1);

    EXPECT_EQ(view->getLoadingLayer(), nullptr);
    // With the screen still in place a refusal puts the switch back to 1. Here it stays at the
    // tapped 0, which shows that the answer did not touch the old screen.
    EXPECT_EQ(stateOf(screen.get(), SettingLayer::kTagMessagePush), 0u) << "as tapped";
    EXPECT_EQ(app->findShownText("Settings are closed"), nullptr);
    EXPECT_EQ(screenCaption(view), "BankLayer(26)");
}

}  // namespace
