// The combine and fusion screens: the tiles and slots, the confirmation popup, the request, the
// chest animation with the answer read when it ends, the result and restore popups.

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "army/CombineChestAnimation.h"
#include "army/CombineConfirmPopup.h"
#include "army/CombineResultPopup.h"
#include "army/UnitCombineLayer.h"
#include "army/UnitFusionLayer.h"
#include "army/UnitMenuItem.h"
#include "core/GameData.h"
#include "engine/Label.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "popups/FailurePopup.h"
#include "scenes/PageIndex.h"
#include "tests/army/ArmyTestFixture.h"
#include "tests/support/StoreDocuments.h"
#include "ui/CommonButton.h"

namespace armytest {
namespace {

// User 77 with 50,000 coin, 100 cash and 100 oil; rank 3 (150 points) and a wonder's 5 %.
constexpr const char* kPlayer =
    R"({"user_id":77,"user_name":"Ada","level":10,"rank":150,"coin":50000,"cash":100,"oil":100,)"
    R"("upkeep":0,"tutorial_step":5,"wonder_effect":{"UNIT_COMBINE":5}})";

// Builds one member of a type's unit map, key included: unit(9, 3, 2, 1, "") gives "9":{...} with
// no oil member at all. The oil text is pasted in raw right after unit_count, so it has to bring
// its own leading comma, as in ,"oil":0, or be empty. The caller puts the commas between units.
std::string unit(int id, int type, int grade, int count, const std::string& oil,
                 long long attack = 10) {
    return "\"" + std::to_string(id) + R"(":{"unit_id":)" + std::to_string(id) +
           R"(,"unit_type":)" + std::to_string(type) + R"(,"unit_name":"Unit )" +
           std::to_string(id) + R"(","grade":)" + std::to_string(grade) + R"(,"plus":0,"attack":)" +
           std::to_string(attack) + R"(,"defense":7,"unit_count":)" + std::to_string(count) + oil +
           "}";
}

// Combine lists 5 (grade 2, two held), 9 (grade 2, no oil member) and 6 (grade 3), but not 7
// (none held) or 8 (an oil price); fusion lists 51 and 53 (grade 3) and 54 (grade 4, no oil
// member), but not 52 (oil 0).
const std::string kUnitMain =
    R"({"result_code":0,"result_msg":"","unit_list":{"unit_count":12,"1":{)" +
    unit(5, 1, 2, 2, R"(,"oil":0)", 999999) + "," + unit(6, 1, 3, 1, R"(,"oil":0)", 1234567) + "," +
    unit(7, 1, 2, 0, R"(,"oil":0)") + "," + unit(8, 1, 2, 3, R"(,"oil":5)") + R"(},"3":{)" +
    unit(9, 3, 2, 1, "") + R"(},"5":{)" + unit(51, 5, 3, 2, R"(,"oil":30)") + "," +
    unit(52, 5, 3, 2, R"(,"oil":0)") + "," + unit(53, 5, 3, 1, R"(,"oil":-5)") + "," +
    unit(54, 5, 4, 1, "") +
    R"(}},"unit_combine_info":{)"
    R"("2":{"coin":2000,"coin_original":2500,"coin_rate":40,"cash":20,"cash_original":20,)"
    R"("cash_rate":80,"oil":0,"oil_original":0,"restore_cash":12345},)"
    R"("3":{"coin":3000,"coin_original":3000,"coin_rate":35,"cash":25,"cash_original":25,)"
    R"("cash_rate":70,"oil":30,"oil_original":45,"restore_cash":50}}})";

// Shared fixture for both screens. openScreen fills view and screen, and the helpers below work on
// screen, so it has to run first. The fusion screen is held through the same UnitCombineLayer
// pointer, which lets one set of helpers serve both tabs.
class UnitCombineTest : public ArmyTest {
protected:
    // The user and the canned unit/main answer are put in place before the page is opened, so that
    // it opens on them. The check is an EXPECT because GoogleTest's ASSERT macros return without a
    // value and cannot stand in a function that returns a pointer; after a failure the test
    // therefore runs on with a null screen.
    UnitCombineLayer* openScreen(int page = kPageIndexUnitCombine,
                                 const std::string& player = kPlayer) {
        setUserInfo(player);
        answerWith("unit/main", kUnitMain);
        view = openCannedArmyPage(page);
        UnitLayer* units = unitLayer(view);
        screen = !units                          ? nullptr
                 : page == kPageIndexUnitCombine ? units->getUnitCombineLayer()
                                                 : units->getUnitFusionLayer();
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // Gives null for a unit that is not listed. The tile is looked up again at each call, so no
    // test keeps a pointer to one across a renderList.
    UnitMenuItem* tile(int unitId) const {
        for (const auto& item : screen->getUnitItems()) {
            if (item->unitId() == unitId) return item.get();
        }
        return nullptr;
    }
    // The ids in the order in which the screen holds its tiles. Comparing the result with a vector
    // therefore checks the sorting as well as the selection.
    std::vector<int> listed() const {
        std::vector<int> ids;
        for (const auto& item : screen->getUnitItems()) ids.push_back(item->unitId());
        return ids;
    }
    // The ASSERT ends this helper, not the test that called it: a missing tile is reported with
    // its id and the test goes on to its next line.
    void tapTile(int unitId) {
        ASSERT_NE(tile(unitId), nullptr) << unitId;
        tapNode(tile(unitId)->getPortraitItem());
    }
    void tapSlot(int slot) { tapNode(screen->getSlot(slot)); }

    // Both slots filled with unit 5, then the confirmation popup's button.
    void combineFives(const std::string& button = "OK") {
        // Needs unit 5 listed with two to spend. Tests that have already merged a count of 0 for
        // it must restore kUnitMain and render the list before calling this again.
        tapTile(5);
        tapTile(5);
        tapNode(screen->getCombineButton());
        app->step(1.0);
        // The button decides how the combine is paid: OK takes coin, or oil on the fusion screen,
        // and USE takes cash.
        app->tapText(button);
        // On return the answer is in but the chest animation is still playing. Callers have to
        // step past its end, a little over three seconds, before they look for a result or a
        // dialog.
        ASSERT_TRUE(settle());
    }

    // Gives the popup if exactly one of the type is found, and null for none as well as for two or
    // more. A popup left open from an earlier pass would therefore make the next lookup fail,
    // which is why the loops close theirs.
    template <class T>
    T* shownPopup() const {
        auto found = app->findByType<T>();
        return found.size() == 1 ? found[0] : nullptr;
    }

    MainView* view = nullptr;
    UnitCombineLayer* screen = nullptr;
};

// Unit 6 stands before unit 9 in the document, being of type 1 against type 3, yet is expected
// after it: grade 2 comes before grade 3 whatever the type.
TEST_F(UnitCombineTest, TheListTakesUnitsWithoutAnOilPriceByGrade) {
    openScreen();
    EXPECT_EQ(listed(), (std::vector<int>{5, 9, 6}));
    EXPECT_EQ(tile(5)->getCountLabel()->getString(), "X2");
    // Every grade from 2 to 15 has its header, with a tile or without.
    for (int grade = 2; grade <= 15; ++grade) {
        EXPECT_EQ(NodeFinder::byText(screen, "grade_name_" + std::to_string(grade)).size(), 1u);
    }
    // Tiles show a figure whole below a million and in the short form from there.
    EXPECT_FALSE(NodeFinder::byText(tile(5), "Attack 999,999").empty());
    // 1,234,567 is rounded to thousands, not cut: 1,234.567 becomes 1,235K.
    EXPECT_FALSE(NodeFinder::byText(tile(6), "Attack 1,235K").empty());
    EXPECT_EQ(screen->getCostLabel()->getString(), "$ 0");
    EXPECT_FALSE(screen->getCombineButton()->isEnabled());
}

TEST_F(UnitCombineTest, SlotsFollowTheirRules) {
    openScreen();
    enum Action { kTile, kSlot };
    // One tap and the whole state expected after it. The target is a unit id for kTile and a slot
    // number, 1 or 2, for kSlot; slot1 and slot2 hold unit ids, with 0 for an empty slot.
    struct Step {
        const char* what;
        Action action;
        int target;
        int slot1, slot2;
        std::map<int, std::string> counts;  // of tiles 5, 9, 6
        std::map<int, bool> badges;
        const char* cost;
    };
    // The steps form one chain, each starting from the state the last one left, so they cannot be
    // reordered or dropped singly. A tile's count is what is held less what lies in the slots: of
    // two units 5, one in slot 2 leaves X1, and emptying the slot gives X2 again. The last step
    // must leave unit 5 in both slots, because the popup and the request checked after the loop
    // are for that pair.
    const std::vector<Step> steps = {
        {"9 into slot 1",
         kTile,
         9,
         9,
         0,
         {{5, "X2"}, {9, "X0"}, {6, "X1"}},
         {{5, true}, {9, false}, {6, false}},
         "$ 0"},
        {"another grade does nothing",
         kTile,
         6,
         9,
         0,
         {{5, "X2"}, {9, "X0"}, {6, "X1"}},
         {{5, true}, {9, false}, {6, false}},
         "$ 0"},
        {"a count of 0 does nothing",
         kTile,
         9,
         9,
         0,
         {{5, "X2"}, {9, "X0"}, {6, "X1"}},
         {{5, true}, {9, false}, {6, false}},
         "$ 0"},
        {"5 into slot 2",
         kTile,
         5,
         9,
         5,
         {{5, "X1"}, {9, "X0"}, {6, "X1"}},
         {{5, false}, {9, false}, {6, false}},
         "$ 2,000"},
        {"two filled take no more",
         kTile,
         5,
         9,
         5,
         {{5, "X1"}, {9, "X0"}, {6, "X1"}},
         {{5, false}, {9, false}, {6, false}},
         "$ 2,000"},
        {"slot 2 emptied: the grade's badges, a count of 0 too",
         kSlot,
         2,
         9,
         0,
         {{5, "X2"}, {9, "X0"}, {6, "X1"}},
         {{5, true}, {9, true}, {6, false}},
         "$ 0"},
        {"slot 1 emptied: every badge",
         kSlot,
         1,
         0,
         0,
         {{5, "X2"}, {9, "X1"}, {6, "X1"}},
         {{5, true}, {9, true}, {6, true}},
         "$ 0"},
        {"any grade again",
         kTile,
         6,
         6,
         0,
         {{5, "X2"}, {9, "X1"}, {6, "X0"}},
         {{5, false}, {9, false}, {6, false}},
         "$ 0"},
        {"an empty slot does nothing",
         kSlot,
         2,
         6,
         0,
         {{5, "X2"}, {9, "X1"}, {6, "X0"}},
         {{5, false}, {9, false}, {6, false}},
         "$ 0"},
        {"slot 1 emptied",
         kSlot,
         1,
         0,
         0,
         {{5, "X2"}, {9, "X1"}, {6, "X1"}},
         {{5, true}, {9, true}, {6, true}},
         "$ 0"},
        {"5 into slot 1",
         kTile,
         5,
         5,
         0,
         {{5, "X1"}, {9, "X1"}, {6, "X1"}},
         {{5, true}, {9, true}, {6, false}},
         "$ 0"},
        {"5 again, into slot 2",
         kTile,
         5,
         5,
         5,
         {{5, "X0"}, {9, "X1"}, {6, "X1"}},
         {{5, false}, {9, false}, {6, false}},
         "$ 2,000"},
    };
    for (const Step& step : steps) {
        // Names the step in a failure message. The checks below are EXPECTs, so a wrong step does
        // not hide the results of those after it.
        SCOPED_TRACE(step.what);
        if (step.action == kTile) {
            tapTile(step.target);
        } else {
            tapSlot(step.target);
        }
        EXPECT_EQ(screen->getSlotUnitId(1), step.slot1);
        EXPECT_EQ(screen->getSlotUnitId(2), step.slot2);
        for (int slot : {1, 2}) {
            // The picture in a slot is a child node apart from the slot's unit id, so the two are
            // checked against each other: a picture left in an emptied slot fails here.
            const bool filled = screen->getSlotUnitId(slot) != 0;
            EXPECT_EQ(
                screen->getSlot(slot)->getChildByTag(UnitCombineLayer::kSlotPictureTag) != nullptr,
                filled);
        }
        // Each comparison counts as 0 or 1: slots 9 and 0 give 1 + 0 = 1.
        EXPECT_EQ(screen->getSelectCount(), (step.slot1 != 0) + (step.slot2 != 0));
        for (const auto& [id, count] : step.counts) {
            EXPECT_EQ(tile(id)->getCountLabel()->getString(), count) << id;
        }
        for (const auto& [id, badge] : step.badges) {
            EXPECT_EQ(tile(id)->getPlusSprite()->isVisible(), badge) << id;
        }
        EXPECT_EQ(screen->getCostLabel()->getString(), step.cost);
        // The button is open exactly when a price is shown, which is when both slots are filled.
        // The cost is turned into a std::string so that the texts are compared and not two
        // pointers.
        EXPECT_EQ(screen->getCombineButton()->isEnabled(), std::string(step.cost) != "$ 0");
    }

    // The confirmation popup: the chances with the bonus, the list price struck through.
    tapNode(screen->getCombineButton());
    app->step(1.0);
    CombineConfirmPopup* popup = shownPopup<CombineConfirmPopup>();
    ASSERT_NE(popup, nullptr);
    // Found twice because the bonus stands beside the coin chance and the cash chance alike.
    EXPECT_EQ(NodeFinder::byText(popup, "(x1.08)").size(), 2u);
    // The chances are printed as the grade's prices give them, 40 and 80, with the bonus next to
    // them and not multiplied in; 40 times 1.08 would read 43.2.
    EXPECT_EQ(NodeFinder::byText(popup, "40%").size(), 1u);
    EXPECT_EQ(NodeFinder::byText(popup, "80%").size(), 1u);
    EXPECT_EQ(NodeFinder::byText(popup, "$ 2,500").size(), 1u);
    EXPECT_EQ(NodeFinder::byText(popup, "$ 2,000").size(), 1u);
    auto* dash = dynamic_cast<engine::Label*>(NodeFinder::byText(popup, "-").front());
    // The dash is stretched by 2.5 for each digit of the list price. 2500 has four, so the scale
    // is 10; the "$ " and the comma are not counted.
    EXPECT_FLOAT_EQ(dash->getScaleX(), 2.5f * 4);
    // The cash strip keeps its own size and place, not the popup frame's common strip.
    const auto rates = NodeFinder::byText(popup, "combine_rate: ");
    ASSERT_EQ(rates.size(), 2u);
    // Both strips carry the same label, so the cash strip is told apart by order alone: it is the
    // parent of the second label found.
    engine::Node* strip = rates.back()->getParent();
    EXPECT_FLOAT_EQ(strip->getContentSize().height, 136.0f);
    EXPECT_FLOAT_EQ(strip->getPositionY(), 128.0f);

    app->tapText("OK");
    ASSERT_TRUE(settle());
    const auto actions = actionsTo("unit/combine");
    ASSERT_EQ(actions.size(), 1u);
    // The first number is not set by the test, so any digits pass. After it come the user, the
    // units of slot 1 and slot 2, and the way of paying, 0 for the OK button.
    EXPECT_TRUE(std::regex_match(actions[0], std::regex(R"(^\d+::77::5::5::0$)"))) << actions[0];
}

// The strike through a list price spans its digits, also for a list price of 0 or none.
TEST_F(UnitCombineTest, TheStrikeSpansTheDigitsOfTheListPrice) {
    // The replacement text has to end in its own comma, since the pattern it replaces includes
    // one. An empty text removes the member altogether.
    struct Case {
        const char* listPrice;  // the member as it stands in the grade's prices
        const char* shown;
        float scale;
    };
    // A list price of 0 has one digit and so a scale of 2.5. A missing one is shown as -1, where
    // the sign adds nothing to the length, so the scale is 2.5 again.
    const Case cases[] = {
        {R"("coin_original":0,)", "$ 0", 2.5f},
        {"", "-$ 1", 2.5f},
    };
    openScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The pattern names 2500, so the prices of grade 2 change and those of grade 3 stay. The
        // document is replaced behind the screen's back, and renderList has to follow for the
        // screen to take it up.
        testsupport::setDocument(
            GameData::getInstance()->m_unitDoc,
            std::regex_replace(kUnitMain, std::regex(R"("coin_original":2500,)"), c.listPrice));
        screen->renderList(true);
        tapTile(5);
        tapTile(5);
        tapNode(screen->getCombineButton());
        CombineConfirmPopup* popup = shownPopup<CombineConfirmPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(NodeFinder::byText(popup, c.shown).size(), 1u);
        auto* dash = dynamic_cast<engine::Label*>(NodeFinder::byText(popup, "-").front());
        // Counting digits by logarithm breaks on just these two prices: the logarithm of 0 is
        // minus infinity and that of -1 is not a number.
        EXPECT_TRUE(std::isfinite(dash->getScaleX()));
        EXPECT_FLOAT_EQ(dash->getScaleX(), c.scale);
        // Without this the second pass would find two confirmation popups, and shownPopup would
        // give null.
        popup->close();
    }
}

TEST_F(UnitCombineTest, TheAnswerIsReadWhenTheChestAnimationEnds) {
    openScreen();
    // The answer carries just what changed: unit 5 used up, a second unit 6, and 50,000 - 2,000 =
    // 48,000 coin. It holds no unit name, so the "Unit 6" expected in the popup has to come from
    // the document loaded with unit/main.
    answerWith("unit/combine",
               R"({"result_code":0,"result_msg":"","combine_result":{"isSuccess":true,)"
               R"("unit_id":6,"unit_type":1},"unit_list":{"1":{"5":{"unit_count":0},)"
               R"("6":{"unit_count":2,"attack":1234567}}},"g_user_info":{"coin":48000}})");
    combineFives();
    ASSERT_NE(shownPopup<CombineChestAnimation>(), nullptr);
    // The two steps bracket the end of the animation: still playing after 3.1 seconds, gone after
    // 3.25. Tests that care only about what follows step 3.3 at once.
    app->step(3.1);
    EXPECT_EQ(shownPopup<CombineResultPopup>(), nullptr);
    EXPECT_NE(shownPopup<CombineChestAnimation>(), nullptr);
    app->step(0.15);
    EXPECT_EQ(shownPopup<CombineChestAnimation>(), nullptr);
    CombineResultPopup* result = shownPopup<CombineResultPopup>();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(NodeFinder::byText(result, "success_title").empty());
    EXPECT_FALSE(NodeFinder::byText(result, "Unit 6").empty());
    EXPECT_FALSE(NodeFinder::byText(result, "Attack 1,235K").empty());
    EXPECT_TRUE(NodeFinder::byText(result, "Restore").empty());
    EXPECT_EQ(testsupport::userInt("coin"), 48000);

    // CLOSE: the list again from the merged documents, without a request.
    server->clearLog();
    app->step(1.0);
    app->tapText("CLOSE");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(routes().empty());
    // Unit 5 has dropped out because its merged count is 0, by the same rule that kept unit 7 off
    // the list from the start.
    EXPECT_EQ(listed(), (std::vector<int>{9, 6}));
    EXPECT_EQ(tile(6)->getCountLabel()->getString(), "X2");
    EXPECT_EQ(screen->getSelectCount(), 0);
}

TEST_F(UnitCombineTest, AFailureOffersTheRestoreOfBothUnits) {
    openScreen();
    // A number 1 and the string "true" are taken as failures just like false; the success test
    // sends the bare JSON true.
    for (const char* success : {"false", "1", R"("true")"}) {
        SCOPED_TRACE(success);
        answerWith("unit/combine",
                   std::string(R"({"result_code":0,"result_msg":"","combine_result":{)") +
                       R"("isSuccess":)" + success +
                       R"(,"unit_id":5,"unit_type":1},"unit_list":{"1":{"5":{"unit_count":0}}},)"
                       R"("g_user_info":{"cash":100}})");
        // The pass before merged a count of 0 for unit 5, which takes its tile off the list. The
        // full document has to be back before combineFives can tap it twice.
        testsupport::setDocument(GameData::getInstance()->m_unitDoc, kUnitMain);
        screen->renderList(true);
        combineFives();
        app->step(3.3);
        CombineResultPopup* result = shownPopup<CombineResultPopup>();
        ASSERT_NE(result, nullptr);
        EXPECT_FALSE(NodeFinder::byText(result, "failed_title").empty());
        EXPECT_FALSE(NodeFinder::byText(result, "Restore").empty());
        // The restore price of the grade of the unit lost, without "$ ".
        EXPECT_FALSE(NodeFinder::byText(result, "12,345").empty());
        result->close();
    }

    // USE: unit/restore, and the two units given back.
    answerWith("unit/restore",
               R"({"result_code":0,"result_msg":"","unit_list":{"1":{"5":{"unit_count":2}}},)"
               R"("g_user_info":{"cash":0}})");
    testsupport::setDocument(GameData::getInstance()->m_unitDoc, kUnitMain);
    screen->renderList(true);
    // The combine answer is still the one set in the last pass of the loop, a failure, so the
    // result popup offers the restore once more.
    combineFives();
    app->step(3.3);
    server->clearLog();
    app->step(1.0);
    // The restore is sent although the player has 100 cash and the price reads 12,345: here the
    // answer decides, whereas the confirmation popup compares price and purse before it sends
    // anything.
    app->tapText("USE");
    ASSERT_TRUE(settle());
    EXPECT_EQ(routes(), (std::vector<std::string>{"unit/restore"}));
    // The restored units are shown in a second popup of the same type. Finding exactly one means
    // that the popup with the failure has gone.
    CombineResultPopup* restored = shownPopup<CombineResultPopup>();
    ASSERT_NE(restored, nullptr);
    EXPECT_FALSE(NodeFinder::byText(restored, "combine_restore_popup_desc").empty());
    // Both slots held unit 5: it stands in both columns.
    EXPECT_EQ(NodeFinder::byText(restored, "Unit 5").size(), 2u);
    EXPECT_EQ(testsupport::userInt("cash"), 0);

    server->clearLog();
    app->step(1.0);
    app->tapText("CLOSE");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(routes().empty());
    EXPECT_EQ(tile(5)->getCountLabel()->getString(), "X2");
    EXPECT_EQ(screen->getSelectCount(), 0);
}

// A refusal still plays the whole animation; then its dialog, over the slots still filled.
TEST_F(UnitCombineTest, RefusalsShowTheirDialogsAndKeepTheSlots) {
    openScreen();
    answerWith("unit/combine", R"({"result_code":9003,"result_msg":"Not enough coin"})");
    combineFives();
    // Same bracket as for a success: the refusal is already in, but its dialog has to wait for the
    // animation to end.
    app->step(3.1);
    EXPECT_TRUE(app->findByType<FailurePopup>().empty());
    app->step(0.15);
    auto dialogs = app->findByType<FailurePopup>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getKind(), FailurePopup::kKindCoin);
    EXPECT_EQ(screen->getSelectCount(), 2);
    // X0 because both units 5 still lie in the slots; a refusal gives neither back to its tile.
    EXPECT_EQ(tile(5)->getCountLabel()->getString(), "X0");
    // Closed so that the count of one dialog further down can only mean the new one.
    dialogs[0]->close();

    // Short of cash on the device: nothing is sent, the popup stays.
    ASSERT_TRUE(server->mergeUserInfo(kDevice, "{}"));
    // 19 cash against a price of 20, one short. The stored user document is changed directly,
    // since the check under test reads what the device holds.
    testsupport::setDocument(
        GameData::getInstance()->m_userDoc,
        std::string(R"({"result_code":0,"g_user_info":)") +
            std::regex_replace(kPlayer, std::regex(R"("cash":100)"), R"("cash":19)") + "}");
    server->clearLog();
    // No tile is tapped first: the refusal left both slots filled, so the button opens the popup
    // again straight away.
    tapNode(screen->getCombineButton());
    app->step(1.0);
    app->tapText("USE");
    settle();
    EXPECT_TRUE(requestsTo("unit/combine").empty());
    ASSERT_EQ(app->findByType<FailurePopup>().size(), 1u);
    EXPECT_EQ(app->findByType<FailurePopup>()[0]->getKind(), FailurePopup::kKindCash);
    EXPECT_NE(shownPopup<CombineConfirmPopup>(), nullptr);
}

// A refused restore shows its dialog and merges nothing; the slots stay as they were.
TEST_F(UnitCombineTest, ARefusedRestoreKeepsTheSlots) {
    openScreen();
    answerWith("unit/combine",
               R"({"result_code":0,"result_msg":"","combine_result":{"isSuccess":false,)"
               R"("unit_id":5,"unit_type":1},"unit_list":{"1":{"5":{"unit_count":0}}},)"
               R"("g_user_info":{"cash":100}})");
    // The code picks the kind of dialog: 9004 gives the cash one here, 9003 gave the coin one in
    // the test above.
    answerWith("unit/restore", R"({"result_code":9004,"result_msg":"Not enough cash"})");
    combineFives();
    app->step(3.3);
    app->step(1.0);
    app->tapText("USE");
    ASSERT_TRUE(settle());
    const auto dialogs = app->findByType<FailurePopup>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getKind(), FailurePopup::kKindCash);
    EXPECT_EQ(shownPopup<CombineResultPopup>(), nullptr);
    EXPECT_EQ(screen->getSelectCount(), 2);
    // Still the 100 that the combine answer brought; a refused restore leaves the user document
    // alone.
    EXPECT_EQ(testsupport::userInt("cash"), 100);
}

// --- Fusion -----------------------------------------------------------------------------------

TEST_F(UnitCombineTest, FusionTakesOilUnitsAndPaysOilOrCash) {
    // One oil below the price of 30, so that the first attempt further down fails by the smallest
    // margin.
    const std::string player =
        std::regex_replace(kPlayer, std::regex(R"("oil":100)"), R"("oil":29)");
    openScreen(kPageIndexUnitFusion, player);
    EXPECT_NE(dynamic_cast<UnitFusionLayer*>(screen), nullptr);
    // Unit 53 with oil -5 is listed and unit 52 with 0 is not, so it is 0 that keeps a unit off
    // this tab and not the sign. Without an oil member the two lists differ by type: unit 54 of
    // type 5 stands here, unit 9 of type 3 on the combine screen.
    EXPECT_EQ(listed(), (std::vector<int>{51, 53, 54}));
    EXPECT_EQ(screen->getCostLabel()->getString(), "0");

    tapTile(51);
    tapTile(51);
    EXPECT_EQ(screen->getCostLabel()->getString(), "30");
    auto* picture = dynamic_cast<engine::Sprite*>(
        screen->getSlot(1)->getChildByTag(UnitCombineLayer::kSlotPictureTag));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getFile(), "image/unit/unit_51.png");
    EXPECT_FLOAT_EQ(picture->getScaleX(), 1.15f);

    // One oil short: the alert, nothing sent, the popup stays.
    tapNode(screen->getCombineButton());
    app->step(1.0);
    CombineConfirmPopup* popup = shownPopup<CombineConfirmPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(NodeFinder::byText(popup, "Fusion").empty());
    EXPECT_EQ(NodeFinder::byText(popup, "45").size(), 1u);  // the list price, struck
    EXPECT_EQ(NodeFinder::byText(popup, "30").size(), 1u);
    // The cash figure at its list price is outlined.
    auto* cash = dynamic_cast<engine::Label*>(NodeFinder::byText(popup, "25").front());
    EXPECT_EQ(cash->getOutlineWidth(), 1);
    app->tapText("OK");
    settle();
    EXPECT_TRUE(requestsTo("unit/combine").empty());
    EXPECT_TRUE(app->findShownText("failure_oil_desc"));
    EXPECT_NE(shownPopup<CombineConfirmPopup>(), nullptr);
    app->step(1.0);
    app->tapText("OK");  // the alert's
    app->step(0.5);

    // With the price exactly: paid with oil.
    answerWith("unit/combine",
               R"({"result_code":0,"result_msg":"","combine_result":{"isSuccess":true,)"
               R"("unit_id":54,"unit_type":5},"unit_list":{},"g_user_info":{"oil":0}})");
    // Taken by reference, so the new value lands in the stored document itself. The confirmation
    // popup is still open from the failed attempt, and tapping its OK again shows that it reads
    // the oil at the tap and not when it was opened.
    auto& info = GameData::getInstance()->m_userDoc["g_user_info"];
    info["oil"].SetInt(30);
    app->tapText("OK");
    ASSERT_TRUE(settle());
    app->step(3.3);
    CombineResultPopup* result = shownPopup<CombineResultPopup>();
    ASSERT_NE(result, nullptr);
    result->close();
    // And with cash.
    tapTile(51);
    tapTile(51);
    tapNode(screen->getCombineButton());
    app->step(1.0);
    app->tapText("USE");
    ASSERT_TRUE(settle());
    const auto actions = actionsTo("unit/combine");
    // Two and not three: the attempt with 29 oil sent nothing. The two differ in the last field, 0
    // for oil and 1 for cash.
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_TRUE(std::regex_match(actions[0], std::regex(R"(^\d+::77::51::51::0$)"))) << actions[0];
    EXPECT_TRUE(std::regex_match(actions[1], std::regex(R"(^\d+::77::51::51::1$)"))) << actions[1];
}

// --- Against the server's rules, as the veteran -------------------------------------------------

// The veteran holds 21 kinds of unit, tanks and aircraft among them: each kind stands on the
// Combine tab or on the Fusion tab, never on both, and a pair of tanks combines.
TEST_F(UnitCombineTest, EveryUnitTheVeteranHoldsStandsOnOneTab) {
    seatVeteran();
    // Maps each unit to the page that listed it. emplace reports false when the unit is already
    // there, so a unit on both tabs, or twice on one, fails with its id.
    std::map<int, int> tabOf;
    for (int page : {kPageIndexUnitCombine, kPageIndexUnitFusion}) {
        SCOPED_TRACE(page);
        view = openArmyPage(page);
        UnitLayer* units = unitLayer(view);
        ASSERT_NE(units, nullptr);
        screen = page == kPageIndexUnitCombine ? units->getUnitCombineLayer()
                                               : units->getUnitFusionLayer();
        ASSERT_NE(screen, nullptr);
        for (int unitId : listed()) EXPECT_TRUE(tabOf.emplace(unitId, page).second) << unitId;
    }
    // The values are the page indexes, 14 for the combine page and 60 for the fusion page.
    // Comparing whole maps also catches a unit that stands on neither tab, which the emplace check
    // cannot see.
    const std::map<int, int> expected = {
        {101, 14}, {102, 14}, {103, 14}, {104, 14}, {105, 14}, {201, 14}, {202, 14},
        {203, 14}, {204, 14}, {301, 14}, {302, 14}, {303, 14}, {304, 14}, {401, 14},
        {402, 14}, {403, 14}, {404, 14}, {501, 60}, {502, 60}, {503, 60}, {504, 60},
    };
    EXPECT_EQ(tabOf, expected);

    // The loop ended on the fusion page, so view and screen have to be set to the combine page
    // before a tank can be tapped.
    view = openArmyPage(kPageIndexUnitCombine);
    screen = unitLayer(view)->getUnitCombineLayer();
    tapTile(201);
    tapTile(201);
    tapNode(screen->getCombineButton());
    app->step(1.0);
    app->tapText("OK");
    ASSERT_TRUE(settle());
    app->step(3.3);
    // No answer is canned here, so the combine may succeed or fail; the test asks only that a
    // result is shown and that the right request was sent.
    EXPECT_NE(shownPopup<CombineResultPopup>(), nullptr);
    const auto actions = actionsTo("unit/combine");
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_TRUE(std::regex_match(actions[0], std::regex(R"(^\d+::2001::201::201::0$)")))
        << actions[0];
}

}  // namespace
}  // namespace armytest
