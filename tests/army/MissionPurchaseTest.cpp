// Buying the units a mission lacks, from the row's "Do it" to the rows drawn again.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "MissionTestFixture.h"
#include "army/MissionUnitBuyPopupLayer.h"
#include "popups/FailurePopup.h"
#include "ui/ProfileThumb.h"

namespace {

using missions::MissionTest;

// Scout the Ford (the second row) needs 6 Scout Cars (2, 201, 650 coin each); the new player
// holds 4, with 5,000 coin and 300 oil.
class MissionPurchaseTest : public MissionTest {
protected:
    // Null unless exactly one purchase popup hangs under the main view's canvas, so the check in
    // openPurchase fails on a doubled popup just as on a missing one.
    MissionUnitBuyPopupLayer* popup() const {
        const auto found =
            engine::headless::NodeFinder::byType<MissionUnitBuyPopupLayer>(m_view->getCanvas());
        return found.size() == 1 ? found[0] : nullptr;
    }
    // Rows count from 0, so the default is Scout the Ford. The popup has to stand before any
    // further time is stepped; the second that follows comes before a test taps its buttons.
    void openPurchase(size_t row = 1) {
        ASSERT_TRUE(app->tap(doItOf(row)));
        ASSERT_NE(popup(), nullptr);
        app->step(1.0);
    }
    // Reads the client's stored unit document, not the server's. Its keys are strings, the type
    // first and then the unit id, as in "2", "201".
    static int unitCount(const char* type, const char* unitId) {
        return getInt(GameData::getSubDictionary_json(
            GameData::getSubDictionary_json(
                GameData::getSubDictionary_json(
                    GameData::getSubDictionary_json(GameData::getInstance()->m_unitDoc,
                                                    "unit_list"),
                    type),
                unitId),
            "unit_count"));
    }
};

// Follows one purchase: 6 needed less 4 held leaves 2 to buy, at 650 each 1,300 coin. Afterwards
// the same row has to run instead of offering units.
TEST_F(MissionPurchaseTest, BuyingTheMissingUnitsLetsTheMissionRun) {
    openMissions();
    ASSERT_EQ(rows()[1]->getMissingUnits().size(), 1u);
    openPurchase();
    EXPECT_EQ(popup()->getLocalZOrder(), MainView::kPopupZOrder);
    EXPECT_NE(app->findShownText("Scout Car"), nullptr);
    EXPECT_NE(app->findShownText("X2"), nullptr);
    EXPECT_EQ(app->findByText("$ 1,300").size(), 2u);  // the line and the total
    EXPECT_TRUE(server->requestLog().empty());

    app->tapText("BUY");
    EXPECT_EQ(popup(), nullptr);  // gone before the answer
    EXPECT_EQ(m_view->getLoadingLayer(), nullptr);
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    const auto sent = requestsTo("unit/buy_sell_proc");
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_TRUE(sent[0].action.has_value());
    // The token names the deal as type, unit id and count, so 2::201::2 buys two of unit 201 of
    // type 2. The leading number is left open: any digits pass.
    EXPECT_TRUE(std::regex_match(*sent[0].action, std::regex(R"(^\d+::buy::2::201::2$)")))
        << *sent[0].action;

    // 4 held and 2 bought. The coin falls by the same 1,300, from 5,000 to 3,700.
    EXPECT_EQ(unitCount("2", "201"), 6);
    // The total shown is what is paid.
    EXPECT_EQ(stored("coin"), 3700);
    EXPECT_EQ(stored("oil"), 300);
    // Looked up only after the answer, since the rows are drawn again by then. White means enough
    // units are held; a shortage is red.
    engine::Label* needed = rowLabel(rows()[1], "X6");
    ASSERT_NE(needed, nullptr);
    EXPECT_EQ(needed->getColor(), engine::Color3B::WHITE);
    EXPECT_TRUE(rows()[1]->getMissingUnits().empty());
    server->clearLog();
    runRow(1);
    EXPECT_EQ(requestsTo("mission/mission_do_proc").size(), 1u);
}

// The second offer must still ask for 2: closing neither buys nor adds to the count. The log is
// read at the end, so it covers both openings.
TEST_F(MissionPurchaseTest, CloseSendsNothingAndTheOfferStaysTheSame) {
    openMissions();
    openPurchase();
    app->tapText("CLOSE");
    EXPECT_EQ(popup(), nullptr);
    openPurchase();
    EXPECT_NE(app->findShownText("X2"), nullptr);
    EXPECT_TRUE(server->requestLog().empty());
}

// 100 coin do not cover the price of 1,300. The stored count has to stay at 4 and the row must
// still lack one kind of unit.
TEST_F(MissionPurchaseTest, ARefusedPurchaseOpensTheCoinShortageAndChangesNothing) {
    openMissions(R"({"coin":100})");
    openPurchase();
    app->tapText("BUY");
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    const auto shortage = engine::headless::NodeFinder::byType<FailurePopup>(m_view->getCanvas());
    ASSERT_EQ(shortage.size(), 1u);
    EXPECT_EQ(shortage[0]->getKind(), FailurePopup::kKindCoin);
    EXPECT_EQ(unitCount("2", "201"), 4);
    EXPECT_EQ(rows()[1]->getMissingUnits().size(), 1u);
}

TEST_F(MissionPurchaseTest, AnAnswerAfterThePageIsLeftStillStoresTheUnits) {
    openMissions();
    // Held before BUY is tapped, so that the answer cannot come until the release, after movePage
    // has taken the mission screen away.
    server->setOverride("unit/buy_sell_proc", gameserver::RouteOverride::held());
    openPurchase();
    app->tapText("BUY");
    m_view->movePage(kPageIndexBank, false, -1, -1);
    app->stepFrames(1);
    EXPECT_EQ(screen(), nullptr);
    server->release("unit/buy_sell_proc");
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    EXPECT_EQ(unitCount("2", "201"), 6);
    EXPECT_EQ(stored("coin"), 3700);
    // Back on page 1 the mission no longer asks for them.
    m_view->movePage(kPageIndexMission, false, -1, -1);
    app->stepFrames(1);
    EXPECT_TRUE(rows()[1]->getMissingUnits().empty());
}

// An answer nested 200,000 levels deep, which no parse that recursed could survive, is refused as
// unreadable: the failure alert shows, nothing is stored, and the screen plays on.
TEST_F(MissionPurchaseTest, ADeepAnswerShowsTheFailureAlertAndTheScreenPlaysOn) {
    openMissions();
    server->setOverride(
        "unit/buy_sell_proc",
        gameserver::RouteOverride::cannedText(std::string(200000, '[') + std::string(200000, ']')));
    openPurchase();
    app->tapText("BUY");
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    EXPECT_EQ(shownCount("Network Error"), 1u);
    EXPECT_EQ(unitCount("2", "201"), 4);
    EXPECT_EQ(rows()[1]->getMissingUnits().size(), 1u);

    app->tapText("OK");
    app->step(1.0);
    EXPECT_EQ(shownCount("Network Error"), 0u);
    // With the override gone the server answers by its own rules again, so the same purchase goes
    // through and brings the count from 4 to 6.
    server->clearOverrides();
    openPurchase();
    app->tapText("BUY");
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    EXPECT_EQ(unitCount("2", "201"), 6);
    EXPECT_TRUE(rows()[1]->getMissingUnits().empty());
}

// 500 units at 5,000,000 cost 2,500,000,000, above the 2,147,483,647 a signed 32-bit number can
// hold; 1 at 1,200 and 2 at 0 bring the total to 2,500,001,200.
TEST_F(MissionPurchaseTest, ThreeKindsAreListedInOrderAndTheirTotalHoldsPast32Bits) {
    const std::string unit = R"({"unit_id":%d,"unit_type":%t,"unit_name":"U%d","grade":3,)"
                             R"("plus":0,"unit_count":0,"coin":%c})";
    const auto record = [&unit](int type, int id, long long coin) {
        std::string text = unit;
        // Plain text replacement, not printf: %d stands in the template twice, in the id and in
        // the name, so each key is searched for until none is left. The loop ends because the
        // values are numbers and bring no key back.
        for (const auto& [key, value] :
             {std::pair{"%d", std::to_string(id)}, std::pair{"%t", std::to_string(type)},
              std::pair{"%c", std::to_string(coin)}}) {
            for (size_t at = text.find(key); at != std::string::npos; at = text.find(key))
                text.replace(at, 2, value);
        }
        return text;
    };
    const std::string units = R"({"result_code":0,"unit_list":{"2":{"15":)" +
                              record(2, 15, 5'000'000) + R"(},"3":{"30":)" + record(3, 30, 1200) +
                              R"(},"4":{"40":)" + record(4, 40, 0) + "}}}";
    const std::string missions =
        R"({"result_code":0,"mission_type":[{"mission_type":0,"type_name":"T","min_level":1}],)"
        R"("mission_main_data":{"mission_list":[{"mission_id":1,"mission_type":0,"min_level":1,)"
        R"("progress":0,"progress_max":5,"required_unit1_count":500,"required_unit1_type":2,)"
        R"("required_unit1_id":15,"required_unit2_count":1,"required_unit2_type":3,)"
        R"("required_unit2_id":30,"required_unit3_count":2,"required_unit3_type":4,)"
        R"("required_unit3_id":40}]}})";
    openWithDocuments(missions, units);
    openPurchase(0);
    EXPECT_EQ(popup()->getTotalCost(), 2'500'001'200LL);
    EXPECT_NE(app->findShownText("$ 2,500,000,000"), nullptr);
    EXPECT_NE(app->findShownText("$ 2,500,001,200"), nullptr);
    EXPECT_NE(app->findShownText("$ 0"), nullptr);  // a unit without a coin price
    std::vector<float> heights;
    for (auto* portrait : engine::headless::NodeFinder::byType<ProfileThumb>(popup())) {
        heights.push_back(portrait->getPositionY());
    }
    EXPECT_EQ(heights, (std::vector<float>{590.0f, 460.0f, 330.0f}));

    answerWith("unit/buy_sell_proc", R"({"result_code":0,"unit_info":[]})");
    app->tapText("BUY");
    ASSERT_TRUE(settle());
    const auto sent = requestsTo("unit/buy_sell_proc");
    ASSERT_EQ(sent.size(), 1u);
    // One request carries all three kinds as type, id and count, in the order of the mission's
    // slots: 2::15::500, 3::30::1, 4::40::2. The unit that costs nothing is sent too.
    EXPECT_TRUE(std::regex_match(sent[0].action.value_or(""),
                                 std::regex(R"(^\d+::buy::2::15::500::3::30::1::4::40::2$)")))
        << sent[0].action.value_or("");
}

}  // namespace
