// What the buttons of the scouting report, the spy dialog, the skill-point dialog and the
// lottery result do, as one table played against the local game server.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "popups/FailurePopup.h"
#include "popups/LottoResultPopup.h"
#include "popups/ScoutResultPopup.h"
#include "popups/SkillPointPopup.h"
#include "popups/SpyPopup.h"
#include "tests/scenes/DialogTestFixture.h"
#include "ui/CommonButton.h"

namespace {

using engine::headless::NodeFinder;
using gameserver::RouteOverride;

// Names the second player's device, used once to create the player and once to ask for the user
// id.
constexpr const char* kTargetDevice = "dialog target device";

// The helpers are public because the table's functions reach them through a DialogActionsTest
// reference. C++ does not allow that for protected members, not even from the test body, whose
// class is derived from this one.
class DialogActionsTest : public dialogs::DialogTest {
public:
    // A scout report of these totals (no wonders); the player's side is an attack scout when
    // isAtk is set. The target's id is 4321.
    void report(long long playerTotal, long long targetTotal, bool isAtk) {
        // Leaves the object open, without its closing brace, so that the caller can add fields.
        // The enemy's side gets its id that way before it is closed. The whole total is carried by
        // the units.
        const auto side = [](long long total, bool attack) {
            return R"({"name":"Side","unit_battle":3,"isAtk":)" +
                   std::string(attack ? "true" : "false") + R"(,"skill":1,"unit":)" +
                   std::to_string(total) + R"(,"nation":1,"total":)" + std::to_string(total) +
                   R"(,"wonder":0)";
        };
        server->setOverride("user/scout",
                            RouteOverride::cannedText(
                                R"({"result_code":0,"result_msg":"","item_info":{"item_count":1},)"
                                R"("scout_info":{"user_info":)" +
                                side(playerTotal, isAtk) + R"(},"enemy_info":)" +
                                side(targetTotal, !isAtk) + R"(,"id":4321}}})"));
        // The scouted player is the real target, but the report names id 4321. The attack row
        // expects 4321, which proves that the attack takes its enemy from the report.
        MainView::runningMainView()->clickScout(target, isAtk ? "atk" : "def");
        ASSERT_TRUE(settle());
        app->step(1.0);
    }
    void spy() {
        MainView::runningMainView()->showSpyPopup(target);
        app->step(1.0);
    }
    // The spy dialog as if the player held `count` spy items.
    void spyWith(int count) {
        // Changes the count in the client's shop data, not on the server, and does so before the
        // dialog is opened. Item 6 is the spy, the same id that the buying rows expect in their
        // request.
        for (auto& item : GameData::getInstance()->m_shopDoc["shop_data"].GetArray()) {
            if (getInt(GameData::getSubDictionary_json(item, "item_id")) == 6) {
                item["item_count"].SetInt(count);
            }
        }
        spy();
    }
    void skillPoints() {
        MainView::runningMainView()->showSkillPoint();
        app->step(1.0);
    }
    void lottery() {
        // Puts the answer of a purchase straight into the client's data, so the result dialog
        // opens without a purchase being sent.
        GameData::getInstance()->m_shopBuyDoc.Parse(
            R"({"result_code":0,"shop_data":{"lotto_unit":{"unit_id":101,"unit_type":1,)"
            R"("grade":7,"plus":0,"unit_name":"Scout","attack":5,"defense":4}}})");
        MainView::runningMainView()->resultLottoPopup();
        app->step(1.0);
    }
    template <class T>
    size_t shown() const {
        // Counts the open dialogs of one type on the canvas, so a test can tell none from one and
        // notice a second.
        return NodeFinder::byType<T>(MainView::runningMainView()->getCanvas()).size();
    }

    int target = 0;

protected:
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(server->createPlayer(kTargetDevice, "Target"));
        rapidjson::Document info;
        info.Parse(server->userInfo(kTargetDevice).value_or("{}").c_str());
        // Read after the player was created. The scouting and spy helpers pass this id on, so it
        // has to be set before a row runs.
        target = getInt(GameData::getSubDictionary_json(info, "user_id"));
    }
};

struct ActionCase {
    const char* name;
    // g_user_info changes of the player (the new player holds one spy item and 100 cash).
    const char* player;
    // Runs after the player is logged in and must leave the dialog open and ready to be tapped.
    std::function<void(DialogActionsTest&)> open;
    // The button tapped; null: none (it must not be there).
    const char* button;
    // A text that must not be on the screen before the tap; null: not checked.
    const char* absent;
    // The request the tap sends and one of its fields; null: nothing is sent.
    const char* route;
    // An empty pair has a null first part, which skips the check of the field; the route alone is
    // then compared.
    std::pair<const char*, std::string> field;
    // What stands on the canvas afterwards.
    std::function<void(DialogActionsTest&)> then;
};

TEST_F(DialogActionsTest, ButtonsTable) {
    // The sum of the three counts is 0 only if none of these dialogs is open.
    const auto noDialog = [](DialogActionsTest& t) {
        EXPECT_EQ(t.shown<ScoutResultPopup>() + t.shown<SpyPopup>() + t.shown<LottoResultPopup>(),
                  0u);
    };
    // The rows stand on both sides of each limit. A total of 1000 against 1000 offers the attack
    // and 999 does not, and a defence report offers none even at 5000 against 1000. Level 3 leads
    // on to the battle page, level 4 does not. In the generic functions the type of t is not known
    // yet, so a call such as t.template shown<SpyPopup>() needs the word template.
    const std::vector<ActionCase> cases = {
        {"attack from a report on the win side",
         "{}",
         [](auto& t) { t.report(1000, 1000, true); },
         "Attack",
         nullptr,
         "battle/battle_proc",
         {"enemy_id", "4321"},
         noDialog},
        {"no attack from a defence report",
         "{}",
         [](auto& t) { t.report(5000, 1000, false); },
         "CLOSE",
         "Attack",
         nullptr,
         {},
         noDialog},
        {"no attack below an even chance",
         "{}",
         [](auto& t) { t.report(999, 1000, true); },
         "CLOSE",
         "Attack",
         nullptr,
         {},
         noDialog},
        {"scout the attack side",
         "{}",
         [](auto& t) { t.spyWith(1); },
         "spy_atk",
         nullptr,
         "user/scout",
         {"type", "atk"},
         nullptr},
        {"scout the defence side",
         "{}",
         [](auto& t) { t.spyWith(1); },
         "spy_def",
         nullptr,
         "user/scout",
         {"type", "def"},
         nullptr},
        {"scout buttons do nothing without a spy",
         "{}",
         [](auto& t) { t.spyWith(0); },
         "spy_atk",
         nullptr,
         nullptr,
         {},
         [](auto& t) { EXPECT_EQ(t.template shown<SpyPopup>(), 1u); }},
        {"buying a spy opens the dialog again",
         "{}",
         [](auto& t) { t.spy(); },
         "OK",
         nullptr,
         "shop/buy_item",
         {"item_id", "6"},
         [](auto& t) {
             EXPECT_EQ(t.template shown<SpyPopup>(), 1u);
             auto reopened = NodeFinder::byType<SpyPopup>(MainView::runningMainView()->getCanvas());
             // The emptiness is tested first so that a missing dialog fails the check and does not
             // read past the end. The enabled button shows that the new dialog already counts the
             // bought spy.
             EXPECT_TRUE(!reopened.empty() && reopened[0]->getAttackScoutButton()->isEnabled());
         }},
        {"a spy refused for cash opens the cash dialog only",
         R"({"cash":29})",
         [](auto& t) { t.spy(); },
         "OK",
         nullptr,
         "shop/buy_item",
         {"item_id", "6"},
         [](auto& t) {
             EXPECT_EQ(t.template shown<SpyPopup>(), 0u);
             // One failure dialog and no spy dialog: a refusal must not open the purchase again.
             EXPECT_EQ(t.template shown<FailurePopup>(), 1u);
         }},
        {"a spy refused otherwise is shown",
         "{}",
         [](auto& t) {
             // Set before the dialog opens and removed at the start of the next row.
             t.server->setOverride("shop/buy_item", RouteOverride::cannedText(
                                                        R"({"result_code":-7,"result_msg":"No"})"));
             t.spy();
         },
         "OK",
         nullptr,
         "shop/buy_item",
         {"item_id", "6"},
         [](auto& t) {
             EXPECT_EQ(t.template shown<SpyPopup>(), 0u);
             EXPECT_NE(t.app->findShownText("failed_title"), nullptr);
         }},
        {"skill points closed at level 3 open the battle page",
         R"({"level":3})",
         [](auto& t) { t.skillPoints(); },
         "CLOSE",
         nullptr,
         "battle/wanted_list_count",
         {},
         [](auto& t) {
             EXPECT_EQ(t.template shown<SkillPointPopup>(), 0u);
             EXPECT_EQ(mainscene::MainSceneTest::screenCaption(MainView::runningMainView()),
                       "BattleLayer(3)");
         }},
        {"skill points closed at level 4 only close",
         R"({"level":4})",
         [](auto& t) { t.skillPoints(); },
         "CLOSE",
         nullptr,
         nullptr,
         {},
         [](auto& t) {
             EXPECT_EQ(t.template shown<SkillPointPopup>(), 0u);
             // The view must also forget its pointer to the dialog, not just take it off the
             // canvas.
             EXPECT_EQ(MainView::runningMainView()->getSkillPointPopup(), nullptr);
             EXPECT_EQ(mainscene::MainSceneTest::screenCaption(MainView::runningMainView()),
                       "BankLayer(26)");
         }},
        {"the lottery result only closes",
         "{}",
         [](auto& t) { t.lottery(); },
         "CLOSE",
         nullptr,
         nullptr,
         {},
         noDialog},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Done before the login, so that a canned answer from the row before cannot reach this
        // one.
        server->clearOverrides();
        openWithPlayer(c.player);
        c.open(*this);
        // Opening can send requests of its own, as the scouting report does. Clearing the log here
        // leaves just what the tap causes.
        server->clearLog();
        if (c.absent) {
            EXPECT_EQ(app->findShownText(c.absent), nullptr);
        }
        // The name goes to tapText as it is, so each row has to give a button.
        app->tapText(c.button);
        ASSERT_TRUE(settle());
        app->step(1.0);
        const auto log = server->requestLog();
        if (c.route) {
            ASSERT_FALSE(log.empty());
            // Just the first request is compared, so a tap may lead to more of them, such as those
            // of a page it opens.
            EXPECT_EQ(log.front().route, c.route);
            if (c.field.first) {
                EXPECT_EQ(log.front().field(c.field.first), c.field.second);
            }
        } else {
            // gtest builds the message only when the check fails, so front() is not called on an
            // empty log.
            EXPECT_TRUE(log.empty()) << "sent " << log.front().route;
        }
        if (c.then) c.then(*this);
    }
}

}  // namespace
