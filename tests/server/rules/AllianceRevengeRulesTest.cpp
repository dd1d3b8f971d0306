/*
 * Posts revenge requests through the server and follows their price into the player's cash and the
 * saved file. One player works through a table of bad, refused, paid and unaffordable requests,
 * with cash carried from case to case. The server is then stopped and its file parsed, to show
 * that just the paid request was stored.
 */
#include "tests/server/ServerTestFixture.h"

#include <fstream>
#include <iterator>
#include <string>

#include "server/world/PlayerStore.h"

namespace gameserver::test {
namespace {

using AllianceRevengeRulesTest = ServerTest;

TEST_F(AllianceRevengeRulesTest, PostingCostsCashAndIsRefusedWithReasons) {
    const int64_t rival =
        JsonTools::integer(makePlayer("rival device", "Rival").member("g_user_info"), "user_id");
    const int64_t self = JsonTools::integer(makePlayer().member("g_user_info"), "user_id");
    // A posting costs 100: 199 pays for one and leaves 99, one short of a second.
    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"cash":199})"));
    struct Case {
        std::string fields;
        int64_t code;
        int64_t cashAfter;
    };
    // The order matters, since the last two cases send the same request and differ only in the
    // cash left.
    const Case cases[] = {
        {"", kResultInvalidParameter, 199},
        {"tid=abc", kResultInvalidParameter, 199},
        {"tid=0", kResultInvalidParameter, 199},
        {"tid=" + std::to_string(self), kResultRefused, 199},
        {"tid=987654", kResultRefused, 199},
        {"tid=" + std::to_string(rival), kResultOk, 99},
        {"tid=" + std::to_string(rival), kResultCash, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const Reply reply = act("battle/alliance_revenge_ins", c.fields);
        EXPECT_EQ(reply.code(), c.code) << reply.body;
        if (c.code == kResultOk || c.code == kResultCash) {
            EXPECT_EQ(reply.info("cash"), c.cashAfter);
        }
        EXPECT_EQ(act("user/main").info("cash"), c.cashAfter);
    }
    // The posting is kept with the world in the players' file.
    server().stop();
    std::ifstream file(dataDir() / PlayerStore::kFileName);
    const auto saved = JsonTools::parse(std::string(std::istreambuf_iterator<char>(file), {}));
    ASSERT_TRUE(saved);
    const auto* world = JsonTools::member(*saved, "world");
    const auto* battle = world ? JsonTools::member(*world, "battle") : nullptr;
    const auto* found = battle ? JsonTools::member(*battle, "alliance_revenge") : nullptr;
    ASSERT_TRUE(found && found->IsArray());
    const auto& postings = *found;
    // Seven requests were sent, but only the paid one may leave a row.
    ASSERT_EQ(postings.Size(), 1u);
    EXPECT_EQ(JsonTools::integer(postings[0], "poster_id"), self);
    EXPECT_EQ(JsonTools::integer(postings[0], "target_id"), rival);
}

}  // namespace
}  // namespace gameserver::test
