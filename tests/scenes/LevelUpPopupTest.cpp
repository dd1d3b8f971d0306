// The achievement popup, the level-up popup and its review prompt.

#include <gtest/gtest.h>

#include <string>

#include "DialogTestFixture.h"
#include "engine/Application.h"
#include "engine/Sprite.h"
#include "popups/AchieveInfoPopup.h"
#include "popups/ConfirmPopup.h"
#include "popups/LevelUpPopup.h"
#include "popups/SkillPointPopup.h"

namespace {

using dialogs::DialogTest;
using engine::RecordingAudioEngine;

// A web link, so that accepting the review may open it. SetUp places it in the store, and one test
// swaps it for a link of another kind.
constexpr const char* kStoreLink = "https://store.example/game";

// Observes the level-up flow through recorders: the host bridge for the clipboard, the audio
// engine for the sound and the application for opened links. These outlast a single pass of a
// loop, so the tests clear them, or set the review flag again, before they count anything.
class LevelUpPopupTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        useScratchSettings();
        useRecordingHost();
        GameData::getInstance()->m_serverCheckLink = kStoreLink;
    }

    // Counts only popups still on the canvas, so an empty result means that the popup has closed.
    template <class T>
    std::vector<T*> shownPopups(MainView* view) const {
        return engine::headless::NodeFinder::byType<T>(view->getCanvas());
    }

    // Returns the copies recorded since the host's calls were last cleared.
    std::vector<engine::RecordingHostBridge::Call> clipboard() const {
        return host->callsOf(engine::HostBridge::Method::CopyToClipboard);
    }
};

TEST_F(LevelUpPopupTest, AchievementStepShowsItsStarsAndRewardsAndClosesBeforeItContinues) {
    useLanguageTable({{"achieve_7_desc", "Raid %d times"}});
    MainView* view = openWithPlayer();
    rapidjson::Document record;
    // The record carries rewards for step 2 alone, because this popup describes the step just
    // reached, not the next one as the info card does: level 2 takes the goal 25 from level_2.
    record.Parse(R"({"achieve_id":7,"achieve_name":"Raider","level":2,"level_1":5,"level_2":25,)"
                 R"("level_3":100,"reward_skill_2":2,"reward_cash_2":20})");
    bool continued = false;
    // Starts at a value that cannot pass for the expected 0, so a continuation that never ran is
    // not mistaken for one that found no popup.
    size_t popupsWhenContinued = 99;
    engine::LayerColor* popup = view->showAchieveInfo(record, [&] {
        continued = true;
        popupsWhenContinued = shownPopups<AchieveInfoPopup>(view).size();
    });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), MainView::kOverlayZOrder);
    app->step(1.0);
    EXPECT_NE(app->findShownText("Raider"), nullptr);
    EXPECT_NE(app->findShownText("Raid 25 times"), nullptr);
    EXPECT_NE(app->findShownText("2 SkillPoint"), nullptr);
    EXPECT_NE(app->findShownText("20"), nullptr);
    int lit = 0;
    for (auto* sprite : engine::headless::NodeFinder::byType<engine::Sprite>(popup)) {
        if (sprite->getFile() == AchieveInfoPopup::kStarOnImage) ++lit;
    }
    EXPECT_EQ(lit, 2);

    app->tapText("CLOSE");
    EXPECT_TRUE(continued);
    // The popup has already left the canvas when the continuation runs. This is the reverse of
    // showConfirm, whose action runs while its question is still shown.
    EXPECT_EQ(popupsWhenContinued, 0u);

    // Without a continuation the popup only closes.
    view->showAchieveInfo(record, {});
    app->step(1.0);
    app->tapText("CLOSE");
    EXPECT_TRUE(shownPopups<AchieveInfoPopup>(view).empty());
}

TEST_F(LevelUpPopupTest, TheReviewIsAskedAtEveryTenthLevelUntilAccepted) {
    struct Case {
        int level;
        bool written;
        bool asked;
    };
    // Asked when the level divides by ten, which includes 0, and the review has not been accepted
    // yet. Level 11 fails the first condition, the second level 20 the other.
    for (const Case c : {Case{10, false, true}, Case{20, false, true}, Case{0, false, true},
                         Case{11, false, false}, Case{20, true, false}}) {
        SCOPED_TRACE(c.level);
        GameData::setReviewWritten(c.written);
        host->clearCalls();
        MainView* view = openWithPlayer(R"({"level":)" + std::to_string(c.level) + "}");
        // Cleared after the scene has opened, so that only the sound of the level-up itself is
        // counted.
        audio().clearCalls();
        LevelUpPopup* popup = dynamic_cast<LevelUpPopup*>(view->showLevelUp());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getLocalZOrder(), MainView::kPopupZOrder);
        EXPECT_EQ(popup->getFillColor().a, 0);
        EXPECT_EQ(audio().callsOf(RecordingAudioEngine::Op::PlayEffect).size(), 1u);
        app->step(1.0);
        EXPECT_NE(app->findShownText("SkillPoint +3"), nullptr);
        EXPECT_NE(app->findShownText("+10"), nullptr);

        const auto prompts = shownPopups<ConfirmPopup>(view);
        ASSERT_EQ(prompts.size(), c.asked ? 1u : 0u);
        // The player's code is copied when the question appears, before any answer, and not at all
        // when nothing is asked.
        ASSERT_EQ(clipboard().size(), c.asked ? 1u : 0u);
        if (!c.asked) continue;
        EXPECT_EQ(clipboard()[0].arguments.at(0), "AllianceCode");
        EXPECT_EQ(clipboard()[0].arguments.at(1),
                  GameData::getString_json(testsupport::userInfo(), "user_code"));
        // Over the level-up popup: added later at the same depth.
        EXPECT_EQ(prompts[0]->getLocalZOrder(), MainView::kPopupZOrder);
        // At equal depth the later arrival is drawn on top, so the question has to arrive after
        // the popup it covers.
        EXPECT_GT(prompts[0]->getOrderOfArrival(), popup->getOrderOfArrival());
        app->tapText("Cancel");
        // Cancel does not count as an answer: the flag stays unset, and a later tenth level asks
        // again.
        EXPECT_FALSE(GameData::getReviewWritten());
        EXPECT_TRUE(engine::Application::instance().openedUrls().empty());
    }
}

TEST_F(LevelUpPopupTest, AcceptingTheReviewOpensTheStoreLinkOnlyWhenItIsAWebLink) {
    for (const std::string& link : {std::string(kStoreLink), std::string("file:///etc/passwd")}) {
        SCOPED_TRACE(link);
        // The application keeps its list from one pass to the next, so the first pass's link would
        // otherwise show up in the second.
        engine::Application::instance().clearOpenedUrls();
        GameData::setReviewWritten(false);
        GameData::getInstance()->m_serverCheckLink = link;
        MainView* view = openWithPlayer(R"({"level":10})");
        view->showLevelUp();
        app->step(1.0);
        app->tapText("OK");
        // Accepting sets the flag even when the link is not a web link and nothing is opened.
        EXPECT_TRUE(GameData::getReviewWritten());
        EXPECT_TRUE(shownPopups<ConfirmPopup>(view).empty());
        const auto& opened = engine::Application::instance().openedUrls();
        EXPECT_EQ(opened,
                  link == kStoreLink ? std::vector<std::string>{link} : std::vector<std::string>{});
        // No later level-up asks again.
        view->showLevelUp();
        EXPECT_TRUE(shownPopups<ConfirmPopup>(view).empty());
    }
}

TEST_F(LevelUpPopupTest, CloseOpensTheBattleListAtLevelThreeAndUpgradeTheSkillPoints) {
    // Neither level divides by ten, so no review question lies over the popup's buttons. Level 3
    // leads to the battle list, while level 4 leaves the player on the bank page where the scene
    // was opened.
    for (const int level : {3, 4}) {
        SCOPED_TRACE(level);
        MainView* view = openWithPlayer(R"({"level":)" + std::to_string(level) + "}");
        view->showLevelUp();
        app->step(1.0);
        app->tapText("CLOSE");
        settle();
        EXPECT_TRUE(shownPopups<LevelUpPopup>(view).empty());
        EXPECT_EQ(mainscene::MainSceneTest::screenCaption(view),
                  level == 3 ? "BattleLayer(3)" : "BankLayer(26)");
    }

    MainView* view = openWithPlayer();
    view->showLevelUp();
    app->step(1.0);
    // The upgrade button closes the level-up popup as CLOSE does, but opens the skill points in
    // its place.
    app->tapText("UPGRADE");
    EXPECT_TRUE(shownPopups<LevelUpPopup>(view).empty());
    EXPECT_NE(view->getSkillPointPopup(), nullptr);
}

}  // namespace
