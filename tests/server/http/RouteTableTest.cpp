/*
 * Checks the table of server actions on its own and then through the running server. The first
 * test reads the table alone: names must be unique, lookups must lead back to the same entries,
 * and the modules must match a fixed set. The walk test posts to each action in table order and
 * compares the request log entry by entry. The last test asks the rules whether they know each
 * action, so a route added without a rule fails here.
 */
#include "tests/server/ServerTestFixture.h"

#include "server/http/RouteTable.h"
#include "server/rules/GameRules.h"

#include <set>

namespace gameserver::test {
namespace {

TEST(RouteTableTest, HoldsEveryActionOnceInSixteenModules) {
    std::set<std::string> names;
    std::set<std::string_view> modules;
    for (const auto& route : RouteTable::actions()) {
        // insert() reports false for a name already in the set, so a duplicate is named in the
        // failure.
        EXPECT_TRUE(names.insert(route.name()).second) << route.name();
        modules.insert(route.module);
        EXPECT_EQ(route.kind == AnswerKind::Text, route.requestType == 0) << route.name();
        // Compares addresses: find() has to return the table's own entry, not a copy or an earlier
        // namesake.
        EXPECT_EQ(RouteTable::find(route.name()), &route);
    }
    EXPECT_EQ(names.size(), 89u);
    EXPECT_EQ(modules,
              (std::set<std::string_view>{"home", "user", "news", "shop", "mission", "unit",
                                          "building", "wonder", "battle", "teambattle", "clanwar",
                                          "tarvok", "alliance", "clan", "clanwonder", "office"}));
    EXPECT_EQ(RouteTable::find("user/nothing"), nullptr);
    // A module name alone is not an action.
    EXPECT_EQ(RouteTable::find("user"), nullptr);
}

using RouteWalkTest = ServerTest;

TEST_F(RouteWalkTest, EveryActionAnswersJsonWithAResultCode) {
    makePlayer();
    // Drops whatever making the player logged, so that log entry i below belongs to action i.
    server().clearLog();
    for (const auto& route : RouteTable::actions()) {
        const Reply reply = act(route.name());
        EXPECT_EQ(reply.status, 200) << route.name();
        ASSERT_TRUE(reply.json.IsObject()) << route.name() << ": " << reply.body;
        EXPECT_NE(reply.code(), -999) << route.name() << ": " << reply.body;
        // Rules that need fields refuse their absence; nothing answers as an unknown route.
        EXPECT_NE(reply.code(), kResultUnknownAction) << route.name();
        EXPECT_NE(reply.code(), kResultInvalidDevice) << route.name();
    }
    const auto log = server().requestLog();
    ASSERT_EQ(log.size(), RouteTable::actions().size());
    for (size_t i = 0; i < log.size(); ++i) {
        const auto& route = RouteTable::actions()[i];
        EXPECT_EQ(log[i].method, "POST");
        EXPECT_EQ(log[i].path, "/tarvok2/" + route.name());
        EXPECT_EQ(log[i].route, route.name());
        EXPECT_EQ(log[i].device, kDeviceText);
    }
}

// No action is left to a canned answer or to plain success.
TEST(RouteRulesTest, EveryActionAnswersByItsRule) {
    for (const auto& route : RouteTable::actions()) {
        EXPECT_TRUE(GameRules::hasRule(route.name())) << route.name();
    }
}

}  // namespace
}  // namespace gameserver::test
