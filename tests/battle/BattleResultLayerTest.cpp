// The battle result page: what each kind of battle_proc answer shows, attack again, the popup
// chain after it, the tutorial's result, the detail panels and the leaders' duel.

#include <string>
#include <vector>

#include "battle/BattleResultLayer.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/MenuItemSprite.h"
#include "engine/ParticleSystem.h"
#include "engine/RefPtr.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "popups/AchieveInfoPopup.h"
#include "popups/LevelUpPopup.h"
#include "popups/TutorialPopup.h"
#include "tests/battle/BattleTestFixture.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/ProfileThumb.h"

namespace battletest {
namespace {

using engine::headless::NodeFinder;

// Members for both sides, without outer braces, so that answer() can append them to a result. Two
// tests patch this text by searching it: the first empty join_unit_array is the player's, while
// the first user_id of 2403 and the last leader_unit_id of 0 are the opponent's. Swapping the
// sides or changing the spacing would send those replacements to the wrong place.
constexpr const char* kSides =
    R"("user_battle_info":{"user_id":7,"user_name":"Ada","friend_count":3,"join_unit_array":[],)"
    R"("user_unit_use_count":10,"user_allowed_unit_count":20,"total_battle_point":5000,)"
    R"("user_unit_battle_point":3200,"leader_unit_id":0,"leader_unit_type":0},)"
    R"("enemy_battle_info":{"user_id":2403,"user_name":"Cole Dray","friend_count":1,)"
    R"("join_unit_array":[],"user_unit_use_count":8,"user_allowed_unit_count":15,)"
    R"("total_battle_point":4000,"user_unit_battle_point":2500,"leader_unit_id":0})";

// A battle_proc answer whose battle_result has these members and both sides.
std::string answer(const std::string& result, const std::string& more = "") {
    // The result's members get their comma here, so they must be neither empty nor end in one. The
    // extra members stand at the top level before battle_result and must bring their own trailing
    // comma.
    return R"({"result_code":0,"result_msg":"",)" + more + R"("battle_result":{)" + result + "," +
           kSides + "}}";
}

class BattleResultLayerTest : public BattleTest {
protected:
    // The formats need their placeholders for the figures to be checked: 20 dealt and 4 taken
    // become "Dealt 20, took 4". Texts outside this table, such as battle_win, are looked for by
    // their key.
    void SetUp() override {
        BattleTest::SetUp();
        useLanguageTable({{"battle_result_desc_msg", "Dealt %d, took %d"},
                          {"wanted_ko", "%s is down"},
                          {"wanted_yet_live", "%s still stands"},
                          {"user_used_unit", "%d of %d allies"},
                          {"total_used_unit", "%d of %d units"}});
    }
    void TearDown() override {
        // The switch is static and outlives the test that sets it; left in place, it could start a
        // duel in a later test.
        BattleResultLayer::setDuelSwitch(nullptr);
        BattleTest::TearDown();
    }
    // The result page built from the answer.
    BattleResultLayer* showResult(MainView* view, const std::string& text) {
        // The page is built from this document, so the answer has to be in place before movePage
        // runs.
        testsupport::setDocument(GameData::getInstance()->m_battleProcDoc, text);
        view->movePage(kPageIndexBattleResult, true, 1, -1);
        EXPECT_TRUE(settle());
        app->stepFrames(1);
        auto* page = dynamic_cast<BattleResultLayer*>(view->getCurrentScreen());
        // A non-fatal check, because gtest's ASSERT macros work only in functions returning void.
        // A failed cast therefore reaches the caller as null.
        EXPECT_NE(page, nullptr);
        return page;
    }
    // Looks at the first node with exactly this text. Null means that there is no such node or
    // that the first one is not a Label.
    static engine::Label* label(const engine::Node* root, const std::string& text) {
        const auto found = NodeFinder::byText(root, text);
        return found.empty() ? nullptr : dynamic_cast<engine::Label*>(found[0]);
    }
    // Searches the whole canvas and not just the result page, since the popups are looked for
    // beside the page as well as in it.
    template <class Popup>
    std::vector<Popup*> popups(MainView* view) const {
        return NodeFinder::byType<Popup>(view->getCanvas());
    }
};

// Runs each kind of answer through one main view, checks the page, then presses attack again where
// it is enabled and compares the request with the answer that the page came from.
TEST_F(BattleResultLayerTest, EachOutcomeShowsItsLinesButtonsAndAttackAgain) {
    // One answer and the page expected for it. In these cases buttonsY is 60 when a unit was lost
    // and 120 otherwise; againFields holds the request fields in the order they are sent and stays
    // empty where the button is disabled.
    struct Case {
        const char* name;
        std::string result;
        const char* title;
        const char* message;
        std::vector<std::string> shown;
        std::vector<std::string> absent;
        float buttonsY;
        bool againEnabled;
        std::vector<std::pair<std::string, std::string>> againFields;
    };
    // The bounty cases show how coins are split. When the target is killed, the 500 of the bounty
    // gets its own line and is taken off the coins: 1500 - 500 gives "+ $ 1,000". When it still
    // stands, the whole 1500 is shown and no bounty sum. The raid case differs from a plain loss
    // by its stamina of 50, which changes the message and is sent again with the next attack.
    const std::vector<Case> cases = {
        {"win",
         R"("is_win":true,"enemy_id":2403,"use_stamina":1,"coin_reward":1200,"exp_reward":35,)"
         R"("user_trophy_change":0,"lost_unit_id":0,"enemy_health_damage":20,)"
         R"("user_health_damage":4)",
         "battle_win",
         "battle_result_win_msg",
         {"+ $ 1,200", "+ 35 EXP", "+ 0 Trophy", "Dealt 20, took 4"},
         {"Wanted"},
         120.0f,
         true,
         {{"enemy_id", "2403"}}},
        {"raid losing a unit",
         R"("is_win":false,"enemy_id":2403,"use_stamina":50,"coin_reward":-300,"exp_reward":1,)"
         R"("user_trophy_change":-4,"oil_reward":-120,"lost_unit_id":101,)"
         R"("lost_unit_name":"Rifle Squad")",
         "battle_lose",
         "raid_result_lose_msg",
         {"- $ 300", "- 4 Trophy", "- 120", "- 1 x Rifle Squad"},
         {},
         60.0f,
         true,
         {{"enemy_id", "2403"}, {"stamina", "50"}}},
        {"bounty paid",
         R"("is_win":true,"enemy_id":"2403","hit_id":"77","hit_coin_reward":500,)"
         R"("isKilled":true,"use_stamina":1,"coin_reward":1500,"lost_unit_id":0)",
         "battle_win",
         "battle_result_win_msg",
         {"Wanted", "Cole Dray is down", "give_reward", "$ 500", "+ $ 1,000"},
         {"Cole Dray still stands"},
         120.0f,
         false,
         {}},
        {"bounty open",
         R"("is_win":true,"enemy_id":"2403","hit_id":"77","hit_coin_reward":500,)"
         R"("isKilled":false,"use_stamina":1,"coin_reward":1500,"lost_unit_id":0)",
         "battle_win",
         "battle_result_win_msg",
         {"Cole Dray still stands", "reward_need_atk", "+ $ 1,500"},
         {"$ 500", "give_reward"},
         120.0f,
         true,
         {{"enemy_id", "2403"}, {"hit_id", "77"}}},
        {"coins lost",
         R"("is_win":false,"enemy_id":2403,"use_stamina":1,"coin_reward":-300,"lost_unit_id":0)",
         "battle_lose",
         "battle_result_lose_msg",
         {"- $ 300"},
         {"- 1 x "},
         120.0f,
         true,
         {{"enemy_id", "2403"}}},
        // Only the JSON true is a win.
        {"is_win 1",
         R"("is_win":1,"enemy_id":2403,"use_stamina":1,"coin_reward":0,"lost_unit_id":0)",
         "battle_lose",
         "battle_result_lose_msg",
         {"+ $ 0"},
         {"battle_win"},
         120.0f,
         true,
         {{"enemy_id", "2403"}}},
    };
    MainView* view = openWithPlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every round builds a new page in the same view, so the page pointer of the round before
        // must not be used any more.
        BattleResultLayer* page = showResult(view, answer(c.result));
        ASSERT_NE(page, nullptr);
        EXPECT_NE(label(page, c.title), nullptr);
        engine::Label* message = label(page, c.message);
        ASSERT_NE(message, nullptr);
        // Taken from the expected title and not from the page, so a page with the wrong outcome
        // fails on the colour too.
        const bool won = std::string(c.title) == "battle_win";
        EXPECT_EQ(message->getColor(),
                  won ? engine::Color3B(210, 255, 0) : engine::Color3B(255, 0, 0));
        for (const std::string& text : c.shown) EXPECT_NE(label(page, text), nullptr) << text;
        // Labels are compared by their full text, so a wrong line with other figures would not be
        // caught here; the list above checks the right ones.
        for (const std::string& text : c.absent) EXPECT_EQ(label(page, text), nullptr) << text;
        EXPECT_EQ(page->getAttackAgainButton()->getPositionY(), c.buttonsY);
        EXPECT_EQ(page->getProfileButton()->getPositionY(), c.buttonsY);
        EXPECT_EQ(page->getAttackAgainButton()->isEnabled(), c.againEnabled);
        EXPECT_TRUE(page->getBackButton()->isEnabled());
        // A paid bounty cannot be attacked again, so there is no request to look at.
        if (!c.againEnabled) continue;
        // Drops the requests of opening the page and of earlier rounds, so that the count below
        // belongs to this tap.
        server->clearLog();
        scrollTo(page->getAttackAgainButton()->getItem());
        app->tap(page->getAttackAgainButton()->getItem());
        ASSERT_TRUE(settle());
        const auto attacks = requestsTo("battle/battle_proc");
        // Fatal, because the first entry is read right after it.
        ASSERT_EQ(attacks.size(), 1u);
        std::vector<std::pair<std::string, std::string>> sent;
        // Keeps the three fields that depend on the answer and ignores the rest of the request.
        // The comparison also proves absence: a battle of one stamina point must send no stamina
        // field, and one without a bounty no hit_id.
        for (const auto& [name, value] : attacks[0].fields) {
            if (name == "enemy_id" || name == "stamina" || name == "hit_id")
                sent.emplace_back(name, value);
        }
        EXPECT_EQ(sent, c.againFields);
        // The server refused it: the page stays.
        EXPECT_EQ(view->getCurrentScreen(), page);
        app->step(1.0);  // the alert has popped in
        app->tapText("OK");
        app->step(1.0);  // and gone
    }
}

// Attacks an opponent the local server accepts, unlike the refused attacks of the test above, so
// the answer leads to a fresh result page.
TEST_F(BattleResultLayerTest, AGoodAttackAgainBuildsANewPage) {
    MainView* view = openWithPlayer();
    // Held, so that "replaced" compares a live object.
    const engine::RefPtr<BattleResultLayer> first(showResult(
        view, answer(R"("is_win":true,"enemy_id":90002,"use_stamina":1,"lost_unit_id":0)")));
    app->tap(first->getAttackAgainButton()->getItem());
    ASSERT_TRUE(settle());
    auto* second = dynamic_cast<BattleResultLayer*>(view->getCurrentScreen());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.get());
    // The old page has left the scene; the reference above is what keeps it readable here.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(*serverInfo("stamina"), 9) << "one battle of one stamina point";
}

// Two achievements and a level-up arrive in one answer. Each popup has to wait until the one
// before it is closed, with the level-up last.
TEST_F(BattleResultLayerTest, AchievementsComeOneAtATimeThenTheLevelUp) {
    MainView* view = openWithPlayer();
    showResult(view, answer(R"("is_win":true,"enemy_id":2403,"level_up":1)",
                            R"("achieve_level_up":[{"achieve_id":3,"achieve_name":"First Blood",)"
                            R"("level":1},{"achieve_id":4,"achieve_name":"Raider","level":1}],)"));
    app->step(1.0);
    // One popup although the answer lists two achievements: the second must not be stacked under
    // the first.
    ASSERT_EQ(popups<AchieveInfoPopup>(view).size(), 1u);
    EXPECT_NE(app->findShownText("First Blood"), nullptr);
    EXPECT_TRUE(popups<LevelUpPopup>(view).empty());
    app->tapText("CLOSE");
    // Gives the closed popup time to go and the next one time to come in before they are counted.
    app->step(1.0);
    ASSERT_EQ(popups<AchieveInfoPopup>(view).size(), 1u);
    EXPECT_NE(app->findShownText("Raider"), nullptr);
    app->tapText("CLOSE");
    app->step(1.0);
    EXPECT_TRUE(popups<AchieveInfoPopup>(view).empty());
    EXPECT_EQ(popups<LevelUpPopup>(view).size(), 1u);
}

// With the player at tutorial step 3, all three buttons are locked and the OK beside the
// "wonderful" text is the way on; it opens the tutorial popup at step 2 with status 1.
TEST_F(BattleResultLayerTest, TheTutorialsResultLocksTheWayOut) {
    MainView* view = openWithPlayer(R"({"tutorial_step":3})");
    BattleResultLayer* page =
        showResult(view, answer(R"("is_win":true,"enemy_id":0,"use_stamina":1,"lost_unit_id":0)"));
    EXPECT_FALSE(page->getBackButton()->isEnabled());
    EXPECT_FALSE(page->getProfileButton()->isEnabled());
    EXPECT_FALSE(page->getAttackAgainButton()->isEnabled());
    ASSERT_NE(label(page, "wonderful"), nullptr);
    app->tapText("OK");
    const auto tutorials = NodeFinder::byType<TutorialPopup>(view->getCanvas());
    ASSERT_EQ(tutorials.size(), 1u);
    EXPECT_EQ(tutorials[0]->getStep(), 2);
    EXPECT_EQ(tutorials[0]->getStatus(), 1);
}

TEST_F(BattleResultLayerTest, DetailPanelsShowUnitsInRowsOfFiveAndHideTheEnemysPoints) {
    std::string units;
    // Seven units with ids 101 to 107 and counts 1 to 7, so the count tells which thumb is which:
    // the last one must read X7.
    for (int i = 0; i < 7; ++i) {
        if (i > 0) units += ",";
        units += R"({"unit_id":)" + std::to_string(101 + i) +
                 R"(,"unit_type":1,"grade":2,"plus":0,"unit_count":)" + std::to_string(i + 1) + "}";
    }
    std::string text = answer(R"("is_win":true,"enemy_id":0,"lost_unit_id":0)");
    // Finds the player's array, the first in the text; the opponent's stays empty, which is why
    // seven thumbs are expected in all. The length of 20 must match the searched text exactly, or
    // the JSON breaks.
    text.replace(text.find(R"("join_unit_array":[])"), 20, R"("join_unit_array":[)" + units + "]");
    // An opponent with user id 0 is shown as the trainer. The 14 is again the length of the
    // searched text.
    text.replace(text.find(R"("user_id":2403)"), 14, R"("user_id":0)");
    MainView* view = openWithPlayer();
    BattleResultLayer* page = showResult(view, text);
    const auto thumbs = NodeFinder::byType<ProfileThumb>(page);
    ASSERT_EQ(thumbs.size(), 7u);
    // Five to a row: the sixth starts the second row where the first stands in the first.
    EXPECT_EQ(thumbs[5]->getPositionX(), thumbs[0]->getPositionX());
    // The parent of a thumb is its row: thumbs 6 and 7 share one, thumb 5 belongs to the row
    // above.
    EXPECT_EQ(thumbs[5]->getParent(), thumbs[6]->getParent());
    EXPECT_NE(thumbs[5]->getParent(), thumbs[4]->getParent());
    EXPECT_NE(label(thumbs[6], "X7"), nullptr);
    EXPECT_NE(label(page, "3 of 24 allies"), nullptr);
    EXPECT_NE(label(page, "10 of 20 units"), nullptr);
    // The player's points; the opponent, a trainer here, keeps its own.
    EXPECT_NE(label(page, "3200"), nullptr);
    // The rest of the player's points: 5000 in total less 3200 of the own units.
    EXPECT_NE(label(page, "1800"), nullptr);
    // One question mark for each of the opponent's two figures, whose 2500 must not appear
    // anywhere on the page.
    EXPECT_EQ(NodeFinder::byText(page, "?").size(), 2u);
    EXPECT_NE(label(page, "trainer"), nullptr);
    EXPECT_EQ(label(page, "2500"), nullptr);
}

TEST_F(BattleResultLayerTest, TheDuelRunsBeforeThePopupChain) {
    // Has to be set before the page is built, since the duel is already there when showResult
    // returns.
    BattleResultLayer::setDuelSwitch([] { return true; });
    MainView* view = openWithPlayer();
    std::string text = answer(R"("is_win":true,"enemy_id":2403,"level_up":1)");
    // Searches from the end to reach the opponent's leader; the player's, earlier in the text,
    // stays 0.
    text.replace(text.rfind(R"("leader_unit_id":0)"), 18,
                 R"("leader_unit_id":104,"leader_unit_type":3)");
    BattleResultLayer* page = showResult(view, text);
    engine::LayerColor* duel = page->getDuelNode();
    ASSERT_NE(duel, nullptr);
    EXPECT_EQ(duel->getLocalZOrder(), MainView::kOverlayZOrder);
    // Only the opponent has a leader: it attacks at 0.5 s, and the duel ends at 3.0 s.
    app->step(0.45);
    EXPECT_TRUE(NodeFinder::byType<engine::ParticleSystem>(duel).empty());
    app->step(0.1);
    const auto fire = NodeFinder::byType<engine::ParticleSystem>(duel);
    ASSERT_EQ(fire.size(), 1u);
    EXPECT_EQ(fire[0]->getFile(), "particle/fire2.plist");
    // 0.45 + 0.1 + 2.35 makes 2.9 s, just short of the end: the duel must still run and hold the
    // level-up back. The next 0.1 s finishes it.
    app->step(2.35);
    EXPECT_NE(page->getDuelNode(), nullptr);
    EXPECT_TRUE(popups<LevelUpPopup>(view).empty());
    app->step(0.1);
    EXPECT_EQ(page->getDuelNode(), nullptr);
    EXPECT_EQ(popups<LevelUpPopup>(view).size(), 1u);

    // Without a leader on either side no duel runs.
    text = answer(R"("is_win":true,"enemy_id":2403,"level_up":1)");
    // The switch is still on, so the missing duel is due to the missing leaders alone.
    page = showResult(view, text);
    EXPECT_EQ(page->getDuelNode(), nullptr);
}

// A battle-animation toggle item stores the opposite of the setting as the store reads it and
// shows its mark for the new value. The store reads the animation as off whatever is stored, so
// every press stores it on and shows the mark.
TEST_F(BattleResultLayerTest, AnimationToggleStoresTheOppositeAndMarksIt) {
    useScratchSettings();
    MainView* view = openWithPlayer();
    BattleResultLayer* page = showResult(view, answer(R"("isWin":true)"));
    ASSERT_NE(page, nullptr);
    // The item is never added to the scene, so this reference is what keeps it for the presses
    // below.
    engine::RefPtr<engine::MenuItemSprite> item(
        engine::MenuItemSprite::create(spriteOrPlaceholder("image/common/btn_01.png"),
                                       spriteOrPlaceholder("image/common/btn_01.png")));
    ASSERT_TRUE(item);
    engine::Node* mark = engine::Node::create();
    // Hidden at first, so that a visible mark can only come from the press. The page finds it
    // under the item by its tag.
    mark->setVisible(false);
    item->addChild(mark, 0, BattleResultLayer::kAnimationMarkTag);
    // Counts the click sounds in the whole record, which is why each press is compared with the
    // count taken just before it.
    const auto clicks = [] {
        size_t count = 0;
        for (const auto& call : audio().callsOf(engine::RecordingAudioEngine::Op::PlayEffect)) {
            count += call.path == CommonButton::kClickSound;
        }
        return count;
    };
    // The default is false, so true proves that the setting was really written.
    const auto stored = [] {
        return engine::SettingsStore::instance().getBool(GameData::kKeyBattleAnimation, false);
    };
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        const size_t before = clicks();
        page->clickBattleAnimation(item.get());
        EXPECT_TRUE(stored());
        EXPECT_TRUE(mark->isVisible());
        EXPECT_EQ(clicks(), before + 1);
    }
    // Puts the setting back to off, so that the true read below comes from the press without an
    // item and not from the loop.
    GameData::setBattleAnimation(false);
    page->clickBattleAnimation(nullptr);  // no item: the setting alone
    EXPECT_TRUE(stored());
}

}  // namespace
}  // namespace battletest
