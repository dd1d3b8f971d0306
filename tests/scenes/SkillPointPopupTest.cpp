// The skill-point popup against the server's rules for user/update_skill_point.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

#include "DialogTestFixture.h"
#include "core/VtLangHandler.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/Scale9Sprite.h"
#include "popups/SkillPointPopup.h"
#include "scenes/TopUserInfoLayer.h"

namespace {

using dialogs::DialogTest;

// The ten buttons, top row first: the one-step and the ten-step button of each skill, with the
// flag each sends and the member it raises.
struct SkillButton {
    // The request field that is "1" for this skill, while the other four flags are "0".
    const char* flag;
    const char* member;
    // Steps, not points. A stamina step costs two points and a step of the other skills one, so
    // ten steps cost 20 or 10.
    int count;
};
// The order is part of the tests: buttons() returns the popup's items by position and index i is
// matched with entry i. Moving a row in the popup means moving it here.
const std::vector<SkillButton> kButtons = {
    {"add_attack", "atk", 1},          {"add_attack", "atk", 10},
    {"add_defense", "def", 1},         {"add_defense", "def", 10},
    {"add_health", "max_health", 1},   {"add_health", "max_health", 10},
    {"add_energy", "max_energy", 1},   {"add_energy", "max_energy", 10},
    {"add_stamina", "max_stamina", 1}, {"add_stamina", "max_stamina", 10},
};
// The full set of flags that a request is checked for. Its order does not matter, as fields are
// looked up by name.
const char* const kFlags[] = {"add_attack", "add_defense", "add_energy", "add_health",
                              "add_stamina"};

// Popup tree: layer (z 6) > box > title bar, points line, menu > ten image items (with their
// cost labels), five row nodes (icon, texts, value), close button.
class SkillPointPopupTest : public DialogTest {
protected:
    // The text in more is placed before the closing brace as it stands, so it must begin with a
    // comma: points 0 and ,"level":3 give {"skill_point":0,"level":3}.
    MainView* openPopup(int points, const std::string& more = "") {
        MainView* view = openWithPlayer(R"({"skill_point":)" + std::to_string(points) + more + "}");
        view->showSkillPoint();
        app->step(1.0);  // popped in
        return view;
    }

    // The popup's skill buttons (tags 1 and 10) in the order of kButtons.
    std::vector<engine::MenuItemImage*> buttons(MainView* view) const {
        // The pointers serve until the next answer, which rebuilds the popup. Tests therefore call
        // this again after each settled request.
        std::vector<engine::MenuItemImage*> skillButtons;
        for (auto* item : engine::headless::NodeFinder::byType<engine::MenuItemImage>(
                 view->getSkillPointPopup())) {
            // The tag is the button's step count. Image items with another tag are left out, so
            // that positions match kButtons.
            if (item->getTag() == 1 || item->getTag() == 10) skillButtons.push_back(item);
        }
        return skillButtons;
    }
};

TEST_F(SkillPointPopupTest, ButtonsEnabledByThePointsHeld) {
    struct PointsCase {
        int points;
        std::vector<bool> enabled;  // in the order of kButtons
    };
    // The rows sit on the price limits. One point buys a step of the first four skills, two points
    // also buy stamina's step at index 8, ten buy the other ten-step buttons, and index 9 needs
    // 20.
    const PointsCase cases[] = {
        {0, {false, false, false, false, false, false, false, false, false, false}},
        {1, {true, false, true, false, true, false, true, false, false, false}},
        {2, {true, false, true, false, true, false, true, false, true, false}},
        {10, {true, true, true, true, true, true, true, true, true, false}},
        {20, {true, true, true, true, true, true, true, true, true, true}},
    };
    for (const PointsCase& c : cases) {
        SCOPED_TRACE(c.points);
        MainView* view = openPopup(c.points);
        EXPECT_NE(app->findShownText("SkillPoint: " + std::to_string(c.points)), nullptr);
        const auto items = buttons(view);
        // Stops here on a wrong count, since the loop and the tap below index up to 9.
        ASSERT_EQ(items.size(), kButtons.size());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->isEnabled(), c.enabled[i]) << "button " << i;
        }
        // A disabled button sends nothing when tapped.
        server->clearLog();
        // Index 9 is the dearest button, enabled in the 20-point row alone, so one request is
        // expected there and none in the other rows.
        app->tap(items[9]);
        settle();
        EXPECT_EQ(requestsTo("user/update_skill_point").size(), c.enabled[9] ? 1u : 0u);
    }
}

TEST_F(SkillPointPopupTest, EachButtonSendsItsCountAndExactlyOneFlag) {
    // 200 points cover all ten presses in one popup: four skills at 1 + 10 points make 44, stamina
    // at 2 + 20 makes 22, together 66.
    MainView* view = openPopup(200);
    for (size_t i = 0; i < kButtons.size(); ++i) {
        const SkillButton& button = kButtons[i];
        SCOPED_TRACE(std::string(button.flag) + " x" + std::to_string(button.count));
        const int before = mainscene::userInt(button.member);
        server->clearLog();
        // The buttons are looked up afresh in every round, because the answer to the previous
        // press replaced them.
        ASSERT_TRUE(app->tap(buttons(view)[i]));
        EXPECT_NE(view->getLoadingLayer(), nullptr);
        ASSERT_TRUE(settle());

        const auto sent = requestsTo("user/update_skill_point");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].field("count"), std::to_string(button.count));
        for (const char* flag : kFlags) {
            // Comparing as strings checks the text, not the pointers. For add_attack, its own
            // field must be "1" and the other four must be sent as "0".
            EXPECT_EQ(sent[0].field(flag), std::string(flag) == button.flag ? "1" : "0") << flag;
        }
        // Only a rise is asked for, because the gain per step differs: 3 for attack, 10 for
        // health, 1 for stamina.
        EXPECT_GT(mainscene::userInt(button.member), before);
        EXPECT_EQ(view->getLoadingLayer(), nullptr);
    }
}

TEST_F(SkillPointPopupTest, AnswerRedrawsThePopupAndTheTopBarBadge) {
    // Eleven points pay for the ten-step button and leave one, so the same popup can then be taken
    // down to zero.
    MainView* view = openPopup(11);
    const int attack = mainscene::userInt("atk");
    app->tap(buttons(view)[1]);  // attack, ten steps: 10 points for +30
    ASSERT_TRUE(settle());
    EXPECT_EQ(mainscene::userInt("skill_point"), 1);
    EXPECT_EQ(mainscene::userInt("atk"), attack + 30);
    EXPECT_NE(app->findShownText("SkillPoint: 1"), nullptr);
    EXPECT_NE(app->findShownText(std::to_string(attack + 30)), nullptr);
    TopUserInfoLayer* bar = view->getTopUserInfoLayer();
    EXPECT_EQ(bar->getSkillPointLabel()->getString(), "1");
    EXPECT_TRUE(app->isShown(bar->getSkillPointBox()));
    // Only the one-step buttons but stamina's stay enabled.
    const auto items = buttons(view);
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_FALSE(items[1]->isEnabled());
    // Stamina's single step costs two points, and one is left.
    EXPECT_FALSE(items[8]->isEnabled());

    app->tap(items[0]);  // the last point
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    EXPECT_NE(app->findShownText("SkillPoint: 0"), nullptr);
    // The badge is hidden at zero points instead of showing "0".
    EXPECT_FALSE(app->isShown(bar->getSkillPointBox()));
}

TEST_F(SkillPointPopupTest, RefusedUpgradeKeepsTheFiguresAndSaysWhy) {
    MainView* view = openPopup(5);
    // The canned answer replaces the server's own handling, so five points, which would be enough,
    // are refused all the same.
    server->setOverride("user/update_skill_point",
                        gameserver::RouteOverride::cannedText(
                            R"({"result_code":-2,"result_msg":"Not enough skill points"})"));
    app->tap(buttons(view)[0]);
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
    EXPECT_NE(app->findShownText("SkillPoint: 5"), nullptr);
    EXPECT_TRUE(buttons(view)[0]->isEnabled());  // rebuilt: the pressed button is back
    EXPECT_NE(app->findShownText("failed_title"), nullptr);
    EXPECT_NE(app->findShownText("Not enough skill points"), nullptr);
}

TEST_F(SkillPointPopupTest, FailedTransferRebuildsThePopupQuietly) {
    MainView* view = openPopup(5);
    server->setOverride("user/update_skill_point", gameserver::RouteOverride::dropConnection());
    app->tap(buttons(view)[0]);
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    EXPECT_NE(app->findShownText("Network Error"), nullptr);
    // A lost connection shows the general network alert and not the popup's own failure title,
    // which belongs to a refusal with a message.
    EXPECT_EQ(app->findShownText("failed_title"), nullptr);
    // The popup is rebuilt in this case too, so the player can press again.
    EXPECT_TRUE(buttons(view)[0]->isEnabled());
}

TEST_F(SkillPointPopupTest, CloseOpensTheBattlePageOnlyAtLevelThree) {
    // Levels 2 and 4 stand on both sides of 3 and show that the rule is equality, not a minimum
    // level.
    for (int level : {2, 3, 4}) {
        SCOPED_TRACE(level);
        MainView* view = openPopup(0, R"(,"level":)" + std::to_string(level));
        server->clearLog();
        app->tapText("CLOSE");
        // Waits for what the battle page may ask before the caption is read. At the other levels
        // the page under the popup stays.
        settle();
        EXPECT_EQ(view->getSkillPointPopup(), nullptr);
        EXPECT_EQ(mainscene::MainSceneTest::screenCaption(view),
                  level == 3 ? "BattleLayer(3)" : "BankLayer(26)");
    }
}

TEST_F(SkillPointPopupTest, PerPointTextsTakeOnlyTheirTwoNumbers) {
    // The per-point texts are formats from the language file, filled by the text filler: the two
    // numbers go in, and from a placeholder they do not fit the text stays as written.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("skill-point-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "lang");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // asset root changes.
    std::ofstream(root / "lang" / "0.plist")
        << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
        << R"(<key>value_per_skillpoint</key><string>%d point: +%d %s 100%%</string>)"
        << R"(<key>values_per_skillpoint</key><string>%d points: +%d %n%d</string>)"
        << "</dict></plist>";
    engine::FileUtils::instance().setAssetRoot(root.string());
    // Drops the texts already loaded, so that the next look-up reads the file under the new root.
    VtLangHandler::unload();

    openPopup(0);
    // The numbers 1 and 3 fill both %d. At %s the filling stops and the rest stays as written, so
    // even the doubled percent sign is kept.
    EXPECT_EQ(app->findByText("1 point: +3 %s 100%%").size(), 2u);   // attack and defense
    EXPECT_EQ(app->findByText("1 point: +10 %s 100%%").size(), 2u);  // health and energy
    // The numbers 2 and 1 are used up before %n. The filler stops there, and the %d behind it
    // stays in the text.
    EXPECT_EQ(app->findByText("2 points: +1 %n%d").size(), 1u);      // stamina
    std::filesystem::remove_all(root);
}

TEST_F(SkillPointPopupTest, OpeningRemovesALoadingOverlay) {
    MainView* view = openWithPlayer();
    // The overlay has to be up before the popup opens, as its removal by showSkillPoint() is what
    // is checked.
    view->loadingStart(true);
    view->showSkillPoint();
    EXPECT_EQ(view->getLoadingLayer(), nullptr);
    EXPECT_EQ(view->getSkillPointPopup()->getLocalZOrder(), MainView::kPopupZOrder);
}

}  // namespace
