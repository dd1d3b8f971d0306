// The mission screen: its tabs, its list between the level limits, its rows, and a run against
// the server's rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "MissionTestFixture.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "popups/FailurePopup.h"
#include "popups/InfoPopup.h"
#include "popups/TutorialPopup.h"

namespace {

using missions::MissionTest;

// A mission document of `types` types (type t opens at level 3t + 1) and these missions.
std::string missionDocument(int types, const std::string& missions) {
    std::string entries;
    for (int t = 0; t < types; ++t) {
        entries += (t ? "," : "") + std::string(R"({"mission_type":)") + std::to_string(t) +
                   R"(,"type_name":"Type )" + std::to_string(t) + R"(","min_level":)" +
                   std::to_string(3 * t + 1) + "}";
    }
    return R"({"result_code":0,"mission_type":[)" + entries +
           R"(],"mission_main_data":{"mission_list":[)" + missions + "]}}";
}

// Members in `extra` (each with a leading comma) come first, so they win over the defaults.
std::string mission(int id, int type, int level, const std::string& extra = "") {
    return R"({"mission_id":)" + std::to_string(id) + extra + R"(,"mission_type":)" +
           std::to_string(type) + R"(,"min_level":)" + std::to_string(level) +
           R"(,"mission_name":"M)" + std::to_string(id) +
           R"(","progress":0,"progress_max":10,"mission_rank":0})";
}

constexpr const char* kNoUnits = R"({"result_code":0,"unit_list":{}})";
// Two Light Tanks (2, 15) and one unit of another kind.
constexpr const char* kSomeUnits =
    R"({"result_code":0,"unit_list":{"2":{"15":{"unit_id":15,"unit_type":2,"unit_name":"Tank",)"
    R"("grade":3,"unit_count":3,"coin":1200}}}})";

class MissionScreenTest : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        useScratchSettings();
    }

    // The list's children from the top down: "limit N" for a level-limit box, "row M<id>".
    std::vector<std::string> listOrder() const {
        std::vector<engine::Node*> children;
        for (const auto& child : screen()->getMissionList()->getChildren()) {
            children.push_back(child.get());
        }
        std::sort(children.begin(), children.end(), [](engine::Node* a, engine::Node* b) {
            return a->getPositionY() > b->getPositionY();
        });
        std::vector<std::string> order;
        for (engine::Node* child : children) {
            if (auto* row = dynamic_cast<MissionRow*>(child)) {
                for (auto* label : engine::headless::NodeFinder::byType<engine::Label>(row)) {
                    if (label->getString().starts_with("M"))
                        order.push_back("row " + label->getString());
                }
            } else {
                const auto labels = engine::headless::NodeFinder::byType<engine::Label>(child);
                order.push_back(labels.empty() ? "?" : labels[0]->getString());
            }
        }
        return order;
    }
};

TEST_F(MissionScreenTest, TabsFollowTheTypesTheStoredTypeAndTheLevel) {
    struct Case {
        int types;
        int stored;
        int level;
        int page;
        int maxPage;
        bool previous;
        bool next;
        std::set<int> locked;
    };
    const Case cases[] = {
        {6, 4, 16, 1, 1, true, false, {}},     {6, 4, 10, 1, 1, true, false, {4, 5}},
        {3, 0, 1, 0, 0, false, false, {1, 2}}, {4, 0, 4, 0, 1, false, true, {2, 3}},
        {0, 0, 1, 0, 0, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.types << " types, stored " << c.stored);
        GameData::setMissionType(c.stored);
        MissionLayer* shown = openWithDocuments(missionDocument(c.types, ""), kNoUnits,
                                                R"({"level":)" + std::to_string(c.level) + "}");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getMissionType(), c.stored);
        EXPECT_EQ(shown->getPage(), c.page);
        EXPECT_EQ(shown->getMaxPage(), c.maxPage);
        EXPECT_EQ(shown->getPrevButton()->isEnabled(), c.previous);
        EXPECT_EQ(shown->getNextButton()->isEnabled(), c.next);
        ASSERT_EQ(shown->getTabButtons().size(), static_cast<size_t>(c.types));
        for (engine::Button* tab : shown->getTabButtons()) {
            const int type = tab->getTag();
            SCOPED_TRACE(type);
            EXPECT_EQ(tab->getTitleText(), "Type " + std::to_string(type));
            EXPECT_EQ(tab->isVisible(), type / 3 == c.page);
            const bool locked = c.locked.count(type) > 0;
            EXPECT_EQ(tab->getChildByTag(MissionLayer::kLockTag) != nullptr, locked);
            EXPECT_EQ(tab->isTouchEnabled(), !locked);
            if (!locked) {
                EXPECT_EQ(tab->isEnabled(), type != c.stored);
            }
            EXPECT_EQ(tab->getTitleColor(),
                      type == c.stored ? engine::Color3B::WHITE : engine::Color3B(100, 100, 100));
        }
        // The hint box is for the first two levels only.
        EXPECT_EQ(engine::headless::NodeFinder::byText(shown, "quest_desc4").size(),
                  c.level <= 2 ? 1u : 0u);
    }
}

TEST_F(MissionScreenTest, ArrowsPageTheTabsAndATabChangesTheListAndTheStoredType) {
    MissionLayer* shown = openMissions(R"({"level":12})");
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(rows().size(), 4u);  // Border Patrol: missions 1, 13, 2 and 3
    EXPECT_TRUE(app->tap(shown->getNextButton())) << app->dump();
    EXPECT_EQ(shown->getPage(), 1);
    EXPECT_FALSE(shown->getNextButton()->isEnabled());
    EXPECT_TRUE(shown->getPrevButton()->isEnabled());
    for (engine::Button* tab : shown->getTabButtons())
        EXPECT_EQ(tab->isVisible(), tab->getTag() >= 3);
    EXPECT_EQ(shown->getMissionType(), 0);
    EXPECT_EQ(rows().size(), 4u);

    app->tapText("Mountain Pass");
    EXPECT_EQ(shown->getMissionType(), 3);
    EXPECT_EQ(GameData::getMissionType(), 3);
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_FALSE(shown->getTabButtons()[3]->isEnabled());
    // A locked tab takes no touch.
    app->tapText("Desert Storm");
    EXPECT_EQ(shown->getMissionType(), 3);
    EXPECT_TRUE(server->requestLog().empty());
}

TEST_F(MissionScreenTest, TheListStandsBetweenTheLevelLimitsOfTheNextMission) {
    useLanguageTable({{"mission_level_limit", "Opens at level %d"}});
    const std::string missions = mission(1, 0, 1) + "," + mission(7, 1, 1) + "," +
                                 mission(5, 0, 5) + "," + mission(9, 0, 9) + "," +
                                 mission(11, 0, 11);
    struct Case {
        int level;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {6, {"Opens at level 9", "row M1", "row M5", "Opens at level 9"}},
        {0, {"Opens at level 1"}},
        {12, {"row M1", "row M5", "row M9", "row M11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        openWithDocuments(missionDocument(2, missions), kNoUnits,
                          R"({"level":)" + std::to_string(c.level) + "}");
        EXPECT_EQ(listOrder(), c.order);
    }
    // A list that is no array leaves the list empty under the tabs.
    openWithDocuments(
        R"({"result_code":0,"mission_type":[],"mission_main_data":{"mission_list":7}})", kNoUnits);
    EXPECT_TRUE(screen()->getMissionList()->getChildren().empty());
}

TEST_F(MissionScreenTest, RowsShowProgressRankLootAndWhatIsMissing) {
    useLanguageTable({{"mission_rank", "Rank %d"}, {"Mid Rate", "mid"}});
    const std::string missions =
        mission(1, 0, 1,
                R"(,"progress":7,"progress_max":20,"mission_rank":5,"loot_unit_id":301,)"
                R"("loot_rate":10,"required_unit1_count":5,"required_unit1_type":2,)"
                R"("required_unit1_id":15,"required_unit2_count":1,"required_unit2_type":9,)"
                R"("required_unit2_id":99)") +
        "," +
        mission(2, 0, 1,
                R"(,"progress":12,"progress_max":10,"required_unit1_count":0,)"
                R"("required_unit2_count":3,"required_unit2_type":2,"required_unit2_id":15)");
    for (const int radar : {0, 600}) {
        SCOPED_TRACE(radar);
        openWithDocuments(missionDocument(1, missions), kSomeUnits,
                          R"({"radar_time":)" + std::to_string(radar) + "}");
        const auto shown = rows();
        ASSERT_EQ(shown.size(), 2u);
        MissionRow* first = shown[0];
        EXPECT_NE(rowLabel(first, "35%"), nullptr);
        EXPECT_FLOAT_EQ(first->getProgressBar()->getPercentage(), 35.0f);
        EXPECT_NE(rowLabel(first, "Rank 3"), nullptr);
        EXPECT_NE(rowLabel(first, "loot_mission(mid)"), nullptr);
        EXPECT_EQ(rowLabel(first, "use_radar") != nullptr, radar > 0);
        // 5 Tanks needed, 3 held: the count is red, the portrait grey, 2 to buy. The unknown
        // unit of the second slot is neither shown nor required.
        engine::Label* count = rowLabel(first, "X5");
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->getColor(), engine::Color3B::RED);
        EXPECT_EQ(rowLabel(first, "X1"), nullptr);
        ASSERT_EQ(first->getMissingUnits().size(), 1u);
        EXPECT_EQ(first->getMissingUnits()[0].unitType, 2);
        EXPECT_EQ(first->getMissingUnits()[0].unitId, 15);
        EXPECT_EQ(first->getMissingUnits()[0].count, 2);
        auto icons = engine::headless::NodeFinder::byType<engine::Button>(first);
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_EQ(icons[0]->getColor(), engine::Color3B(100, 100, 100));

        // Without a first requirement no unit is required at all.
        MissionRow* second = shown[1];
        EXPECT_NE(rowLabel(second, "100%"), nullptr);
        EXPECT_EQ(rowLabel(second, "X3"), nullptr);
        EXPECT_TRUE(second->getMissingUnits().empty());
        EXPECT_EQ(rowLabel(second, "loot_mission(mid)"), nullptr);
    }

    // The unit's portrait opens its card, looked up at the touch.
    MissionRow* first = rows()[0];
    ASSERT_TRUE(app->tap(engine::headless::NodeFinder::byType<engine::Button>(first)[0]));
    const auto cards = engine::headless::NodeFinder::byType<InfoPopup>(m_view->getCanvas());
    ASSERT_EQ(cards.size(), 1u);
    app->step(1.0);
    EXPECT_NE(app->findShownText("Tank"), nullptr);
    EXPECT_EQ(app->findShownText("unit_info_desc1"), nullptr);  // no owned count
    // A row past the end of the list stays empty.
    MissionRow* past = MissionRow::create(screen(), 2, {});
    ASSERT_NE(past, nullptr);
    EXPECT_EQ(past->getContentSize().height, 0.0f);
}

TEST_F(MissionScreenTest, PercentAndLootWordTables) {
    struct Percent {
        int progress;
        int progressMax;
        int percent;
    };
    for (const Percent c :
         {Percent{0, 10, 0}, Percent{10, 10, 100}, Percent{12, 10, 100}, Percent{7, 20, 35},
          Percent{1, 3, 33}, Percent{5, 0, 0}, Percent{5, -1, 0}, Percent{-3, 10, 0}}) {
        EXPECT_EQ(MissionRow::progressPercent(c.progress, c.progressMax), c.percent)
            << c.progress << "/" << c.progressMax;
    }
    struct Word {
        int rate;
        const char* key;
    };
    for (const Word c :
         {Word{-1, "Very Low Rate"}, Word{3, "Very Low Rate"}, Word{4, "Low Rate"},
          Word{9, "Low Rate"}, Word{10, "Mid Rate"}, Word{24, "Mid Rate"}, Word{25, "High Rate"}}) {
        EXPECT_STREQ(MissionRow::lootChanceKey(c.rate), c.key) << c.rate;
    }
}

TEST_F(MissionScreenTest, ARunGoesOnceBehindTheOverlayAndTheScreenFollowsTheAnswer) {
    openMissions();
    ASSERT_EQ(rows().size(), 2u);
    engine::Label* doIt = doItOf(0);
    ASSERT_TRUE(app->tap(doIt));
    EXPECT_NE(m_view->getLoadingLayer(), nullptr);
    // The overlay takes every touch until the answer is handled.
    app->tap(doIt);
    ASSERT_TRUE(settle());
    app->stepFrames(1);
    const auto runs = requestsTo("mission/mission_do_proc");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].field("mission_id"), "1");
    EXPECT_EQ(m_view->getLoadingLayer(), nullptr);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->getLocalZOrder(), MainView::kOverlayZOrder);

    EXPECT_EQ(serverInfo("energy"), 45);
    EXPECT_EQ(serverInfo("exp"), 6);
    EXPECT_EQ(stored("energy"), 45);
    EXPECT_EQ(stored("coin"), serverInfo("coin").value_or(-1));
    EXPECT_GT(stored("coin"), 5000);
    EXPECT_NE(rowLabel(rows()[0], "20%"), nullptr);
    EXPECT_NE(app->findShownText("+20% Mastery"), nullptr);
    app->step(1.0);  // the top bar's clocks redraw the energy every second
    EXPECT_NE(app->findShownText("45/50"), nullptr);
}

TEST_F(MissionScreenTest, ShortEnergyOpensTheEnergyDialogAndNothingElse) {
    openMissions(R"({"energy":2})");
    runRow(0);
    EXPECT_EQ(result(), nullptr);
    const auto failures = engine::headless::NodeFinder::byType<FailurePopup>(m_view->getCanvas());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0]->getKind(), FailurePopup::kKindEnergy);
    EXPECT_EQ(serverInfo("energy"), 2);
    EXPECT_NE(rowLabel(rows()[0], "0%"), nullptr);
    EXPECT_EQ(m_view->getLoadingLayer(), nullptr);
}

TEST_F(MissionScreenTest, ALockGoesAfterARunThatReachesItsLevel) {
    MissionLayer* shown =
        openMissions(R"({"level":3,"exp":478,"level_exp_start":280,"level_exp_end":480})");
    engine::Button* supplyLines = shown->getTabButtons()[1];
    ASSERT_FALSE(supplyLines->isTouchEnabled());
    runRow(0);
    EXPECT_EQ(stored("level"), 4);
    EXPECT_TRUE(supplyLines->isTouchEnabled());
    EXPECT_EQ(supplyLines->getChildByTag(MissionLayer::kLockTag), nullptr);
    EXPECT_NE(shown->getTabButtons()[2]->getChildByTag(MissionLayer::kLockTag), nullptr);
}

// The energy a run spends comes back by the top bar's clock and by the server's alike: the bar
// counts on the game's clock, the server on its own, both stepped by the same seconds, and
// user/main read anew just before the interval's end and just after says what the bar shows.
TEST_F(MissionScreenTest, TheEnergyOfARunComesBackOnTheBarAndOnTheServerAfterOneInterval) {
    constexpr int64_t kStart = 1'700'000'000;
    server->clock().set(kStart);
    openMissions();
    runRow(0);
    ASSERT_EQ(stored("energy"), 45);
    ASSERT_EQ(stored("energy_time"), 300) << "the run starts the clock of the next 10";

    // The player's g_user_info read anew from the server replaces what the bar counted.
    const auto reread = [&] {
        bool loaded = false;
        GameData::getInstance()->getUserInfo([&](bool ok) { loaded = ok; });
        ASSERT_TRUE(settle());
        ASSERT_TRUE(loaded);
    };

    // 298.5 s on: the bar's 300th tick (the one that adds the 10) is still to come.
    app->step(298.5);
    server->clock().set(kStart + 298);
    EXPECT_NE(app->findShownText("45/50"), nullptr);
    const long long countedClock = stored("energy_time");
    reread();
    EXPECT_EQ(stored("energy"), 45);
    // The bar counts whole ticks from when the answer came, the server whole seconds: they may
    // part by the second under way.
    EXPECT_NEAR(static_cast<double>(stored("energy_time")), static_cast<double>(countedClock), 1.0);
    EXPECT_EQ(stored("energy_time"), 2);

    // 301.5 s on: 10 back on both sides, past the maximum of 50, and then no further step.
    app->step(3.0);
    server->clock().set(kStart + 301);
    EXPECT_NE(app->findShownText("55/50"), nullptr);
    EXPECT_EQ(stored("energy"), 55);
    reread();
    EXPECT_EQ(stored("energy"), 55);
    app->step(1.0);
    EXPECT_NE(app->findShownText("55/50"), nullptr);
    EXPECT_NE(app->findShownText("Energy"), nullptr) << "full: the caption, not a clock";
    app->step(600.0);
    server->clock().advance(600);
    EXPECT_EQ(stored("energy"), 55);
    EXPECT_EQ(serverInfo("energy"), 55);
}

TEST_F(MissionScreenTest, TheTutorialOpensOnEntryWhileItLasts) {
    for (const int step : {1, 3, 4}) {
        SCOPED_TRACE(step);
        openMissions(R"({"tutorial_step":)" + std::to_string(step) + "}");
        const auto popups =
            engine::headless::NodeFinder::byType<TutorialPopup>(m_view->getCanvas());
        ASSERT_EQ(popups.size(), step <= 3 ? 1u : 0u);
        if (!popups.empty()) {
            EXPECT_EQ(popups[0]->getStep(), step);
        }
    }
}

}  // namespace
