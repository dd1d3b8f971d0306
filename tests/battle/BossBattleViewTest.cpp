// The boss fight against the local game server, its answers canned per case: attacks, the kill,
// the delete, the tabs and the figures drawn from a boss's health.

#include <string>
#include <tuple>
#include <vector>

#include "battle/BossBattleView.h"
#include "engine/EditBox.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/headless/NodeFinder.h"
#include "popups/FailurePopup.h"
#include "scenes/PageIndex.h"
#include "tests/scenes/MainSceneFixture.h"
#include "ui/CommonTab2.h"

namespace bossfight {
namespace {

using engine::headless::NodeFinder;

// The cash of 99 is one short of what the hundredfold attack costs.
constexpr const char* kPlayer = R"({"user_id":7,"user_name":"Ada","level":12,"cash":99,)"
                                R"("energy":50,"tutorial_step":5})";

// A fight's boss-join answer.
struct Fight {
    // The defaults give a fight at 80%: 800 of 1000 health left, with 200 damage done by the
    // player. joinedCount is the number of all participants, while rows holds one page of them.
    int type = 1;
    long long hp = 1000;
    long long bossHp = 800;
    int killDate = -600;
    int joinedCount = 1;
    std::string rows = R"({"user_id":7,"user_name":"Ada","level":12,"nation_id":3,"damage":200})";
    // Further top-level members, placed after the participants' array, so a value must start with
    // its own comma.
    std::string extra;

    std::string json() const {
        return R"({"result_code":0,"result_msg":"","boss_info":{"type":)" + std::to_string(type) +
               R"(,"battle_id":5001,"boss_id":1,"unit_type":1,"boss_name":"Golem","user_name":"Ada",)"
               R"("hp":)" +
               std::to_string(hp) + R"(,"boss_hp":)" + std::to_string(bossHp) + R"(,"kill_date":)" +
               std::to_string(killDate) +
               R"(,"plus":0,"reward":1000,"summon_reward":100},"battle_join_users_count":)" +
               std::to_string(joinedCount) + R"(,"battle_join_users":[)" + rows + "]" + extra + "}";
    }
};

// An attack's answer has the shape of the join answer with attack_info and user_info added. The
// player's row grows from 200 by the damage, but the boss's health is passed in separately, so
// callers keep the two in step: 300 damage goes with 800 - 300 = 500.
std::string attackAnswer(long long damage, long long bossHp) {
    Fight after;
    after.bossHp = bossHp;
    after.rows = R"({"user_id":7,"user_name":"Ada","level":12,"nation_id":3,"damage":)" +
                 std::to_string(200 + damage) + "}";
    after.extra = R"(,"attack_info":{"damage":)" + std::to_string(damage) +
                  R"(,"coin":5},"user_info":{"cash":42})";
    return after.json();
}

class BossFightTest : public mainscene::MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        // The field as large as the real pictures, so that all four attack types are on it.
        engine::ImageSource::instance().setListedSize("image/boss/boss_ani_skin.png", {640, 420});
        engine::ImageSource::instance().setListedSize("image/boss/boss_bg1.png", {640, 400});
    }
    // The player and the join answer are set before the page is built from them. The view opens on
    // page 70 first, which makes 70 the page to go back to. The log is cleared at the end, so the
    // tests see just the requests they cause.
    BossBattleView* openFight(const Fight& fight) {
        setUserInfo(kPlayer);
        testsupport::setDocument(GameData::getInstance()->m_bossJoinDoc, fight.json());
        MainView* view = openMainView(70);
        view->movePage(kPageIndexBossBattle, false, -1, -1);
        settle();
        server->clearLog();
        return dynamic_cast<BossBattleView*>(view->getCurrentScreen());
    }
    MainView* view() const { return MainView::runningMainView(); }
    // Returns copies, so the entries stay valid when the log is cleared.
    std::vector<gameserver::RequestLogEntry> sent(const std::string& route) const {
        std::vector<gameserver::RequestLogEntry> found;
        for (const auto& entry : server->requestLog()) {
            if (entry.route == route) found.push_back(entry);
        }
        return found;
    }
    // On the screen, scrolled into view or not.
    bool shown(const std::string& text) const {
        for (engine::Node* node : NodeFinder::byText(view(), text)) {
            if (node->isVisibleInTree()) return true;
        }
        return false;
    }
    // Counts the visible nodes with this text, for figures that may stand in more than one line,
    // such as "$ 0".
    size_t shownCount(const std::string& text) const {
        size_t count = 0;
        for (engine::Node* node : NodeFinder::byText(view(), text))
            count += node->isVisibleInTree();
        return count;
    }
    // Scrolls the screen to its bottom, where the rankings end.
    void scrollToBottom() {
        engine::ScrollView* scroll = view()->getScrollView();
        scroll->setInnerContainerPosition(engine::Vec2(0.0f, 0.0f));
    }
    void tapAttackType(BossBattleView* fight, int type) {
        // The menu comes up once a power has been chosen, so tapPower goes first. A failed
        // assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(fight->getAttackTypeMenu()->isVisible());
        ASSERT_TRUE(app->tap(fight->getAttackTypeMenu()->getChildByTag(type)));
    }
    void tapPower(BossBattleView* fight, int power) {
        // Hidden nodes may carry the same tag, so the first one really shown is tapped.
        for (engine::Node* node : NodeFinder::byTag(fight->getBottomBox(), power)) {
            if (NodeFinder::isShown(node)) {
                ASSERT_TRUE(app->tap(node));
                return;
            }
        }
        FAIL() << "no power button " << power;
    }
};

// Checks both sides of the limit: with 99 cash the press ends in the shortage popup and never
// reaches the choice of attack; with 100 it goes through.
TEST_F(BossFightTest, HundredfoldPowerNeedsAHundredCash) {
    BossBattleView* fight = openFight({});
    ASSERT_NE(fight, nullptr);
    EXPECT_FLOAT_EQ(fight->getHpBar()->getPercentage(), 80.0f);
    tapPower(fight, 100);
    EXPECT_FALSE(fight->getAttackTypeMenu()->isVisible());
    EXPECT_FALSE(NodeFinder::byType<FailurePopup>(view()).empty()) << "the cash shortage";
    EXPECT_TRUE(sent("battle/boss_attack").empty());

    // Raises the cash in the user document directly; the screen reads it at the next press.
    testsupport::setDocument(GameData::getInstance()->m_userDoc,
                             R"({"result_code":0,"g_user_info":{"cash":100}})");
    // The shortage popup would lie over the buttons. The loop runs over a list already collected,
    // so removing nodes does not disturb it.
    for (auto* popup : NodeFinder::byType<FailurePopup>(view())) popup->removeFromParent();
    answerWith("battle/boss_attack", attackAnswer(0, 800));
    tapPower(fight, 100);
    tapAttackType(fight, 3);
    settle();
    const auto attacks = sent("battle/boss_attack");
    ASSERT_EQ(attacks.size(), 1u);
    // The request carries the attack type as at and the power as ap.
    EXPECT_EQ(attacks[0].field("at"), "3");
    EXPECT_EQ(attacks[0].field("ap"), "100");
    EXPECT_EQ(attacks[0].field("battle_id"), "5001");
}

// A hit holds every touch for 1.5 s before the bar and the damage tab follow the answer; no
// damage refreshes at once.
TEST_F(BossFightTest, HitBlocksTouchesUntilTheRefresh) {
    BossBattleView* fight = openFight({});
    answerWith("battle/boss_attack", attackAnswer(300, 500));
    tapPower(fight, 1);
    tapAttackType(fight, 1);
    settle();
    EXPECT_FALSE(fight->getAttackTypeMenu()->isVisible());
    ASSERT_NE(view()->getLoadingLayer(), nullptr) << "the invisible blocker";
    EXPECT_EQ(view()->getLoadingLayer()->getOpacity(), 0);
    // The answer is already in, yet the bar must keep its old 80% until the hold is over.
    EXPECT_FLOAT_EQ(fight->getHpBar()->getPercentage(), 80.0f);
    app->step(1.4);
    EXPECT_NE(view()->getLoadingLayer(), nullptr);
    // 1.4 + 0.2 makes 1.6 s, just past the hold of 1.5 s.
    app->step(0.2);
    EXPECT_EQ(view()->getLoadingLayer(), nullptr);
    EXPECT_FLOAT_EQ(fight->getHpBar()->getPercentage(), 50.0f);
    EXPECT_EQ(fight->getTab(), BossBattleView::kTabDamage);
    // The 200 damage from before plus the 300 of this hit, out of 1000 health.
    EXPECT_TRUE(shown("500 (50.0%)")) << "the ranking from the answer";
    EXPECT_EQ(getInt(GameData::getSubDictionary_json(mainscene::userInfo(), "cash")), 42);

    answerWith("battle/boss_attack", attackAnswer(0, 500));
    tapPower(fight, 10);
    tapAttackType(fight, 2);
    settle();
    EXPECT_EQ(view()->getLoadingLayer(), nullptr) << "no hit to wait for";
}

// A summoned boss's own damage and reward lines follow each attack's answer, as the world boss's
// personal lines do; the total reward and the summoner's bonus stay.
TEST_F(BossFightTest, OwnDamageAndRewardFollowEachAttack) {
    Fight fight;
    // With 20000 health and a reward of 1000, the own reward is a twentieth of the own damage:
    // 12000 gives 600, and 10301 gives 515.05, shown as 515.
    fight.hp = 20000;
    fight.bossHp = 20000;
    fight.extra = R"(,"battle_my_info":{"damage":0})";
    BossBattleView* screen = openFight(fight);
    ASSERT_NE(screen, nullptr);
    // The damage line and the reward line, both still at zero.
    EXPECT_EQ(shownCount("$ 0"), 2u) << "no damage yet, no share";
    for (const auto& [damage, figure, share] :
         {std::tuple{10301, "$ 10,301", "$ 515"}, std::tuple{12000, "$ 12,000", "$ 600"}}) {
        SCOPED_TRACE(damage);
        Fight after = fight;
        after.bossHp = 20000 - damage;
        // The hit's damage of 10 differs from the own total on purpose: the lines have to follow
        // battle_my_info and not the single hit.
        after.extra = R"(,"battle_my_info":{"damage":)" + std::to_string(damage) +
                      R"(},"attack_info":{"damage":10,"coin":5},"user_info":{"cash":42})";
        answerWith("battle/boss_attack", after.json());
        tapPower(screen, 1);
        tapAttackType(screen, 1);
        settle();
        // Waits out the hold after a hit; before that the lines still show the old figures.
        app->step(2.0);
        EXPECT_EQ(shownCount(figure), 1u) << "my_boss_damage";
        EXPECT_EQ(shownCount(share), 1u) << "my_boss_reward";
        // The old lines must be replaced, not drawn over: a zero left behind would be counted
        // here.
        EXPECT_EQ(shownCount("$ 0"), 0u);
        EXPECT_EQ(shownCount("$ 1,000"), 1u) << "boss_total_reward";
        EXPECT_EQ(shownCount("$ 100"), 1u) << "summon_bonus";
    }
}

TEST_F(BossFightTest, KillOffersTheDeleteAndARefusedDeleteIsShownBeforeGoingBack) {
    BossBattleView* fight = openFight({});
    // Takes the last 800 health, so the answer shows a dead boss.
    answerWith("battle/boss_attack", attackAnswer(800, 0));
    tapPower(fight, 1);
    tapAttackType(fight, 1);
    settle();
    app->step(2.0);
    EXPECT_TRUE(shown("boss_clear_success"));
    EXPECT_TRUE(shown("boss_delete_desc"));
    // The hundredfold button stands for all powers: the bottom box now offers the delete instead.
    EXPECT_TRUE(NodeFinder::byTag(fight->getBottomBox(), 100).empty()) << "no powers left";

    // The server refuses the delete. Its message must be shown, and the screen must still go back
    // rather than stay on a finished fight.
    answerWith("battle/boss_delete", R"({"result_code":-7,"result_msg":"Not yours"})");
    ASSERT_TRUE(app->tapText("boss_delete"));
    settle();
    EXPECT_EQ(sent("battle/boss_delete").size(), 1u);
    EXPECT_TRUE(shown("Not yours"));
    EXPECT_EQ(view()->getPageIndex(), 70) << "back to the page before, all the same";
}

TEST_F(BossFightTest, ChatSendsTheTrimmedLineOnly) {
    BossBattleView* fight = openFight({});
    answerWith("battle/boss_chat", R"({"result_code":0,"battle_msg_list":[]})");
    // Opening the chat tab sends a request with an empty message of its own, which fetches the
    // lines. It is checked first and then cleared, so that it does not count as a typed line.
    fight->selectIndex(BossBattleView::kTabChat);
    settle();
    ASSERT_EQ(sent("battle/boss_chat").size(), 1u);
    EXPECT_EQ(sent("battle/boss_chat")[0].field("msg"), "");
    server->clearLog();
    for (const char* typed : {"   ", "  hi & bye  "}) {
        // Looked up again for each line, so the test does not rely on the same box surviving the
        // answer.
        auto boxes = NodeFinder::byType<engine::EditBox>(fight->getTabContent());
        ASSERT_EQ(boxes.size(), 1u);
        boxes[0]->setText(typed);
        ASSERT_TRUE(app->tapText("OK"));
        settle();
    }
    const auto lines = sent("battle/boss_chat");
    ASSERT_EQ(lines.size(), 1u) << "blanks are not sent";
    EXPECT_EQ(lines[0].field("msg"), "hi & bye");
    // Checks the raw body as well, since an unescaped & would cut the message short and start a
    // new field.
    EXPECT_NE(lines[0].body.find("msg=hi+%26+bye"), std::string::npos) << lines[0].body;
}

// Rows with names counting on from first, so the second page's single row is P21. The user ids
// start at 100 on every page; none of them is the player's 7.
std::string joinedRows(int count, int first) {
    std::string rows;
    for (int i = 0; i < count; ++i) {
        rows += (rows.empty() ? "" : ",") + std::string(R"({"user_id":)") +
                std::to_string(100 + i) + R"(,"user_name":"P)" + std::to_string(first + i) +
                R"(","level":1,"nation_id":1,"damage":10})";
    }
    return rows;
}

TEST_F(BossFightTest, RankingsPageTwentyAtATime) {
    useLanguageTable({{"Rank", "Rank %d"}});
    Fight crowded;
    // 21 participants but 20 rows: the one left over is what makes the Next button appear.
    crowded.joinedCount = 21;
    crowded.rows = joinedRows(20, 1);
    BossBattleView* fight = openFight(crowded);
    EXPECT_TRUE(shown("Next"));
    EXPECT_FALSE(shown("Prev"));
    // The page buttons stand below the twenty rows and have to be scrolled into view before the
    // tap.
    scrollToBottom();
    answerWith("battle/boss_join_users",
               R"({"result_code":0,"battle_join_users_count":21,"battle_join_users":[)" +
                   joinedRows(1, 21) + "]}");
    ASSERT_TRUE(app->tapText("Next"));
    settle();
    EXPECT_EQ(fight->getPage(), 2);
    ASSERT_EQ(sent("battle/boss_join_users").size(), 1u);
    EXPECT_EQ(sent("battle/boss_join_users")[0].field("page"), "2");
    EXPECT_TRUE(shown("P21"));
    // The rank goes on over the pages: 20 rows on the first one, so the first row of the second is
    // 20 + 1.
    EXPECT_TRUE(shown("Rank 21")) << "page 2 counts on from 21";
    EXPECT_TRUE(shown("Prev"));
    EXPECT_FALSE(shown("Next"));
}

// The boss's full health and the player's damage, with the text and the bar expected for them. A
// health of -1 plays the missing value.
struct FigureCase {
    const char* name;
    long long hp;
    long long damage;
    const char* figure;
    float bar;
};

// The share of the damage and the bar under it, also where the boss's health is 0 or missing.
TEST_F(BossFightTest, DamageSharesFollowTheBossHealth) {
    // 250 of 1000 gives 25.0%. With a health of 0 or -1 there is nothing to divide by, so the
    // share must be 0.0% while the damage itself is still shown.
    for (const FigureCase& c : {FigureCase{"a quarter", 1000, 250, "250 (25.0%)", 25.0f},
                                FigureCase{"no damage", 1000, 0, "0 (0.0%)", 0.0f},
                                FigureCase{"health 0", 0, 250, "250 (0.0%)", 0.0f},
                                FigureCase{"health missing", -1, 250, "250 (0.0%)", 0.0f}}) {
        SCOPED_TRACE(c.name);
        Fight fight;
        fight.hp = c.hp;
        fight.rows = R"({"user_id":7,"user_name":"Ada","level":12,"nation_id":3,"damage":)" +
                     std::to_string(c.damage) + "}";
        fight.extra = R"(,"battle_my_info":{"damage":)" + std::to_string(c.damage) + "}";
        BossBattleView* screen = openFight(fight);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(shown(c.figure));
        // The dash takes the place of the rank, and it must appear in the case without damage and
        // in no other.
        EXPECT_EQ(shown(" - "), c.damage == 0) << "no rank without damage";
        auto bars = NodeFinder::byType<engine::ProgressTimer>(screen->getTabContent());
        ASSERT_EQ(bars.size(), 1u);
        EXPECT_FLOAT_EQ(bars[0]->getPercentage(), c.bar);
        // The remaining health stays at 800 in every case, so with a full health of 0 or -1 the
        // main bar must still keep within its range.
        EXPECT_GE(screen->getHpBar()->getPercentage(), 0.0f);
        EXPECT_LE(screen->getHpBar()->getPercentage(), 100.0f);
        // my_boss_reward: the damage's share of the reward of 1,000, beside my_boss_damage.
        const std::string mine = "$ " + std::to_string(c.damage);
        if (c.hp > 0) {
            // Health and reward are both 1000 here, so the reward equals the damage and the same
            // figure appears twice: 250 and 250, or 0 and 0.
            EXPECT_EQ(shownCount(mine), 2u);
        } else {
            // Without a usable health the reward is 0, so the damage figure stands alone and a
            // single "$ 0" is the reward line.
            EXPECT_EQ(shownCount(mine), 1u);
            EXPECT_EQ(shownCount("$ 0"), 1u);
        }
    }
}

}  // namespace
}  // namespace bossfight
