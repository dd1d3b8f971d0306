/*
 * Combines units through the server's unit/combine request and checks what is taken, given,
 * charged and kept. The fixture writes fixed success rates into its own copy of the game data,
 * restarts the server on that copy and seats the veteran, so an outcome follows from the payment
 * chosen and not from a draw. Tests send an enciphered token, read the units and the purse in the
 * answer, and in places ask again after a restart to see what was saved. A failed combine leaves a
 * pending restore, which unit/restore sells back for cash.
 */
#include "tests/server/ServerTestFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gameserver::test {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string and no error; the callers notice it when they
// check the parsed result.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the old content. The temporary stream closes at the end of the statement, so the text
// is on file before the next step reads it.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// The veteran (user 2001) on a copy of the fixtures whose draws are certain: grade 2 always
// succeeds paying coin and always fails paying cash, grade 3 (the fusion of Patrol Boats)
// always succeeds paying oil. It holds 20 Rifle Squads (101, grade 2), 12 Grenadiers (102,
// grade 3), 6 Patrol Boats (501, grade 3), one Submarine (504) and two Vanguard Elites (107, the
// type's top grade), with 254,000 coin, 900 cash and 4,200 oil.
class CombineRulesTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        m_fixtures = dataDir().parent_path() / (dataDir().filename().string() + "-fixtures");
        // Clears what a broken-off run may have left, since the copy below would fail on files
        // that already exist.
        fs::remove_all(m_fixtures);
        fs::copy(fs::path(GAME_SOURCE_DIR) / "server" / "data", m_fixtures,
                 fs::copy_options::recursive);
        // The rates go into the copy before the restart, so the server starts on the changed file
        // and the source tree keeps its own.
        setRates("2", 100, 0);
        setRates("3", 100, 100);
        restartServerWith([dir = m_fixtures](GameServer::Options& o) { o.fixtureDir = dir; });

        auto veteran = JsonTools::parse(readFile(m_fixtures / "players" / "veteran.json"));
        ASSERT_TRUE(veteran);
        auto& units = (*veteran)["player"]["units"];
        // Two are needed so that combining 107 with itself is refused for its grade and not for
        // want of a second unit.
        JsonTools::setInteger(units, "107", 2, veteran->GetAllocator());
        std::string error;
        ASSERT_TRUE(server().seatPlayer(kDeviceText, JsonTools::write(*veteran), error)) << error;
    }

    void TearDown() override {
        ServerTest::TearDown();
        fs::remove_all(m_fixtures);
    }

    // The grade is that of the units put in: "2" governs 101 with 101, which yields a unit of
    // grade 3. A rate of 100 always succeeds and 0 never does.
    void setRates(const char* grade, int coinRate, int cashRate) {
        const fs::path file = m_fixtures / "army" / "units.json";
        auto units = JsonTools::parse(readFile(file));
        ASSERT_TRUE(units);
        auto& info = (*units)["combine_info"][grade];
        JsonTools::setInteger(info, "coin_rate", coinRate, units->GetAllocator());
        JsonTools::setInteger(info, "cash_rate", cashRate, units->GetAllocator());
        writeFile(file, JsonTools::write(*units));
    }

    // The fields are moment, user, first unit, second unit and payment, where 0 pays coin or oil
    // and 1 pays cash. The token comes in plain so that tests can pass malformed ones.
    Reply combine(const std::string& plainToken) {
        return act("unit/combine", "action=" + server().cipher().encipherWithBase64(plainToken));
    }

    // unit_count of a unit in an answer's unit_list, -1 when it is not there.
    static int64_t countIn(const Reply& reply, int type, int unitId) {
        // The list is keyed by unit type first, then by unit id.
        const auto* group = JsonTools::member(reply.member("unit_list"), std::to_string(type));
        const auto* unit = group ? JsonTools::member(*group, std::to_string(unitId)) : nullptr;
        return unit ? JsonTools::integer(*unit, "unit_count", -1) : -1;
    }
    int64_t held(int type, int unitId) { return countIn(act("unit/main"), type, unitId); }

    fs::path m_fixtures;
};

TEST_F(CombineRulesTest, UnitMainGivesThePricesOfEveryGrade) {
    const Reply units = act("unit/main");
    const auto& info = units.member("unit_combine_info");
    for (int grade = 2; grade <= 15; ++grade) {
        const auto* entry = JsonTools::member(info, std::to_string(grade));
        ASSERT_TRUE(entry && entry->IsObject()) << grade;
        // The default of -1 makes a missing member fail the check just as a negative price would.
        for (const char* member : {"coin", "coin_original", "coin_rate", "cash", "cash_original",
                                   "cash_rate", "oil", "oil_original", "restore_cash"}) {
            EXPECT_GE(JsonTools::integer(*entry, member, -1), 0) << grade << " " << member;
        }
    }
    // Grade 3 is on offer.
    EXPECT_LT(JsonTools::integer(info["3"], "coin"),
              JsonTools::integer(info["3"], "coin_original"));
}

TEST_F(CombineRulesTest, ASuccessTakesBothUnitsAndGivesOneOfTheNextGrade) {
    const Reply done = combine("1700000000::2001::101::101::0");
    ASSERT_EQ(done.code(), kResultOk) << done.body;
    const auto& result = done.member("combine_result");
    ASSERT_TRUE(result["isSuccess"].IsBool());
    EXPECT_TRUE(result["isSuccess"].GetBool());
    EXPECT_EQ(JsonTools::integer(result, "unit_id"), 102);
    EXPECT_EQ(JsonTools::integer(result, "unit_type"), 1);
    // Two of the 20 are used up, and the 12 of unit 102 become 13.
    EXPECT_EQ(countIn(done, 1, 101), 18);
    EXPECT_EQ(countIn(done, 1, 102), 13);
    EXPECT_EQ(done.info("coin"), 254000 - 600);

    // The restart shows that the new counts were saved and not just answered.
    restartServer();
    EXPECT_EQ(held(1, 101), 18);
    EXPECT_EQ(held(1, 102), 13);
    // Nothing failed, so nothing is restored.
    EXPECT_EQ(act("unit/restore").code(), kResultRefused);
}

TEST_F(CombineRulesTest, AFailureKeepsARestoreThatCashBuysBackOnce) {
    const Reply failed = combine("1700000000::2001::101::101::1");
    ASSERT_EQ(failed.code(), kResultOk) << failed.body;
    const auto& result = failed.member("combine_result");
    ASSERT_TRUE(result["isSuccess"].IsBool());
    EXPECT_FALSE(result["isSuccess"].GetBool());
    // A failure names the unit that was lost, not the one that was hoped for.
    EXPECT_EQ(JsonTools::integer(result, "unit_id"), 101);
    EXPECT_EQ(countIn(failed, 1, 101), 18);
    // The veteran does hold 102, so -1 shows that the answer leaves out a unit whose count did not
    // change.
    EXPECT_EQ(countIn(failed, 1, 102), -1);
    // The price is charged although the combine failed.
    EXPECT_EQ(failed.info("cash"), 900 - 20);

    // Short of the restore price, the restore stays pending.
    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"cash":9})"));
    EXPECT_EQ(act("unit/restore").code(), kResultCash);
    ASSERT_TRUE(server().mergeUserInfo(kDeviceText, R"({"cash":10})"));
    // The pending restore has to survive a restart too.
    restartServer();
    const Reply restored = act("unit/restore");
    ASSERT_EQ(restored.code(), kResultOk) << restored.body;
    EXPECT_EQ(countIn(restored, 1, 101), 20);
    EXPECT_EQ(restored.info("cash"), 0);
    // The purse is empty by now, yet the answer is a refusal and not the cash code: a missing
    // restore counts before the price.
    EXPECT_EQ(act("unit/restore").code(), kResultRefused);
    EXPECT_EQ(held(1, 101), 20);
}

TEST_F(CombineRulesTest, AFusionOfTwoOilUnitsPaysOil) {
    const Reply fused = combine("1700000000::2001::501::501::0");
    ASSERT_EQ(fused.code(), kResultOk) << fused.body;
    EXPECT_TRUE(fused.member("combine_result")["isSuccess"].GetBool());
    EXPECT_EQ(JsonTools::integer(fused.member("combine_result"), "unit_id"), 502);
    EXPECT_EQ(countIn(fused, 5, 501), 4);
    EXPECT_EQ(countIn(fused, 5, 502), 4);
    EXPECT_EQ(fused.info("oil"), 4200 - 80);
    // Payment 0 is the same as for coin; the units decide that oil is taken, and the coin stays
    // whole.
    EXPECT_EQ(fused.info("coin"), 254000);
}

TEST_F(CombineRulesTest, RefusalsChangeNothing) {
    struct Case {
        const char* token;
        const char* userInfo;
        int64_t code;
    };
    // The purses in the last three rows are one short of the prices 600, 20 and 80. A lack of oil
    // has no code of its own and gives the plain refusal.
    const Case cases[] = {
        {"1700000000::2002::101::101::0", "{}", kResultRefused},  // another player's
        {"1700000000::2001::101::999::0", "{}", kResultRefused},  // no such unit
        {"1700000000::2001::504::504::0", "{}", kResultRefused},  // only one held
        {"1700000000::2001::101::102::0", "{}", kResultRefused},  // grades differ
        {"1700000000::2001::102::501::0", "{}", kResultRefused},  // one of each kind
        {"1700000000::2001::107::107::0", "{}", kResultRefused},  // no higher grade
        {"1700000000::2001::101::101::2", "{}", kResultInvalidParameter},
        {"1700000000::2001::101::101", "{}", kResultInvalidParameter},
        {"later::2001::101::101::0", "{}", kResultInvalidParameter},
        {"1700000000::2001::101::101::0", R"({"coin":599})", kResultCoin},
        {"1700000000::2001::101::101::1", R"({"cash":19})", kResultCash},
        {"1700000000::2001::501::501::0", R"({"oil":79})", kResultRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        ASSERT_TRUE(server().mergeUserInfo(kDeviceText, c.userInfo));
        // Taken after the case's purse is merged in, so only a change made by the combine can
        // show.
        const Reply before = act("user/main");
        EXPECT_EQ(combine(c.token).code(), c.code);
        const Reply after = act("unit/main");
        EXPECT_EQ(countIn(after, 1, 101), 20);
        EXPECT_EQ(countIn(after, 5, 501), 6);
        for (const char* member : {"coin", "cash", "oil"}) {
            EXPECT_EQ(act("user/main").info(member), before.info(member)) << member;
        }
        ASSERT_TRUE(
            server().mergeUserInfo(kDeviceText, R"({"coin":254000,"cash":900,"oil":4200})"));
    }
    // None of the refused attempts may leave a restore behind.
    EXPECT_EQ(act("unit/restore").code(), kResultRefused);
}

}  // namespace
}  // namespace gameserver::test
