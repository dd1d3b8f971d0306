// The wonder tab: its builders, the state of each row, the one-second tick and the effect
// lines.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyTestFixture.h"
#include "economy/BuildingLayer.h"
#include "economy/WonderBuyLayer.h"
#include "economy/WonderBuyPopupLayer.h"
#include "economy/WonderRow.h"
#include "economy/WonderTimes.h"
#include "engine/MenuItemSprite.h"
#include "engine/ProgressTimer.h"
#include "scenes/PageIndex.h"
#include "ui/CommonButton.h"

namespace {

using economy::EconomyTest;

// A record of group 1 of a wonder/main answer: the members given, then defaults for the rest
// (the first of two members of one name is the one read).
std::string wonder(int id, const std::string& members) {
    // The members are written before a comma, so at least one must be given: an empty string would
    // leave "{," and no valid JSON. With id 7 and "coin":0 the record reads
    // "7":{"coin":0,"wonder_id":7,...,"coin":100,...} and its price in coins is 0.
    return "\"" + std::to_string(id) + "\":{" + members + R"(,"wonder_id":)" + std::to_string(id) +
           R"(,"wonder_type":1,"wonder_name":"W)" + std::to_string(id) +
           R"(","description":"","min_level":1,"coin":100,"cash":0,"effect_value":1,)"
           R"("is_progress":0,"start_time":0,"end_time":0,"collect_time":0,"upgrade_time":60})";
}

// Joins the records with commas as the members of group "1"; no records give an empty group, which
// is still valid JSON. Two records of one id would clash on their key, so each test gives every
// wonder its own.
std::string wonderList(const std::vector<std::string>& records) {
    std::string members;
    for (const std::string& record : records) members += (members.empty() ? "" : ",") + record;
    return R"({"result_code":0,"result_msg":"","wonder_list":{"1":{)" + members + "}}}";
}

// Item 22 stands for the builders here and comes twice, with counts 3 and 9, so that a total of 3
// shows that the later entry neither replaces the first nor is added to it. Item 6 must not count
// at all.
constexpr const char* kThreeBuilders =
    R"({"result_code":0,"result_msg":"","shop_data":[{"item_id":6,"item_count":1},)"
    R"({"item_id":22,"item_count":3,"price":25},{"item_id":22,"item_count":9}]})";

class WonderListTest : public EconomyTest {
protected:
    // The player on the buildings page, then the Wonder tab touched: the list of that answer is
    // shown and the tick has not run yet.
    WonderBuyLayer* openWonders(const std::string& answer, const std::string& player = "{}") {
        // Set before the tab is touched, so that the list is there when the tab asks for it.
        answerWith("wonder/main", answer);
        m_view = openWithPlayer(player, kPageIndexBuilding);
        app->tapText("Wonder");
        EXPECT_TRUE(settle());
        // A single frame is far less than a second, so the first app->step(1.0) of a test brings
        // the first tick.
        app->stepFrames(1);
        // Null when the page shown is not the buildings page. The tests stop on a null tab with
        // ASSERT_NE before they use it.
        auto* screen = dynamic_cast<BuildingLayer*>(m_view->getCurrentScreen());
        return screen ? screen->getWonderScreen() : nullptr;
    }
    // Looks the row up afresh on each call. A missing row is reported here but does not end the
    // test: the caller gets a Nodes with nothing in it, which is why the loops over rows check one
    // pointer before they follow the others.
    WonderRow::Nodes nodes(WonderBuyLayer* tab, int id) const {
        const auto found = WonderRow::Nodes::find(tab->getNodes(), id);
        EXPECT_TRUE(found) << "no row for " << id;
        return found.value_or(WonderRow::Nodes{});
    }

    // Set by openWonders and null until then; the popup test searches it for the popup that a row
    // opens.
    MainView* m_view = nullptr;
};

TEST_F(WonderListTest, RowsShowTheirStateAndTheBuildersTheirCounts) {
    useLanguageTable({{"open_building_limit_level", "From level %d"}});
    answerWith("shop/main", kThreeBuilders);
    // Each record brings out one state. Wonder 3 has run 3599 of its 3600 seconds, as end_time is
    // minus the time left; wonder 4 has none left; 5 can go no higher; 6 asks for a level the
    // player has not reached; 7 costs cash because its coin price is 0.
    WonderBuyLayer* tab = openWonders(wonderList({
        wonder(1, R"("wonder_level":0)"),
        wonder(2, R"("wonder_level":2)"),
        wonder(3, R"("wonder_level":1,"is_progress":1,"start_time":3599,"end_time":-1)"),
        wonder(4, R"("wonder_level":1,"is_progress":1,"start_time":60,"end_time":0)"),
        wonder(5, R"("wonder_level":12)"),
        wonder(6, R"("wonder_level":0,"min_level":99)"),
        wonder(7, R"("wonder_level":1,"coin":0,"cash":50)"),
    }));
    ASSERT_NE(tab, nullptr);

    struct Row {
        int id;
        const char* caption;
        // Checked besides the caption, since the tag sits on the menu item and could differ from
        // the text shown.
        int tag;
        bool enabled;
        const char* coin;  // the price shown, null for none
        const char* cash;
        bool bar;
    };
    const Row rows[] = {
        {1, "Build", WonderRow::kBuild, true, "$ 100", nullptr, false},
        {2, "Upgrade", WonderRow::kUpgrade, true, "$ 100", nullptr, false},
        {3, "Finish", WonderRow::kFinish, true, nullptr, "1", true},  // a second left: 1 cash
        {4, "Complete", WonderRow::kComplete, true, nullptr, nullptr, true},
        {5, "Upgrade", WonderRow::kUpgrade, false, nullptr, nullptr, false},
        {6, "Build", WonderRow::kBuild, false, "$ 100", nullptr, false},
        {7, "Upgrade", WonderRow::kUpgrade, true, nullptr, "50", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const WonderRow::Nodes shown = nodes(tab, row.id);
        // Stops before the pointers below are followed, in case the lookup came back empty.
        ASSERT_NE(shown.mainButton, nullptr);
        EXPECT_EQ(shown.mainButton->getLabel()->getString(), row.caption);
        EXPECT_EQ(shown.mainButton->getItem()->getTag(), row.tag);
        EXPECT_EQ(shown.mainButton->isEnabled(), row.enabled);
        // A price that does not apply is hidden, and the text left in its label does not matter.
        EXPECT_EQ(shown.coin->isVisible(), row.coin != nullptr);
        if (row.coin) {
            EXPECT_EQ(shown.coin->getString(), row.coin);
        }
        EXPECT_EQ(shown.cash->isVisible(), row.cash != nullptr);
        if (row.cash) {
            EXPECT_EQ(shown.cash->getString(), row.cash);
        }
        EXPECT_EQ(shown.progressFrame->isVisible(), row.bar);
        // Wonders 1 and 6 are at level 0, not built yet, and so have no level to show.
        EXPECT_EQ(shown.level->isVisible(), row.id != 1 && row.id != 6);
    }
    EXPECT_EQ(nodes(tab, 3).progressLabel->getString(), "1s");
    // Exactly one match each: only wonder 5 is at its highest level and only wonder 6 is held back
    // by min_level.
    EXPECT_EQ(engine::headless::NodeFinder::byText(tab, "MAX LEVEL").size(), 1u);
    EXPECT_EQ(engine::headless::NodeFinder::byText(tab, "From level 99").size(), 1u);
    // The first builder item counts: three, two of them at work.
    EXPECT_EQ(tab->getTotalBuilders(), 3);
    // Wonders 3 and 4 keep a builder each. Number 4 has run its time but holds its builder until
    // it is completed, which leaves 3 - 2 = 1 free.
    EXPECT_EQ(tab->getBusyBuilders(), 2);
    EXPECT_FALSE(engine::headless::NodeFinder::byText(tab, "Builder : 1 / 3").empty());

    // The tick moves the bars on and leaves the buttons: the second left runs out, then the
    // bar says so while the button still reads Finish.
    app->step(1.0);
    EXPECT_EQ(nodes(tab, 3).progressLabel->getString(), "0s");
    // 3599 + 1 of 3600 seconds fill the bar; the label still counts "0s" in this tick and changes
    // to "Completed" in the next.
    EXPECT_EQ(nodes(tab, 3).progress->getPercentage(), 100.0f);
    app->step(1.0);
    EXPECT_EQ(nodes(tab, 3).progressLabel->getString(), "Completed");
    EXPECT_EQ(nodes(tab, 3).mainButton->getLabel()->getString(), "Finish");
}

TEST_F(WonderListTest, CollectOpensWhenItsPeriodHasPassedSinceTheLastCollection) {
    // Wonder 101 is one second short of a period of 14400 seconds. The other three must stay
    // closed for different reasons: no period, level 0, and construction still going on.
    WonderBuyLayer* tab = openWonders(wonderList({
        wonder(101, R"("wonder_level":1,"collect_time":14399)"),
        wonder(106, R"("wonder_level":1,"collect_time":50)"),
        wonder(102, R"("wonder_level":0,"collect_time":99999)"),
        wonder(103, R"("wonder_level":2,"is_progress":1,"start_time":10,"end_time":-10)"),
    }));
    ASSERT_NE(tab, nullptr);
    struct Row {
        int id;
        bool shown;
        bool enabled;
        const char* countdown;  // null: hidden
    };
    const Row before[] = {
        {101, true, false, "00:00:01"},
        {106, true, false, "00:00:50"},  // no period: the time since the last, never ready
        {102, false, false, nullptr},    // not built: hidden, whatever its time
        {103, false, false, nullptr},    // being built
    };
    // One tick later: 14399 + 1 reaches the period, so 101 opens and its countdown goes, while the
    // time of 106 only counts on from 50 to 51.
    const Row after[] = {
        {101, true, true, nullptr},
        {106, true, false, "00:00:51"},
        {102, false, false, nullptr},
        {103, false, false, nullptr},
    };
    // The arrays decay to pointers here, which is why the length 4 is written out below and why
    // rows == before can tell the passes apart. Both tables must keep four rows.
    for (const auto* rows : {before, after}) {
        for (size_t i = 0; i < 4; ++i) {
            const Row& row = rows[i];
            SCOPED_TRACE(std::to_string(row.id) + (rows == before ? " before" : " after"));
            const WonderRow::Nodes shown = nodes(tab, row.id);
            ASSERT_NE(shown.collect, nullptr);
            EXPECT_EQ(shown.collect->isVisible(), row.shown);
            // Whether a hidden button is enabled is left open.
            if (row.shown) {
                EXPECT_EQ(shown.collect->isEnabled(), row.enabled);
            }
            EXPECT_EQ(shown.collectTime->isVisible(), row.countdown != nullptr);
            if (row.countdown) {
                EXPECT_EQ(shown.collectTime->getString(), row.countdown);
            }
        }
        // The step after the first pass is the one that turns "before" into "after".
        app->step(1.0);
    }
    // The section of the collectable wonders opens with the first of them.
    EXPECT_EQ(engine::headless::NodeFinder::byText(tab, "Wonder - wonder_section_1").size(), 1u);
}

TEST_F(WonderListTest, EffectLinesFillOnlyIntegersWhateverTheDescriptionAsks) {
    struct Case {
        int id;
        int level;
        int effect;
        const char* description;
        const char* line;
    };
    // Worked figures: 222 gives 2 to the power 3 = 8 and leaves its second %d as it is; 232 gives
    // 10 to the power 12, which needs 64 bits; 205 gives 5 * 3 = 15 and its double 30; 206 at
    // level 0 counts as level 1, so 5 and 10. In 8 the %s, %n and %x stay plain text, since the
    // description comes with the answer and printf would look for arguments that nobody passed. A
    // lone % at the end stays too.
    const Case cases[] = {
        {2, 3, 0, "Caught %d%% more", "Caught 40% more"},  // the step table, doubled
        {1, 13, 0, "%d", "0"},                             // past the table
        {222, 3, 2, "%d and %d", "8 and %d"},              // one figure: the power
        {232, 12, 10, "%d", "1000000000000"},              // beyond 32 bits, whole
        {205, 3, 5, "%d and %d", "15 and 30"},
        {206, 0, 5, "%d, %d", "5, 10"},  // a level of at least 1
        {8, 1, 0, "%s%n%x%d", "%s%n%x5"},
        {9, 1, 0, "100%", "100%"},
    };
    std::vector<std::string> records;
    for (const Case& c : cases) {
        // The effect value goes in ahead of the default of 1 and so is the one read. The
        // description is pasted in unescaped, so a case must not hold a bare quote or backslash.
        records.push_back(wonder(c.id, std::string(R"("wonder_level":)") + std::to_string(c.level) +
                                           R"(,"effect_value":)" + std::to_string(c.effect) +
                                           R"(,"description":")" + c.description + "\""));
    }
    WonderBuyLayer* tab = openWonders(wonderList(records));
    ASSERT_NE(tab, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(nodes(tab, c.id).description->getString(), c.line);
    }
}

// What the wonder popup shows for a new wonder, an upgrade of a collectable one and the prices.
TEST_F(WonderListTest, PopupShowsTheLevelChangeTheEffectsAndThePrice) {
    struct Case {
        int id;
        const char* members;
        const char* levelLine;
        const char* button;
        // The effect lines shown and where, the yield icons' places, the price (null: none).
        std::vector<engine::Vec2> effects;
        std::vector<engine::Vec2> icons;
        const char* icon;
        const char* price;
    };
    // A new wonder shows one pair of lines, an upgrade two pairs 70 apart, for the present level
    // and the next. A yield line starts at x 75 instead of 40 to leave room for its icon at 55.
    // Wonder 115 has coin 0 and the default cash 0, so it has no price label at all.
    const Case cases[] = {
        {5,
         R"("wonder_level":0,"description":"+%d")",
         "Level 1",
         "Build",
         {{40, 95}, {40, 65}},
         {},
         nullptr,
         "$ 100"},
        {105,
         R"("wonder_level":3,"description":"%d cash","coin":0,"cash":50)",
         "Level 3 -> Level 4",
         "Upgrade",
         {{40, 130}, {75, 100}, {40, 60}, {75, 30}},
         {{55, 100}, {55, 30}},
         "image/common/icon_cash.png",
         "50"},
        {115,
         R"("wonder_level":0,"description":"%d oil","coin":0)",
         "Level 1",
         "Build",
         {{40, 95}, {75, 65}},
         {{55, 65}},
         "image/common/icon_oil.png",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each case opens the game anew with a list of a single wonder.
        WonderBuyLayer* tab = openWonders(wonderList({wonder(c.id, c.members)}));
        ASSERT_NE(tab, nullptr);
        app->tap(nodes(tab, c.id).mainButton->getItem());
        app->step(1.0);
        auto* popup = popupOf<WonderBuyPopupLayer>(m_view);
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(engine::headless::NodeFinder::byText(popup, c.levelLine).empty());
        EXPECT_NE(app->findShownText(c.button), nullptr);
        std::vector<engine::Vec2> shownLines;
        for (auto* label : engine::headless::NodeFinder::byType<engine::Label>(popup)) {
            const std::string& text = label->getString();
            // The colon keeps out the line of the level change, such as "Level 3 -> Level 4",
            // which is checked on its own above.
            const bool effectLine = text.starts_with("Level: ") || text.starts_with("+") ||
                                    text.ends_with(" cash") || text.ends_with(" oil");
            if (effectLine && app->isShown(label)) shownLines.push_back(label->getPosition());
        }
        EXPECT_EQ(shownLines, c.effects);
        std::vector<engine::Vec2> icons;
        for (auto* sprite : engine::headless::NodeFinder::byType<engine::Sprite>(popup)) {
            // A cash price carries the same picture as a child of the price label; without the
            // parent check wonder 105 would count three icons instead of two.
            if (c.icon && sprite->getFile() == c.icon &&
                sprite->getParent() != popup->getPriceLabel()) {
                icons.push_back(sprite->getPosition());
            }
        }
        EXPECT_EQ(icons, c.icons);
        if (c.price) {
            ASSERT_NE(popup->getPriceLabel(), nullptr);
            EXPECT_EQ(popup->getPriceLabel()->getString(), c.price);
        } else {
            EXPECT_EQ(popup->getPriceLabel(), nullptr);
        }
        app->tapText("CLOSE");
    }
}

TEST(WonderTimesTest, ProgressIsHeldWithinTheBarEvenForAConstructionOfNoLength) {
    struct Case {
        int64_t start, end, elapsed;
        int32_t percent;
    };
    // The length is start - end and the part done is start + elapsed: 1800 and -1800 make 3600
    // seconds, and after 900 more 2700 of them are done, 75 percent. 3660 of 3600 is held at 100.
    // A negative start lies ahead, so -5 gives 0 until 5 seconds have passed; -10 of 10 would be
    // -100 percent and is held at 0.
    const Case cases[] = {
        {1800, -1800, 0, 50}, {1800, -1800, 900, 75}, {3600, 0, 0, 100},
        {3600, 0, 60, 100},   {0, 0, 0, 100},  // done as it began: 0 / 0 without the rule
        {-5, -5, 0, 0},                        // not begun
        {-5, -5, 5, 100},     {-10, -20, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WonderTimes::progressPercent(c.start, c.end, c.elapsed), c.percent)
            << c.start << " " << c.end << " " << c.elapsed;
    }
}

}  // namespace
