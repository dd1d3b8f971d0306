// The unit catalogue (the Units tab): the boxes drawn from the unit document, the type buttons,
// and buying and selling through the popup against the local game server.

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "army/UnitBuyLayer.h"
#include "army/UnitBuyPopupLayer.h"
#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "popups/FailurePopup.h"
#include "scenes/PageIndex.h"
#include "tests/army/ArmyTestFixture.h"
#include "ui/CommonButton.h"

namespace armytest {
namespace {

// Level 10, 1,234 upkeep, 30 more units allowed by a wonder.
constexpr const char* kPlayer =
    R"({"user_id":77,"user_name":"Ada","level":10,"rank":0,"coin":50000,"cash":100,"oil":50,)"
    R"("upkeep":1234,"tutorial_step":5,"wonder_effect":{"UNIT_BATTLE":30}})";

// Checks what the catalogue draws from a unit document and how it changes after a trade. The first
// fixture answers unit/main and unit/buy_sell_proc with canned text, so a case decides each
// figure; the second derives from it and lets the local server work out the answers for a seated
// veteran. Both leave the page's list in catalogue, and the cases reach a box's controls through
// it by unit id. A trade runs from a box's button through the popup's confirm button and settle()
// to the boxes, the stored user info and the server's log. unit() writes one record of the canned
// documents, with the same grade, upkeep and resale price for each unit.
std::string unit(int id, int type, const char* name, int minLevel, int count, int coin, int cash,
                 int oil) {
    return "\"" + std::to_string(id) + R"(":{"unit_id":)" + std::to_string(id) +
           R"(,"unit_type":)" + std::to_string(type) + R"(,"unit_name":")" + name +
           R"(","grade":2,"plus":0,"attack":10,"defense":8,"upkeep":3,"unit_count":)" +
           std::to_string(count) + R"(,"min_level":)" + std::to_string(minLevel) + R"(,"coin":)" +
           std::to_string(coin) + R"(,"cash":)" + std::to_string(cash) + R"(,"oil":)" +
           std::to_string(oil) + R"(,"resold_coin":100})";
}

// Type 1 in this order: Alpha available, Bravo and Charlie beyond the level, Delta held without
// a price, Echo priced in cash with oil; type 2 Foxtrot priced in oil; type 3 empty.
const std::string kCatalogue =
    R"({"result_code":0,"result_msg":"","unit_list":{"unit_count":40,)"
    R"("user_allowed_unit_count":120,"1":{)" +
    unit(11, 1, "Alpha", 1, 2, 1200, 0, 0) + "," + unit(12, 1, "Bravo", 20, 0, 500, 0, 0) + "," +
    unit(13, 1, "Charlie", 25, 0, 800, 0, 0) + "," + unit(14, 1, "Delta", 1, 3, 0, 0, 0) + "," +
    unit(15, 1, "Echo", 1, 0, 0, 20, 5) + R"(},"2":{)" + unit(21, 2, "Foxtrot", 1, 1, 0, 0, 7) +
    R"(},"3":{}}})";

// Fixture for cases with canned answers. The player is level 10, so records with a higher
// min_level count as locked.
class UnitCatalogueTest : public ArmyTest {
protected:
    void SetUp() override {
        ArmyTest::SetUp();
        // The capacity and lock texts are formats with numbers in them, so the table has to be in
        // place before the page draws, or "Units 40 / 150" could not be compared.
        useLanguageTable({{"unit_list_count_desc", "Units %d / %d"},
                          {"open_unit_limit_level", "Opens at level %d"},
                          {"Hold", "Hold"}});
    }

    // The player and the answer to unit/main are set before the page opens, because the boxes
    // drawn on opening depend on both: the level decides which units are locked and the document
    // which exist. A page without a unit layer leaves catalogue null and records a failure.
    MainView* openCatalogue(const std::string& unitMain = kCatalogue) {
        setUserInfo(kPlayer);
        answerWith("unit/main", unitMain);
        MainView* view = openCannedArmyPage(kPageIndexUnit);
        catalogue = unitLayer(view) ? unitLayer(view)->getUnitBuyLayer() : nullptr;
        EXPECT_NE(catalogue, nullptr);
        return view;
    }

    // The box of a unit drawn on the list, found by its Hold figure.
    engine::Node* boxOf(int unitId) const {
        // Null means that the unit has no controls, which holds for a locked unit as well as for
        // one not drawn. Controls can outlive the display of their type, so a box returned here is
        // not proof that it is on the list now.
        const UnitBuyLayer::RowControls* controls = catalogue->rowControls(unitId);
        return controls && controls->hold ? controls->hold->getParent() : nullptr;
    }
    UnitBuyPopupLayer* popup() const {
        auto popups = app->findByType<UnitBuyPopupLayer>();
        // Null stands for no popup and also for more than one, so a case that opens several in
        // turn has to close each before the next.
        return popups.size() == 1 ? popups[0] : nullptr;
    }

    // Set by the functions that open the page and used on through later trades, while the popup is
    // looked up anew each time.
    UnitBuyLayer* catalogue = nullptr;
};

TEST_F(UnitCatalogueTest, BoxesFollowTheRecords) {
    openCatalogue();
    struct Case {
        int unitId;
        const char* price;  // "" when no box is drawn
        const char* icon;
        bool buy;
        bool sell;
    };
    // Alpha can be bought and sold. Delta lists no price, so BUY is off, but 3 are held and SELL
    // is on. Echo lists 20 cash and 5 oil, and the cash is what is shown; none is held, so SELL is
    // off. Bravo needs level 20 and Charlie 25, both above the player's 10, so neither has
    // controls.
    const Case cases[] = {
        {11, "$ 1,200", nullptr, true, true},
        {12, "", nullptr, false, false},  // the locked box, without buttons
        {13, "", nullptr, false, false},  // not drawn at all
        {14, "Not available", nullptr, false, true},
        {15, "20", "image/common/icon_cash.png", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitId);
        engine::Node* box = boxOf(c.unitId);
        // An empty price marks a unit without controls, for which there is nothing more to look
        // at.
        if (*c.price == '\0') {
            EXPECT_EQ(box, nullptr);
            continue;
        }
        ASSERT_NE(box, nullptr);
        const auto texts = textsUnder(box);
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.price), texts.end());
        if (c.icon) {
            engine::Node* price = NodeFinder::byText(box, c.price).front();
            auto icons = NodeFinder::byType<engine::Sprite>(price);
            // Exactly one sprite under the price: a second icon for Echo's oil would fail here.
            ASSERT_EQ(icons.size(), 1u);
            EXPECT_EQ(icons[0]->getFile(), c.icon);
        }
        const UnitBuyLayer::RowControls* controls = catalogue->rowControls(c.unitId);
        EXPECT_EQ(controls->buy->isEnabled(), c.buy);
        EXPECT_EQ(controls->sell->isEnabled(), c.sell);
    }
    // One locked box, for the first unit beyond the level; Charlie is not drawn.
    const auto listed = textsUnder(catalogue->getListLayer());
    // Searches the texts of the whole list, because the locked box has no controls through which
    // boxOf() could find it.
    const auto has = [&listed](const char* text) {
        return std::find(listed.begin(), listed.end(), text) != listed.end();
    };
    EXPECT_TRUE(has("Opens at level 20"));
    EXPECT_FALSE(has("Charlie"));
    EXPECT_TRUE(has("(Expendable)"));
    // The 40 is the document's own unit_count, not a sum over the records, which hold 6 together.
    // The 150 is the 120 allowed plus the 30 of the player's UNIT_BATTLE wonder effect.
    EXPECT_EQ(catalogue->getCapacityLabel()->getString(), "Units 40 / 150");
    EXPECT_EQ(catalogue->getUpkeepLabel()->getString(), "upkeep: $1,234");
    // Header bar, four boxes, the locked box.
    EXPECT_EQ(catalogue->getListLayer()->getChildrenCount(), 5u);
}

TEST_F(UnitCatalogueTest, TypeButtonsRedrawFromTheStoredDocument) {
    MainView* view = openCatalogue();
    app->tapText("unit_type_2");
    settle();
    // No request after the tap shows that the new type comes from the document already in the
    // store. The check also relies on the log being empty once the page is open.
    EXPECT_TRUE(routes().empty());
    EXPECT_EQ(catalogue->getSelectedType(), 2);
    engine::Node* box = boxOf(21);
    ASSERT_NE(box, nullptr);
    // Foxtrot lists 7 oil and nothing else, so the oil icon goes with the figure.
    engine::Node* price = NodeFinder::byText(box, "7").front();
    EXPECT_EQ(NodeFinder::byType<engine::Sprite>(price).front()->getFile(),
              "image/common/icon_oil.png");
    EXPECT_FALSE(app->findShownText("Alpha"));
    EXPECT_EQ(view->getLoadingLayer(), nullptr);

    // A type without records: the header bar only.
    app->tapText("unit_type_3");
    // One child is the bar alone; the locked box of type 1 must be gone as well, which the next
    // check confirms by its text.
    EXPECT_EQ(catalogue->getListLayer()->getChildrenCount(), 1u);
    EXPECT_FALSE(app->findShownText("Opens at level 20"));
    EXPECT_TRUE(routes().empty());
}

// Boxes are found again by their unit's id, whatever order the ids come in and whichever type
// was shown last: type 1 lists 30, 10 and 20, type 2 lists 15. The controls of a type not shown
// stay until its boxes are drawn again.
TEST_F(UnitCatalogueTest, EveryUnitKeepsTheControlsOfItsOwnBox) {
    openCatalogue(R"({"result_code":0,"result_msg":"","unit_list":{"unit_count":4,)"
                  R"("user_allowed_unit_count":120,"1":{)" +
                  unit(30, 1, "Thirty", 1, 1, 100, 0, 0) + "," +
                  unit(10, 1, "Ten", 1, 1, 100, 0, 0) + "," +
                  unit(20, 1, "Twenty", 1, 1, 100, 0, 0) + R"(},"2":{)" +
                  unit(15, 2, "Fifteen", 1, 1, 100, 0, 0) + "}}}");
    // Checks that the controls found by id belong to a box that is on the list now and bears the
    // right name. The parent check is needed because controls of a type no longer shown are not
    // null. A failed ASSERT_NE leaves just this lambda, so the other units are still checked.
    const auto expectShown = [this](int unitId, const char* name) {
        SCOPED_TRACE(name);
        engine::Node* box = boxOf(unitId);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getParent(), catalogue->getListLayer());
        const auto texts = textsUnder(box);
        EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end());
    };
    const std::pair<int, const char*> typeOne[] = {{10, "Ten"}, {20, "Twenty"}, {30, "Thirty"}};
    for (const auto& [id, name] : typeOne) expectShown(id, name);
    // Type 2 has not been drawn yet, so its unit has no controls.
    EXPECT_EQ(catalogue->rowControls(15), nullptr);

    app->tapText("unit_type_2");
    settle();
    // Id 15 falls between 10 and 20, so it joins the known ids in the middle and not at the end; a
    // lookup that relied on position would give the wrong box here or after the return to type 1.
    expectShown(15, "Fifteen");
    for (const auto& unit : typeOne) EXPECT_NE(catalogue->rowControls(unit.first), nullptr);

    app->tapText("unit_type_1");
    settle();
    for (const auto& [id, name] : typeOne) expectShown(id, name);
    // Drawing type 1 again replaces its own controls and leaves those of type 2 alone.
    EXPECT_NE(catalogue->rowControls(15), nullptr);
}

TEST_F(UnitCatalogueTest, ThePopupSendsTheTokenOfTheQuantityChosen) {
    openCatalogue();
    tapNode(catalogue->rowControls(11)->buy.get());
    ASSERT_NE(popup(), nullptr);
    // Lets the popup's entrance pass before the stepper is tapped.
    app->step(1.0);
    for (int tap = 0; tap < 6; ++tap) app->tap(stepper(UnitBuyPopupLayer::kPlusName));  // to 20
    EXPECT_EQ(popup()->getQtyLabel()->getString(), "X20");
    // The sixth tap reaches 20, and 20 times Alpha's 1,200 coin is 24,000.
    EXPECT_EQ(popup()->getPriceLabel()->getString(), "$24,000");
    // The answer has to be in place before BUY is tapped, since that tap sends the request. The
    // negative result_code makes it a refusal.
    answerWith("unit/buy_sell_proc", R"({"result_code":-7,"result_msg":"Refused here"})");
    app->tapText("BUY");
    settle();
    const auto actions = actionsTo("unit/buy_sell_proc");
    ASSERT_EQ(actions.size(), 1u);
    // The quantity sent is the one on the label, and type 1 and id 11 are those of the box whose
    // button opened the popup.
    EXPECT_TRUE(std::regex_match(actions[0], std::regex(R"(^\d+::buy::1::11::20$)"))) << actions[0];
    // A refusal other than coin: the server's message, and nothing else changes.
    EXPECT_TRUE(app->findShownText("Refused here"));
    EXPECT_EQ(popup(), nullptr);
    // The 2 is Alpha's count in the document, so the refused purchase of 20 has added nothing.
    EXPECT_EQ(catalogue->rowControls(11)->hold->getString(), "2");
}

// The answer's figures after a purchase: the capacity keeps the wonder's units, and BUY stays
// off on a box without a price whatever the level.
TEST_F(UnitCatalogueTest, AnAnswerKeepsTheListsRules) {
    openCatalogue();
    tapNode(catalogue->rowControls(14)->sell.get());
    // The answer gives new counts and a new upkeep but no allowed number, so the 150 below must
    // come from the earlier 120 and the wonder's 30. Delta goes from 3 to 2, and its record still
    // has a price of 0 in each currency.
    answerWith("unit/buy_sell_proc",
               R"({"result_code":0,"result_msg":"","unit_count":39,"UnitBuyPopupType":1,)"
               R"("g_user_info":{"upkeep":1231},"unit_info":[{"unit_type":"1","unit_id":"14",)"
               R"("unit_count":2,"min_level":1,"coin":0,"cash":0,"oil":0}]})");
    app->tapText("SELL");
    settle();
    EXPECT_EQ(catalogue->getCapacityLabel()->getString(), "Units 39 / 150");
    EXPECT_EQ(catalogue->getUpkeepLabel()->getString(), "upkeep: $1,231");
    EXPECT_EQ(catalogue->rowControls(14)->hold->getString(), "2");
    // A min_level of 1 is within the player's level 10, so the missing price alone keeps BUY off.
    EXPECT_FALSE(catalogue->rowControls(14)->buy->isEnabled());
    EXPECT_TRUE(catalogue->rowControls(14)->sell->isEnabled());
    ASSERT_NE(popup(), nullptr);
    // UnitBuyPopupType 1 brings the popup back in the sell mode, now with the new count.
    EXPECT_EQ(popup()->getMode(), UnitBuyPopupLayer::kModeSell);
    EXPECT_TRUE(app->findShownText("Hold: 2"));
    // The box was brought up to date from the answer itself, without loading the list again.
    EXPECT_TRUE(requestsTo("unit/main").empty());
}

// unit_info with its ids as numbers is read like the texts; without a usable record the
// answer's figures are kept and the list comes again from the server.
TEST_F(UnitCatalogueTest, UnitInfoAsNumbersOrMissing) {
    struct Case {
        const char* unitInfo;
        bool reopens;
    };
    // The first record can be matched to Alpha although its type and id are numbers. The others
    // cannot be used: an empty list, a type that is no number, and an id that type 1 does not
    // have. reopens is true where the popup returns from the answer alone, and false where
    // unit/main is requested instead.
    const Case cases[] = {
        {R"([{"unit_type":1,"unit_id":11,"unit_count":3}])", true},
        {R"([])", false},
        {R"([{"unit_type":"x","unit_id":"11","unit_count":3}])", false},
        {R"([{"unit_type":"1","unit_id":"99","unit_count":3}])", false},
    };
    openCatalogue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitInfo);
        tapNode(catalogue->rowControls(11)->buy.get());
        // The coin figure is the 50,000 held less Alpha's 1,200. It stands outside unit_info and
        // must reach the store in each case, whether or not the record can be used.
        answerWith("unit/buy_sell_proc",
                   std::string(R"({"result_code":0,"result_msg":"","unit_count":41,)") +
                       R"("UnitBuyPopupType":0,"g_user_info":{"coin":48800},"unit_info":)" +
                       c.unitInfo + "}");
        // Cleared for each case, so that the count of unit/main requests below covers this
        // purchase alone.
        server->clearLog();
        app->tapText("BUY");
        settle();
        EXPECT_EQ(popup() != nullptr, c.reopens);
        EXPECT_EQ(requestsTo("unit/main").size(), c.reopens ? 0u : 1u);
        EXPECT_EQ(testsupport::userInt("coin"), 48800);
        // popup() finds a popup only while it is the single one, so one left open would make the
        // next case read null.
        if (UnitBuyPopupLayer* shown = popup()) shown->close();
    }
}

// Text that is not JSON ends like a refusal: a message appears, the popup goes and the box keeps
// its count of 2. It differs in showing the network error and not a text from the answer.
TEST_F(UnitCatalogueTest, AnUnreadableAnswerChangesNothing) {
    openCatalogue();
    tapNode(catalogue->rowControls(11)->buy.get());
    answerWith("unit/buy_sell_proc", "not json");
    app->tapText("BUY");
    settle();
    EXPECT_TRUE(app->findShownText("Network Error"));
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(catalogue->rowControls(11)->hold->getString(), "2");
}

// --- Against the server's rules, as the veteran
// ---------------------------------------------------

class UnitTradeRoundTripTest : public UnitCatalogueTest {
protected:
    // The veteran is seated before the page opens, so the boxes are drawn from that player's units
    // and level.
    MainView* openVeteranCatalogue() {
        seatVeteran();
        MainView* view = openArmyPage(kPageIndexUnit);
        catalogue = unitLayer(view) ? unitLayer(view)->getUnitBuyLayer() : nullptr;
        EXPECT_NE(catalogue, nullptr);
        return view;
    }
    // Loads the unit document from the server again and reads the count there, so the result does
    // not rest on what the page changed after a trade. It looks under type 3 only, and the load
    // refreshes the document in the store.
    long long heldOnServer(int unitId) {
        GameData* store = GameData::getInstance();
        bool loaded = false;
        store->getDragonInfo([&](bool ok) { loaded = ok; });
        // The callback writes to a local variable by reference, so the answer must have come back
        // before this function returns.
        settle();
        EXPECT_TRUE(loaded);
        return GameData::getInt_json(
            GameData::getSubDictionary_json(
                GameData::getSubDictionary_json(
                    GameData::getSubDictionary_json(store->m_unitDoc, "unit_list"), "3"),
                std::to_string(unitId)),
            "unit_count");
    }
};

// Mortar Teams (3, 301): 650 coin each, 325 back; the veteran holds 10 and 254,000 coin.
TEST_F(UnitTradeRoundTripTest, BuyingAndSellingChangeTheServersFigures) {
    openVeteranCatalogue();
    // Taken before the trade, because the stored total is expected to rise by the 2 bought.
    const int unitsBefore = GameData::getInt_json(
        GameData::getSubDictionary_json(GameData::getInstance()->m_unitDoc, "unit_list"),
        "unit_count");
    app->tapText("unit_type_3");
    tapNode(catalogue->rowControls(301)->buy.get());
    // One tap raises the quantity from 1 to 2, which gives the cost of 2 times 650, or 1,300 coin,
    // and the new count of 12.
    app->tap(stepper(UnitBuyPopupLayer::kPlusName));
    app->tapText("BUY");
    ASSERT_TRUE(settle());
    const auto bought = actionsTo("unit/buy_sell_proc");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_TRUE(std::regex_match(bought[0], std::regex(R"(^\d+::buy::3::301::2$)"))) << bought[0];
    EXPECT_EQ(serverInfo("coin"), 254000 - 2 * 650);
    // The server's purse and the client's copy are checked separately; both must stand at 252,700.
    EXPECT_EQ(testsupport::userInt("coin"), 254000 - 2 * 650);
    EXPECT_EQ(catalogue->rowControls(301)->hold->getString(), "12");
    // The upkeep is compared with the server's present figure and not a fixed number, so page and
    // server must agree after the purchase.
    EXPECT_EQ(catalogue->getUpkeepLabel()->getString(),
              "upkeep: $" + VtCommonUtils::addCommas(*serverInfo("upkeep"), false));
    // All units held, and the army's 65 with the veteran's wonder's 2.
    EXPECT_EQ(catalogue->getCapacityLabel()->getString(),
              "Units " + std::to_string(unitsBefore + 2) + " / 67");
    // After a success the popup is there again in the same mode with the new count, so it has to
    // be closed before the sale opens another.
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getMode(), UnitBuyPopupLayer::kModeBuy);
    EXPECT_TRUE(app->findShownText("Hold: 12"));
    popup()->close();

    tapNode(catalogue->rowControls(301)->sell.get());
    // Drops the purchase from the log; otherwise two actions would be found where one sale is
    // expected.
    server->clearLog();
    app->tapText("SELL");
    ASSERT_TRUE(settle());
    const auto sold = actionsTo("unit/buy_sell_proc");
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_TRUE(std::regex_match(sold[0], std::regex(R"(^\d+::sell::3::301::1$)"))) << sold[0];
    // 252,700 and the 325 of one resale make 253,025.
    EXPECT_EQ(serverInfo("coin"), 254000 - 2 * 650 + 325);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getMode(), UnitBuyPopupLayer::kModeSell);
    EXPECT_TRUE(app->findShownText("Hold: 11"));
    // 10 held, 2 bought and 1 sold leave 11, this time read from a fresh load.
    EXPECT_EQ(heldOnServer(301), 11);
}

TEST_F(UnitTradeRoundTripTest, TooLittleCoinOpensTheCoinDialog) {
    openVeteranCatalogue();
    // The coin is lowered on the server alone, after the page has loaded, so the client still lets
    // BUY through and the refusal comes from the server: 100 coin does not cover the 650 of unit
    // 101.
    ASSERT_TRUE(server->mergeUserInfo(kDevice, R"({"coin":100})"));
    tapNode(catalogue->rowControls(101)->buy.get());
    app->tapText("BUY");
    ASSERT_TRUE(settle());
    const auto dialogs = app->findByType<FailurePopup>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getKind(), FailurePopup::kKindCoin);
    EXPECT_EQ(popup(), nullptr);
    // The refused purchase has taken nothing.
    EXPECT_EQ(serverInfo("coin"), 100);
}

// What the popup shows for one unit is what the purchase takes: the figure of its price label,
// from the purse its icon names (coin without one), whatever other prices the unit lists.
TEST_F(UnitTradeRoundTripTest, APurchaseTakesThePriceThePopupShows) {
    seatVeteran();
    // The level is raised between seating the veteran and opening the page, so that the boxes are
    // drawn for level 30; openVeteranCatalogue() would open the page too early for that.
    ASSERT_TRUE(server->mergeUserInfo(kDevice, R"({"level":30})"));
    MainView* view = openArmyPage(kPageIndexUnit);
    catalogue = unitLayer(view) ? unitLayer(view)->getUnitBuyLayer() : nullptr;
    ASSERT_NE(catalogue, nullptr);
    const struct {
        int type;
        int unitId;
        const char* shown;
        // Where a unit lists several prices, coin comes before cash and cash before oil.
        const char* purse;
    } cases[] = {
        {1, 101, "$ 650", "coin"},     // coin alone
        {1, 105, "$ 12,800", "coin"},  // 45 cash listed as well
        {1, 106, "75", "cash"},        // cash alone
        {5, 501, "$ 1,700", "coin"},   // 30 oil listed as well
        {5, 505, "75", "cash"},        // 90 oil listed as well
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unitId);
        const auto typeButton =
            NodeFinder::byText(catalogue, "unit_type_" + std::to_string(c.type));
        ASSERT_FALSE(typeButton.empty());
        tapNode(typeButton.front());
        tapNode(catalogue->rowControls(c.unitId)->buy.get());
        ASSERT_NE(popup(), nullptr);
        engine::Label* price = popup()->getPriceLabel();
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->getString(), c.shown);
        const auto icons = NodeFinder::byType<engine::Sprite>(price);
        // The purse is worked out from the icon on the label, so the amounts below are tested
        // against what the player sees and not against the table.
        const std::string purse = icons.empty()                                         ? "coin"
                                  : icons[0]->getFile() == "image/common/icon_cash.png" ? "cash"
                                                                                        : "oil";
        EXPECT_EQ(purse, c.purse);
        // Leaves the digits alone, so "$ 12,800" becomes 12800. The quantity stays at 1, so this
        // figure is the whole cost.
        const std::string digits = std::regex_replace(price->getString(), std::regex("[^0-9]"), "");
        std::map<std::string, long long> before;
        // Taken anew for each case, since the purchases of earlier cases have already lowered the
        // purses.
        for (const char* member : {"coin", "cash", "oil"}) before[member] = *serverInfo(member);

        app->tapText("BUY");
        ASSERT_TRUE(settle());
        for (const char* member : {"coin", "cash", "oil"}) {
            // The purse shown loses the full price and the other two lose 0, so a purchase that
            // also took the second listed price, such as the 45 cash of unit 105, would fail.
            const long long taken = member == purse ? std::stoll(digits) : 0;
            EXPECT_EQ(*serverInfo(member), before[member] - taken) << member;
            EXPECT_EQ(testsupport::userInt(member), before[member] - taken) << member;
        }
        ASSERT_NE(popup(), nullptr);
        // The popup that returns after the purchase is closed, so that popup() finds a single one
        // in the next case.
        popup()->close();
    }
}

}  // namespace
}  // namespace armytest
