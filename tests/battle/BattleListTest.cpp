// The three lists of the battle screen: the cards they draw from their answers and the attacks
// their buttons send.

#include <string>
#include <vector>

#include "battle/BattleAllianceWantedListView.h"
#include "battle/BattleListView.h"
#include "battle/BattleWantedListView.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "popups/FailurePopup.h"
#include "popups/SpyPopup.h"
#include "tests/battle/BattleTestFixture.h"
#include "ui/CommonButton.h"

namespace battletest {
namespace {

using engine::headless::NodeFinder;

// Checks the opponent, wanted and revenge lists from a scripted server answer through to the
// request a card's button sends. A test loads the player, sets the list's answer, and then calls
// openBattle, which shows the page and empties the request log. tapOnCard presses a button on one
// named card, and requestsTo reads back what was sent. The order matters: the player's own id goes
// into the rows, so the player is loaded before the answer is written, and the answer must be in
// place before the page asks for it.
std::string opponentRow(const std::string& id, const std::string& name) {
    return R"({"user_id":")" + id + R"(","user_name":")" + name +
           R"(","level":2,"nation_id":5,"clan_name":null,"clan_logo":0,"friend_count":1,)"
           R"("trophy":30})";
}

class BattleListTest : public BattleTest {
protected:
    // The player on the server with these members, and the battle page of `page` open.
    MainView* openBattle(int page, const std::string& changes = "{}") {
        MainView* view = openWithPlayer(changes);
        view->movePage(page, false, -1, -1);
        // EXPECT and not ASSERT: the fatal form returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(settle());
        app->stepFrames(1);
        // Drops the requests made by opening the page, so the tests count just what their taps
        // send.
        server->clearLog();
        return view;
    }
    // As text, the way the rows carry user_id.
    std::string ownId() const { return std::to_string(testsupport::userInt("user_id")); }
    // Taps the button showing `text` on the card that shows `name`.
    void tapOnCard(const std::string& name, const std::string& text) {
        // The name must be on the scene exactly once. Its label's parent is taken as the card,
        // which keeps the search for the button off the other cards, where the same caption stands
        // too.
        const auto names = NodeFinder::byText(app->runningScene(), name);
        ASSERT_EQ(names.size(), 1u) << name;
        const auto buttons = NodeFinder::byText(names[0]->getParent(), text);
        ASSERT_EQ(buttons.size(), 1u) << text;
        app->tap(buttons[0]);
        ASSERT_TRUE(settle());
        app->stepFrames(1);
    }
    // The labels of a node's texts that read exactly text.
    static size_t countIn(const engine::Node* node, const std::string& text) {
        return NodeFinder::byText(node, text).size();
    }
};

TEST_F(BattleListTest, CardsOfferRaidOrSpyByTheOwnLevelAndSendTheirAttacks) {
    struct Case {
        int level;
        const char* lower;
        size_t raidNotes;
    };
    // The two sides of the limit against opponents of level 2: at 75 the second button is Spy, at
    // 76 it is Raid. The stamina note comes with Raid, one on each of the two cards.
    for (const Case& c : {Case{75, "Spy", 0}, Case{76, "Raid", 2}}) {
        SCOPED_TRACE(c.level);
        // Loaded before the answer is built, because ownId() reads the loaded player. The same
        // level is passed to openBattle below, so the server's player agrees with it.
        loadPlayer(R"({"level":)" + std::to_string(c.level) + "}");
        // The player's own row and the row of id 0 get no card.
        answerWith("battle/battle_list",
                   R"({"result_code":0,"result_msg":"","wanted_count":0,"battle_list":[)" +
                       opponentRow(ownId(), "Me") + "," + opponentRow("0", "Nobody") + "," +
                       opponentRow("90001", "Dax Harrow") + "," +
                       opponentRow("90002", "Mira Voss") + "]}");
        MainView* view =
            openBattle(kPageIndexBattleList, R"({"level":)" + std::to_string(c.level) + "}");
        BattleListView* list = battleScreen(view)->getOpponentView();
        EXPECT_EQ(countIn(list, "Battle"), 2u);
        EXPECT_EQ(countIn(list, c.lower), 2u);
        EXPECT_EQ(countIn(list, "50 Stamina"), c.raidNotes);
        EXPECT_EQ(countIn(list, "Me"), 0u);
        EXPECT_EQ(countIn(list, "Nobody"), 0u);
        // Two cards of 215 make 430; the two rows left out take no room.
        EXPECT_EQ(list->getListContainer()->getContentSize().height, 2 * 215.0f);
        // Spy is on the cards at this level alone. The round at 76 leaves its list open for the
        // attacks after the loop.
        if (c.level == 75) {
            tapOnCard("Mira Voss", "Spy");
            EXPECT_EQ(view->getSpyTargetId(), 90002);
        }
    }

    // At level 76 with one stamina point: the raid is refused with the stamina dialog and the
    // list stays; the battle spends the point and opens the result.
    MainView* view = MainView::runningMainView();
    // Lowered on the server after the page was opened, so the raid request still goes out and the
    // refusal comes back as an answer.
    ASSERT_TRUE(server->mergeUserInfo(kDevice, R"({"stamina":1})"));
    tapOnCard("Mira Voss", "Raid");
    auto attacks = requestsTo("battle/battle_proc");
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_EQ(attacks[0].field("enemy_id"), "90002");
    EXPECT_EQ(attacks[0].field("stamina"), "50");
    auto popups = NodeFinder::byType<FailurePopup>(view->getCanvas());
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->getKind(), FailurePopup::kKindStamina);
    EXPECT_NE(battleScreen(view), nullptr);
    popups[0]->close();
    tapOnCard("Mira Voss", "Battle");
    attacks = requestsTo("battle/battle_proc");
    // The log was not cleared in between: the refused raid is entry 0 and this battle entry 1.
    ASSERT_EQ(attacks.size(), 2u);
    // A battle from the opponent list names just the enemy beside the common fields. It has
    // neither the raid's stamina nor the hit_id of the wanted and revenge lists.
    EXPECT_EQ(attacks[1].fieldNames(), (std::vector<std::string>{"device", "enemy_id", "device_os",
                                                                 "device_lang", "app_version"}));
    EXPECT_EQ(attacks[1].field("enemy_id"), "90002");
    EXPECT_EQ(view->getPageIndex(), kPageIndexBattleResult);
    // Out of stamina now: the next battle brings the dialog.
    EXPECT_EQ(*serverInfo("stamina"), 0);
}

// At tutorial step 2 the trainer's card stands in place of the opponent search.
TEST_F(BattleListTest, TheTrainerCardAtTheTutorialsBattleStep) {
    MainView* view = openBattle(kPageIndexBattle, R"({"tutorial_step":2})");
    BattleListView* list = battleScreen(view)->getOpponentView();
    EXPECT_EQ(countIn(list, "trainer"), 1u);
    EXPECT_EQ(countIn(list, "training_dragon_battle"), 1u);
    EXPECT_EQ(countIn(list, "Opponent Search"), 0u);
    // The battle tutorial's first page opens over the list.
    EXPECT_NE(app->findShownText("intro_battle\nbattle_desc1\n\nbattle_desc2\n"), nullptr);
}

TEST_F(BattleListTest, WantedCardsShowTheRewardAndAttackWithTheBounty) {
    // Needed before the answer is written, since its first row carries ownId().
    loadPlayer();
    answerWith("battle/wanted_list",
               R"({"result_code":0,"result_msg":"","battle_list":[)"
               R"({"user_id":")" +
                   ownId() +
                   R"(","user_name":"Me","level":2,"nation_id":1,)"
                   R"("sender_name":"Cy","reward_coin":10,"hit_id":"76"},)"
                   R"({"user_id":"2403","user_name":"Cole Dray","level":12,"nation_id":3,)"
                   R"("sender_name":"Mara Quill","reward_coin":1234567,"hit_id":"77"}]})");
    MainView* view = openBattle(kPageIndexBattleWanted);
    BattleWantedListView* wanted = battleScreen(view)->getWantedView();
    // Both rows count, the player's own gets no card.
    EXPECT_EQ(wanted->getWantedCount(), 2);
    // The tab's caption follows the count of rows, not the single card drawn.
    EXPECT_NE(app->findShownText("Wanted(2)"), nullptr);
    EXPECT_EQ(countIn(wanted, "Battle"), 1u);
    EXPECT_EQ(countIn(wanted, "Mara Quill"), 1u);
    auto* reward = dynamic_cast<engine::Label*>(app->findShownText("$ 1,234,567"));
    ASSERT_NE(reward, nullptr);
    // Anchored at the middle of its right edge, so x = 450 is where the amount ends and longer
    // amounts grow to the left.
    EXPECT_EQ(reward->getAnchorPoint(), engine::Vec2(1.0f, 0.5f));
    EXPECT_EQ(reward->getPositionX(), 450.0f);

    tapOnCard("Cole Dray", "Battle");
    const auto attacks = requestsTo("battle/battle_proc");
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_EQ(attacks[0].field("enemy_id"), "2403");
    // Taken from the card's row; it is what ties the attack to this bounty.
    EXPECT_EQ(attacks[0].field("hit_id"), "77");
    // nullopt means the field was not sent at all, unlike the 50 of a raid.
    EXPECT_EQ(attacks[0].field("stamina"), std::nullopt);
    // The server knows no such player and says so.
    EXPECT_NE(app->findShownText("failed_title"), nullptr);
}

TEST_F(BattleListTest, RevengeCardsCountTheirDayDown) {
    loadPlayer();
    struct Row {
        const char* id;
        int coolTime;
        bool shown;
        const char* firstText;
        bool enabled;
    };
    // A target stays for a day of 86400 seconds, counted from cool_time. With 0 elapsed the card
    // first reads one second under the day, 23:59:59. With 86399 one second is left, and the card
    // reads 0:00 with its button off. At 86400 the day is over and there is no card. The own row
    // has time left but is dropped for its id.
    const std::vector<Row> rows = {
        {"2410", 0, true, "23:59:59", true},
        {"2411", 86399, true, "0:00", false},
        {"2412", 86400, false, "", false},
        {"own", 5, false, "", false},
    };
    std::string list;
    for (const Row& row : rows) {
        if (!list.empty()) list += ",";
        // The own id is known only at run time, so the table holds a marker. The name keeps the
        // marker as "Target own", which lets the loop below look for it and find nothing.
        const std::string id = std::string(row.id) == "own" ? ownId() : row.id;
        list += R"({"user_id":")" + id + R"(","user_name":"Target )" + row.id +
                R"(","level":9,"nation_id":2,"friend_name":"Tobin Sark","hit_id":"9",)"
                R"("cool_time":)" +
                std::to_string(row.coolTime) + "}";
    }
    answerWith("battle/alliance_wanted_list",
               R"({"result_code":0,"result_msg":"","battle_list":[)" + list + "]}");
    MainView* view = openBattle(kPageIndexAllianceRevenge);
    BattleAllianceWantedListView* revenge = battleScreen(view)->getRevengeView();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const auto names = NodeFinder::byText(revenge, std::string("Target ") + row.id);
        ASSERT_EQ(names.size(), row.shown ? 1u : 0u);
        if (!row.shown) continue;
        engine::Node* card = names[0]->getParent();
        EXPECT_EQ(countIn(card, row.firstText), 1u);
        CommonButton* battle = nullptr;
        // Picked by its caption among the card's buttons; a button without a label is passed over.
        for (auto* button : NodeFinder::byType<CommonButton>(card)) {
            if (button->getLabel() && button->getLabel()->getString() == "Battle") battle = button;
        }
        ASSERT_NE(battle, nullptr);
        EXPECT_EQ(battle->isEnabled(), row.enabled);
    }
    // The first row ends lowest on the screen.
    EXPECT_LT(NodeFinder::byText(revenge, "Target 2410")[0]->getParent()->getPositionY(),
              NodeFinder::byText(revenge, "Target 2411")[0]->getParent()->getPositionY());

    // One second takes 23:59:59 to 23:59:58, while the card at 0:00 stays there and does not go
    // below zero.
    app->step(1.0);
    EXPECT_EQ(countIn(revenge, "23:59:58"), 1u);
    EXPECT_EQ(countIn(revenge, "0:00"), 1u);

    // A good battle stops the countdown and opens the result, which takes the view away.
    const engine::RefPtr<BattleAllianceWantedListView> kept(revenge);
    answerWith("battle/battle_proc", R"({"result_code":0,"result_msg":"","battle_result":{}})");
    // The first row is the lowest card.
    scrollTo(NodeFinder::byText(revenge, "Target 2410")[0]);
    tapOnCard("Target 2410", "Battle");
    const auto attacks = requestsTo("battle/battle_proc");
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_EQ(attacks[0].field("enemy_id"), "2410");
    EXPECT_EQ(attacks[0].field("hit_id"), "9");
    // Asked of the view itself after the result page has replaced it: the timer must not go on
    // running on a view that is off the screen.
    EXPECT_FALSE(revenge->isScheduled(&BattleAllianceWantedListView::scheduleLimitTime));
    EXPECT_EQ(view->getPageIndex(), kPageIndexBattleResult);
}

// The list's Spy entry by a sender's tag opens the main scene's spy popup on that player.
TEST_F(BattleListTest, SpyFromATaggedSenderOpensTheSpyPopupOnItsPlayer) {
    MainView* view = openWithPlayer();
    // Made on its own, outside any battle screen, so the popup has to be reached through the
    // running main view.
    engine::RefPtr<BattleListView> list(BattleListView::create(false));
    ASSERT_TRUE(list);
    engine::RefPtr<engine::Node> sender(engine::Node::create());
    // clickStartSpy gets the player's id from the tag of the node it is handed, so a bare node can
    // stand in for the button.
    sender->setTag(2403);
    list->clickStartSpy(sender.get());
    // Gives the popup time to reach the canvas before it is looked for.
    app->step(1.0);
    EXPECT_EQ(engine::headless::NodeFinder::byType<SpyPopup>(view->getCanvas()).size(), 1u);
    EXPECT_EQ(view->getSpyTargetId(), 2403);
    EXPECT_TRUE(server->requestLog().empty()) << "nothing is sent from here";
}

}  // namespace
}  // namespace battletest
