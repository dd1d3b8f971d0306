/*
 * Checks the figures and texts of the wonders' effects as plain functions, and the rows of the
 * wonder list drawn one at a time without a page or a server. A row is made from a JSON record,
 * and its widgets are found in a node map under names that hold the wonder's id. The calls that
 * move the timer or apply an answer get a record and that map but not the row, so a row has to be
 * drawn before they can find anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clan/GuildWonderEffect.h"
#include "clan/GuildWonderRow.h"
#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "engine/Application.h"
#include "engine/Label.h"
#include "engine/MenuItemSprite.h"
#include "engine/ProgressTimer.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/headless/NodeFinder.h"
#include "tests/support/GameTest.h"
#include "ui/CommonButton.h"

namespace {

using engine::headless::NodeFinder;
using Where = GuildWonderEffect::Where;

// The same id and level can give different figures in the two places: id 3 at level 3 gives 25 in
// the list and 45 in the popup. Ids 7 and 101 give two figures, effect times level and double
// that, so level 4 with effect 5 gives 20 and 40.
TEST(GuildWonderEffectTest, FiguresByIdLevelAndWhereTheyShow) {
    const struct {
        int32_t id, level, effect;
        Where where;
        // 64-bit, as 2 * 2,000,000,000 is 4,000,000,000 and no longer fits an int32_t.
        std::vector<int64_t> figures;
    } cases[] = {
        {1, 4, 5, Where::List, {30}},
        {1, 13, 5, Where::List, {0}},
        {1, 3, 5, Where::Popup, {20}},
        {1, 12, 5, Where::Popup, {1000}},
        {1, 13, 5, Where::Popup, {0}},
        {2, 3, 5, Where::List, {25}},
        {3, 3, 5, Where::List, {25}},
        {2, 3, 5, Where::Popup, {25}},
        {3, 3, 5, Where::Popup, {45}},
        {3, 4, 5, Where::Popup, {50}},
        {7, 3, 5, Where::List, {15, 30}},
        {7, 3, 5, Where::Popup, {15, 30}},
        {7, 4, 5, Where::Popup, {20, 40}},
        // The list counts a level below 0 as 0, the popup one below 1 as 1.
        {7, -1, 5, Where::List, {0, 0}},
        {7, 0, 5, Where::Popup, {5, 10}},
        {101, 2, 2'000'000'000, Where::List, {4'000'000'000, 8'000'000'000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " level " << c.level);
        EXPECT_EQ(GuildWonderEffect::values(c.id, c.level, c.effect, c.where), c.figures);
    }
}

// Each %d takes the next figure from the left, and %% becomes a single percent sign. Id 3 has one
// figure in the list, so the second %d finds none.
TEST(GuildWonderEffectTest, ADescriptionCanOnlyTakeItsFiguresThroughPercentD) {
    EXPECT_EQ(GuildWonderEffect::text("Donations +%d cash", 1, 4, 0, Where::List),
              "Donations +30 cash");
    EXPECT_EQ(GuildWonderEffect::text("%d to %d, %%", 7, 3, 5, Where::List), "15 to 30, %");
    // A placeholder that would read or write memory, or one without a figure, stays as written.
    EXPECT_EQ(GuildWonderEffect::text("%n %s %d", 2, 1, 5, Where::List), "%n %s 15");
    EXPECT_EQ(GuildWonderEffect::text("%d and %d", 3, 1, 5, Where::List), "15 and %d");
}

// Rows drawn alone, from records as clanwonder/main sends them; every text is its key.
class GuildWonderRowTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        useLanguageTable({{"open_wonder_limit_trophy", "Needs %d trophies"}});
    }

    // Starts from a built wonder with no step running, which a leader can upgrade for 1500, and
    // lays the given members over it. The changes must be a JSON object, since its members are
    // walked.
    static rapidjson::Document record(const std::string& changes = "{}") {
        rapidjson::Document made;
        made.Parse(R"({"wonder_id": 7, "wonder_type": 1, "wonder_name": "Forge",
            "wonder_level": 3, "min_trophy": 0, "cash": 1500, "effect_value": 5,
            "description": "Income %d to %d", "is_progress": 0, "start_time": 0,
            "end_time": 0, "upgrade_time": 3600})");
        rapidjson::Document change;
        change.Parse(changes.c_str());
        for (auto& member : change.GetObject()) {
            // AddMember does not look for a member of the same name, so the old one is taken out
            // first; otherwise there would be two and a lookup could still find the old value.
            // Name and value are copied with this document's allocator, because the other document
            // ends with this function.
            made.RemoveMember(member.name.GetString());
            made.AddMember(rapidjson::Value(member.name, made.GetAllocator()),
                           rapidjson::Value(member.value, made.GetAllocator()),
                           made.GetAllocator());
        }
        return made;
    }

    // Puts the new row in place of the last one; its widgets go into nodes, which a test that
    // draws more than once empties first. Each tap becomes one line in taps, the kind first and
    // the wonder's id last.
    engine::Node* draw(const rapidjson::Value& wonder, int32_t trophy = 5000, bool leader = true) {
        row =
            GuildWonderRow::create(wonder, trophy, leader, nodes, [this](int kind, auto t, auto i) {
                taps.push_back(std::to_string(kind) + " " + t + " " + i);
            });
        return row.get();
    }
    template <class T = engine::Node>
    T* widget(const char* pattern, int id = 7) const {
        return nodes.find<T>(GuildWonderRow::widgetName(pattern, id));
    }
    std::string text(const char* pattern) const {
        auto* label = widget<engine::Label>(pattern);
        return label ? label->getString() : "(none)";
    }
    bool visible(const char* pattern) const {
        auto* node = widget(pattern);
        return node && node->isVisible();
    }
    CommonButton* button() const { return widget<CommonButton>(GuildWonderRow::kButtonName); }
    int barPercent() const {
        return static_cast<int>(
            widget<engine::ProgressTimer>(GuildWonderRow::kBarName)->getPercentage());
    }
    bool rowShows(const std::string& shown) const {
        return !NodeFinder::byText(row.get(), shown).empty();
    }
    static std::string longTime(int seconds) {
        return VtCommonUtils::secToTimeString(
            seconds, engine::Application::instance().currentLanguage(), true);
    }

    GuildWonderRow::NodeMap nodes;
    engine::RefPtr<engine::Node> row;
    std::vector<std::string> taps;
};

// Both numbers are seconds counted from now: start is the time since the step began, and end is
// negative while it runs, so start - end is the length. 900 and -2700 give 900 / 3600, 25 percent.
// A step of no length counts as full, one that has not begun as empty, and 4000 of 3600 seconds
// stays at 100.
TEST(GuildWonderRowPercentTest, TheBarFillsWithTheStepsShareTruncatedWithinZeroAndAHundred) {
    const struct {
        int64_t start, end;
        int percent;
    } cases[] = {
        {900, -2700, 25}, {1, -2, 33},      {2, -1, 66},   {0, -3600, 0},
        {3600, 0, 100},   {4000, 400, 100}, {-5, -10, 0},  {5, 5, 100},
        {29, -71, 29},    {57, -43, 57},    {58, -42, 58},
    };
    // The last three are one lower when the share is taken in double precision.
    for (const auto& c : cases) {
        EXPECT_EQ(GuildWonderRow::progressPercent(c.start, c.end), c.percent)
            << c.start << " / " << c.end;
    }
}

// Zero and null times differ: with zeros the step is over and offers Complete without a price,
// while nulls leave Finish at a price of 1, though the bar is full in both. The trophy limit is
// inclusive, so 1500 of 1500 is enough and 1499 is not.
TEST_F(GuildWonderRowTest, EachStateShowsItsLevelStatusPriceAndButton) {
    using Row = GuildWonderRow;
    const struct {
        const char* name;
        std::string changes;
        int32_t trophy;
        bool leader;
        bool levelShown;
        const char* status;      // null: none
        const char* price;       // null: hidden
        const char* buttonText;  // null: hidden
        // Checked also for rows whose button is hidden: the tag and the enabled state are expected
        // for a member as for the leader.
        int kind;
        bool enabled;
        int bar;  // -1: the bar hidden
    } cases[] = {
        {"not built", R"({"wonder_level": 0})", 5000, true, false, nullptr, "1500", "Build",
         Row::kBuild, true, -1},
        {"built", "{}", 5000, true, true, nullptr, "1500", "Upgrade", Row::kUpgrade, true, -1},
        {"free", R"({"cash": 0})", 5000, true, true, nullptr, "0", "Upgrade", Row::kUpgrade, true,
         -1},
        {"top level", R"({"wonder_level": 10})", 5000, true, true, "MAX LEVEL", nullptr, "Upgrade",
         Row::kUpgrade, false, -1},
        {"one trophy short", R"({"min_trophy": 1500})", 1499, true, true, "Needs 1500 trophies",
         "1500", "Upgrade", Row::kUpgrade, false, -1},
        {"just enough trophies", R"({"min_trophy": 1500})", 1500, true, true, nullptr, "1500",
         "Upgrade", Row::kUpgrade, true, -1},
        {"running", R"({"is_progress": 1, "start_time": 900, "end_time": -2700})", 5000, true, true,
         nullptr, "16", "Finish", Row::kFinish, true, 25},
        {"time over", R"({"is_progress": 1, "start_time": 3600, "end_time": 0})", 5000, true, true,
         nullptr, nullptr, "Complete", Row::kComplete, true, 100},
        {"no length", R"({"is_progress": 1, "start_time": 0, "end_time": 0})", 5000, true, true,
         nullptr, nullptr, "Complete", Row::kComplete, true, 100},
        {"no times", R"({"is_progress": 1, "start_time": null, "end_time": null})", 5000, true,
         true, nullptr, "1", "Finish", Row::kFinish, true, 100},
        {"an elder", R"({"is_progress": 1, "start_time": 900, "end_time": -2700})", 5000, false,
         true, nullptr, nullptr, nullptr, Row::kFinish, true, 25},
        {"a member", "{}", 5000, false, true, nullptr, nullptr, nullptr, Row::kUpgrade, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new map for each case, so that no widget of the row before can answer for one that
        // this row lacks.
        nodes = GuildWonderRow::NodeMap();
        draw(record(c.changes), c.trophy, c.leader);
        EXPECT_EQ(visible(Row::kLevelName), c.levelShown);
        // Both texts are looked for each time, so a row must show its own status and not the other
        // one.
        for (const char* status : {"MAX LEVEL", "Needs 1500 trophies"}) {
            EXPECT_EQ(rowShows(status), c.status && std::string(c.status) == status) << status;
        }
        EXPECT_EQ(visible(Row::kPriceName), c.price != nullptr);
        EXPECT_EQ(visible(Row::kCostName), c.price != nullptr);
        if (c.price) {
            EXPECT_EQ(text(Row::kPriceName), c.price);
        }
        EXPECT_EQ(button()->isVisible(), c.buttonText != nullptr);
        if (c.buttonText) {
            EXPECT_EQ(button()->getLabel()->getString(), c.buttonText);
        }
        EXPECT_EQ(button()->getItem()->getTag(), c.kind);
        EXPECT_EQ(button()->isEnabled(), c.enabled);
        EXPECT_EQ(visible(Row::kBarBackgroundName), c.bar >= 0);
        EXPECT_EQ(visible(Row::kTimeName), c.bar >= 0);
        if (c.bar >= 0) {
            EXPECT_EQ(barPercent(), c.bar);
        }
    }
}

// Level 3 with effect 5 gives 15 and 30, which fill the first two %d; the third has no figure left
// and stays, as does %n.
TEST_F(GuildWonderRowTest, TheEffectLineFillsTheDescriptionAndTheButtonNamesItsWonder) {
    draw(record(R"({"wonder_id": 101, "wonder_type": 1, "description": "%n %d~%d %d"})"));
    EXPECT_EQ(widget<engine::Label>(GuildWonderRow::kEffectName, 101)->getString(), "%n 15~30 %d");
    EXPECT_EQ(widget(GuildWonderRow::kEffectName, 101)->getPositionX(), 65.0f) << "after its icon";
    app = std::make_unique<engine::headless::HeadlessApp>();
    auto* scene = engine::Scene::create();
    scene->addChild(row.get());
    app->runScene(scene);
    app->stepFrames(1);
    ASSERT_TRUE(app->tap(widget(GuildWonderRow::kButtonName, 101)));
    EXPECT_EQ(taps, (std::vector<std::string>{"1 1 101"}));
}

TEST_F(GuildWonderRowTest, TheTimerMovesTheBarAndTheTimeLeftFromTheDrawing) {
    const auto running = record(R"({"is_progress": 1, "start_time": 900, "end_time": -2700})");
    draw(running);
    EXPECT_EQ(text(GuildWonderRow::kTimeName), longTime(2700));
    // 30 ticks make 930 of 3600 seconds, 25.8 percent, which the bar shows as 25, and leave 2670.
    for (int tick = 0; tick < 30; ++tick) ASSERT_TRUE(GuildWonderRow::tick(running, nodes));
    EXPECT_EQ(barPercent(), 25);
    EXPECT_EQ(text(GuildWonderRow::kTimeName), longTime(2670));
    // At the 2700th tick the time reads zero; "Completed" comes one tick later.
    for (int tick = 30; tick < 2700; ++tick) GuildWonderRow::tick(running, nodes);
    EXPECT_EQ(text(GuildWonderRow::kTimeName), longTime(0));
    GuildWonderRow::tick(running, nodes);
    EXPECT_EQ(text(GuildWonderRow::kTimeName), "Completed");
    EXPECT_EQ(barPercent(), 100);
    EXPECT_EQ(text(GuildWonderRow::kPriceName), "16") << "the timer leaves the price";

    // A record that was not drawn has nothing to tick.
    EXPECT_FALSE(GuildWonderRow::tick(record(R"({"wonder_id": 2, "is_progress": 1})"), nodes));
}

TEST_F(GuildWonderRowTest, AnAnswerRewritesTheRowInPlace) {
    draw(record(R"({"wonder_level": 0})"));
    // These ticks come before the answer, so that the check of 3599 below can tell a fresh count
    // from one carried over, which would give 3594.
    for (int tick = 0; tick < 5; ++tick) GuildWonderRow::tick(record(), nodes);

    // A build that started: an hour to go, as of the answer.
    const auto building =
        record(R"({"wonder_level": 0, "is_progress": 1, "start_time": 0, "end_time": -3600})");
    ASSERT_TRUE(GuildWonderRow::rewrite(building, 5000, nodes));
    EXPECT_EQ(barPercent(), 0);
    EXPECT_EQ(text(GuildWonderRow::kTimeName), "01:00:00");
    EXPECT_TRUE(visible(GuildWonderRow::kTimeName));
    EXPECT_EQ(button()->getLabel()->getString(), "Finish");
    EXPECT_EQ(button()->getItem()->getTag(), GuildWonderRow::kFinish);
    EXPECT_EQ(text(GuildWonderRow::kPriceName), "20");
    // The level is still 0, yet its line shows now that a step is running; for an unbuilt wonder
    // at rest it is hidden.
    EXPECT_TRUE(visible(GuildWonderRow::kLevelName));
    // The ticks count from the answer, not from the drawing.
    GuildWonderRow::tick(building, nodes);
    EXPECT_EQ(text(GuildWonderRow::kTimeName), longTime(3599));

    // Finished: the next upgrade at its price.
    ASSERT_TRUE(GuildWonderRow::rewrite(record(R"({"cash": 2400})"), 5000, nodes));
    EXPECT_FALSE(visible(GuildWonderRow::kTimeName));
    EXPECT_FALSE(visible(GuildWonderRow::kBarBackgroundName));
    EXPECT_EQ(button()->getItem()->getTag(), GuildWonderRow::kUpgrade);
    EXPECT_EQ(text(GuildWonderRow::kPriceName), "2400");
    EXPECT_EQ(text(GuildWonderRow::kLevelName), "Level: 3");

    ASSERT_TRUE(GuildWonderRow::rewrite(record(R"({"wonder_level": 10})"), 5000, nodes));
    EXPECT_FALSE(button()->isEnabled());
    EXPECT_FALSE(rowShows("MAX LEVEL")) << "the status line stays as drawn";

    // No widget was drawn for id 3, so there is nothing to rewrite.
    EXPECT_FALSE(GuildWonderRow::rewrite(record(R"({"wonder_id": 3})"), 5000, nodes));
}

}  // namespace
