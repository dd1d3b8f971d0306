/*
 * Guards two things: a rule stands for one known route and no route has two rules, and a broken
 * fixture keeps the server from starting. The first test walks the tables of GameRules. The second
 * starts a real server on a damaged copy of the data folder and reads its error.
 */
#include "tests/server/ServerTestFixture.h"

#include "server/http/RouteTable.h"
#include "server/rules/GameRules.h"
#include "tests/support/ScratchDirectory.h"

#include <fstream>
#include <set>

namespace gameserver::test {
namespace {

TEST(RuleAreasTest, EveryRuleAnswersOneRouteOfTheTable) {
    std::set<std::string_view> areas;
    std::set<std::string_view> routes;
    for (const auto& area : GameRules::areas()) {
        EXPECT_TRUE(areas.insert(area.name).second) << area.name;
        for (const auto& rule : area.rules) {
            EXPECT_NE(RouteTable::find(rule.route), nullptr) << area.name << ": " << rule.route;
            EXPECT_TRUE(routes.insert(rule.route).second) << "two rules for " << rule.route;
            // Compares addresses: the lookup must return this very entry, not an equal one from
            // another area.
            EXPECT_EQ(GameRules::findRule(rule.route), &rule);
        }
    }
    // Set equality fails for a missing area and for an added one, so a new area has to be listed
    // here too.
    EXPECT_EQ(areas, (std::set<std::string_view>{"player", "army", "battle", "economy", "events",
                                                 "clan", "social", "news"}));
}

// A copy of the fixture folder with one file written over; the server must refuse to start and
// name that file.
TEST(RuleAreasTest, ABrokenFixtureStopsTheStartNamingTheFile) {
    // A null text leaves the copied files as they are; the start then fails on firstPlayer, which
    // names a player without a fixture, and the error must name players/nobody.json.
    const struct {
        const char* file;
        const char* text;
        const char* firstPlayer;
    } cases[] = {
        {"army/units.json", R"({"units": [{"unit_id": 1}]})", ""},
        {"economy/shop_items.json", R"({"things": []})", ""},
        // A mission needing Iron Guards, sold for cash: the missing-unit popup shows coin.
        {"army/missions.json",
         R"({"mission_type": [{"mission_type": 0, "min_level": 1}], "missions": [
             {"mission_id": 1, "mission_type": 0, "min_level": 1, "progress_max": 5,
              "coin_min": 1, "coin_max": 2, "reward_exp": 1, "required_energy": 1,
              "required_unit1_count": 1, "required_unit1_id": 106}]})",
         ""},
        {"economy/wonders.json", "[]", ""},
        {"players/veteran.json", R"({"player": []})", ""},
        {"clan/anything.json", "not json", ""},
        {"clan/new_clan.json", R"({"max_member_count": 20})", ""},
        {"players/veteran.json",
         R"({"player": {"user_info": {"user_id": 5}}, "world": {"clan": {"clans": [{}]}}})", ""},
        {"players/veteran.json",
         R"({"player": {"user_info": {"user_id": 5}}, "world": {"clan": {"clans": [
             {"clan_id": 1, "clan_logo": 1, "master_user_id": 5, "clan_cash": 0,
              "max_member_count": 5, "members": [{"user_id": 6, "grade": 1, "donation_cash": 0}]}
         ]}}})",
         ""},
        {"players/copy.json", R"({"base": "nobody"})", ""},
        {"players/copy.json", R"({"base": "veteran_level16"})", ""},
        {"players/veteran.json", nullptr, "nobody"},
    };
    for (const auto& c : cases) {
        // A fresh copy per case keeps one case's broken file out of the next.
        const ScratchDirectory scratch;
        const auto fixtures = scratch.path() / "data";
        std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "server" / "data", fixtures,
                              std::filesystem::copy_options::recursive);
        // An output stream does not create folders, so the parent has to exist before the write;
        // where it already does, this call changes nothing.
        std::filesystem::create_directories((fixtures / c.file).parent_path());
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the server reads it.
        if (c.text) std::ofstream(fixtures / c.file, std::ios::trunc) << c.text;
        auto options = ServerTest::options({});
        options.fixtureDir = fixtures;
        options.firstPlayer = c.firstPlayer;
        GameServer server(std::move(options));
        EXPECT_FALSE(server.start()) << c.file;
        const std::string named = c.text ? c.file : "players/nobody.json";
        EXPECT_NE(server.error().find(named), std::string::npos) << server.error();
    }
}

}  // namespace
}  // namespace gameserver::test
