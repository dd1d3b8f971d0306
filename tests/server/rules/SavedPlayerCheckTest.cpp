/*
 * Starts a server on a small saved world and checks that an impossible figure in it stops the
 * start with a message naming the file and the reason. One run leaves the world unchanged to prove
 * that the base is accepted. The others change one value by JSON pointer, so the refusal has to
 * come from that change.
 */
#include "tests/server/ServerTestFixture.h"

#include "tests/support/ScratchDirectory.h"

#include <rapidjson/pointer.h>

#include <fstream>

namespace gameserver::test {
namespace {

namespace fs = std::filesystem;

// A small saved world the rules could have made: Ada (7001) at level 2 with 150 of the 120 to
// 280 experience it spans, some Rifle Squads and a mission run twice, allied with Bo (7002,
// level 1), and leading a clan of four places that Bo applies to.
constexpr const char* kWorld = R"({
    "player": {"user_info": {"user_id": 7001, "user_name": "Ada", "level": 2, "exp": 150,
                             "level_exp_start": 120, "level_exp_end": 280, "friend_count": 1},
               "units": {"101": 6},
               "missions": {"1": {"progress": 2, "mission_rank": 1}},
               "areas": {"social": {"allies": [7002]}}},
    "others": [{"user_info": {"user_id": 7002, "user_name": "Bo", "level": 1, "exp": 0,
                              "level_exp_start": 0, "level_exp_end": 120, "friend_count": 1},
                "units": {"101": 0},
                "areas": {"social": {"allies": [7001]}}}],
    "world": {"clan": {"clans": [
        {"clan_id": 1, "clan_logo": 1, "master_user_id": 7001, "clan_cash": 0,
         "max_member_count": 4, "members": [{"user_id": 7001, "grade": 1, "donation_cash": 0}],
         "applications": [{"user_id": 7002, "msg": ""}]}]}}
})";

// Starts a server on a copy of the fixtures holding the world as players/small.json, changed at
// `pointer` to `value` (both empty: unchanged); the server's error, empty when it started.
std::string startWith(const std::string& pointer, const std::string& value) {
    const ScratchDirectory scratch;
    const fs::path fixtures = scratch.path() / "data";
    fs::copy(fs::path(GAME_SOURCE_DIR) / "server" / "data", fixtures, fs::copy_options::recursive);
    auto world = JsonTools::parse(kWorld);
    EXPECT_TRUE(world);
    if (!pointer.empty()) {
        rapidjson::Document changed;
        changed.Parse(value.c_str());
        EXPECT_FALSE(changed.HasParseError()) << value;
        // The value is deep-copied into the world's allocator, because `changed` and its memory
        // are gone at the end of this block while the world is still to be written.
        rapidjson::Value copy(changed, world->GetAllocator());
        // Set creates what the path does not yet have, so a case can add unit 999 or a second clan
        // member as well as replace a figure.
        rapidjson::Pointer(pointer.c_str()).Set(*world, copy, world->GetAllocator());
    }
    std::ofstream(fixtures / "players" / "small.json") << JsonTools::write(*world);
    auto options = ServerTest::options(scratch.path() / "players-data");
    options.fixtureDir = fixtures;
    GameServer server(std::move(options));
    // The message is copied into the returned string before the server, and after it the scratch
    // folder, is destroyed.
    return server.start() ? "" : server.error();
}

TEST(SavedPlayerCheckTest, ThePossibleWorldStarts) {
    // Without this, the cases below could pass on a fault of the base world itself.
    EXPECT_EQ(startWith("", ""), "");
}

TEST(SavedPlayerCheckTest, AnImpossiblePlayerStopsTheStartSayingWhatIsWrong) {
    // The experience range is half-open: at level 2, 100 is below the start of 120, and 280 is
    // already past the end. Alliances are checked from both sides: with Bo's allies emptied, Ada
    // still lists him and the start is refused. In the clan, the single member exceeds a
    // max_member_count of 0, while a second member would fit the four places and is refused for
    // being unknown.
    const struct {
        const char* pointer;
        const char* value;
        const char* said;
    } cases[] = {
        {"/player/user_info/exp", "100", "the player Ada (7001) at level 2 has exp 100"},
        {"/player/user_info/exp", "280", "runs from 120 to below 280"},
        {"/player/user_info/level_exp_end", "300", "level_exp_end 300"},
        {"/others/0/user_info/level", "0", "Bo (7002) is at level 0"},
        {"/others/0/units/999", "1", "holds unit 999, which the catalogue does not have"},
        {"/others/0/units/101", "-1", "holds unit 101 in a count"},
        {"/player/missions/1/progress", "5", "stands at progress 5 of mission 1"},
        {"/player/missions/1/mission_rank", "4", "has rank 4 in mission 1"},
        {"/player/missions/77", R"({"progress": 1})", "mission 77, which the catalogue"},
        {"/player/missions/3", R"({"progress": 1})", "mission 3, which is not open at level 2"},
        {"/others/0/areas/social/allies", "[]", "Bo (7002) in allies, whose record has not"},
        {"/others/0/areas/social/invitations_sent", "[7001]", "Ada (7001) in invitations_sent"},
        {"/player/areas/social/allies", "[7002, 7009]", "has 7009 in allies, who is no player"},
        {"/others/0/user_info/friend_count", "0", "has friend_count 0 with 1 allies"},
        {"/world/clan/clans/0/max_member_count", "0", "more members than its max_member_count"},
        {"/world/clan/clans/0/applications/0/user_id", "7001", "Ada (7001), who is in a clan"},
        {"/world/clan/clans/0/members/1", R"({"user_id": 7009, "grade": 10, "donation_cash": 0})",
         "the member 7009, who is no player of this world"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pointer) + " = " + c.value);
        const std::string error = startWith(c.pointer, c.value);
        EXPECT_NE(error.find("players/small.json: "), std::string::npos) << error;
        // Checking the reason as well keeps a case from passing because some other rule refused
        // the world.
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace gameserver::test
