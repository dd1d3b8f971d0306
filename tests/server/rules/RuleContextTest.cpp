/*
 * Runs a coin transfer through a rule context and a real player store in a scratch folder, then
 * reads the store to see what was kept. The transfer edits working copies, and only commit hands
 * them to the store: once with a writable file and once with one that cannot be replaced.
 */
#include "server/http/FormBody.h"
#include "server/rules/RuleContext.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerStore.h"
#include "server/world/RandomSource.h"
#include "server/world/ServerClock.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

namespace gameserver {
namespace {

// A rule that changes two players and an area's shared state saves all three or none.
class RuleContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_store.load(error)) << error;
        PlayerStore::Change start;
        start.players["me"] = *JsonTools::parse(R"({"user_info":{"user_id":1,"coin":10}})");
        start.players["ally"] = *JsonTools::parse(R"({"user_info":{"user_id":2,"coin":0}})");
        ASSERT_TRUE(m_store.commit(std::move(start), error)) << error;
    }

    // Moves 4 coin from "me" to player 2 and counts the transfer in the world's "economy".
    ActionAnswer transfer() {
        RuleContext context({m_catalogue, m_store, m_clock, m_random, {}}, m_form, m_device);
        PlayerRecord me(*context.storedPlayer());
        PlayerRecord* ally = context.otherPlayer(2);
        // Two steps that touch the same player have to edit one copy, or the later would overwrite
        // the earlier.
        EXPECT_EQ(context.otherPlayer(2), ally) << "one working copy per player";
        EXPECT_EQ(context.otherPlayer(1), nullptr) << "the caller is no other player";
        me.setInfo("coin", me.info("coin") - 4);
        ally->setInfo("coin", ally->info("coin") + 4);
        auto& world = context.world("economy");
        JsonTools::setInteger(world, "transfers", JsonTools::integer(world, "transfers") + 1,
                              world.GetAllocator());
        // Only the caller's record is passed in; the ally and the world were handed out by the
        // context, which saves them along with it.
        return context.commit(me, *JsonTools::parse("{}"));
    }

    int64_t coinOf(const std::string& device) const {
        return JsonTools::integer(*JsonTools::member(*m_store.find(device), "user_info"), "coin");
    }

    // Declared before m_store, which takes its path: members are built in this order and destroyed
    // in reverse, so the folder outlives the store.
    ScratchDirectory m_folder;
    Catalogue m_catalogue;
    PlayerStore m_store{m_folder.path()};
    ServerClock m_clock;
    RandomSource m_random{7};
    FormBody m_form = *FormBody::parse("");
    std::string m_device = "me";
};

TEST_F(RuleContextTest, CommitSavesTheCallerTheOthersAndTheWorldTogether) {
    // 10 - 4 leaves 6, 0 + 4 gives 4, and the missing counter reads as 0 and becomes 1.
    ASSERT_EQ(transfer().status, 200);
    EXPECT_EQ(coinOf("me"), 6);
    EXPECT_EQ(coinOf("ally"), 4);
    EXPECT_EQ(JsonTools::integer(m_store.world("economy"), "transfers"), 1);

    // The file cannot be replaced: nothing of the three changes.
    std::filesystem::remove(m_folder.path() / PlayerStore::kFileName);
    // A folder with something in it now stands at the file's path, so a file can neither be opened
    // there for writing nor renamed over it.
    std::filesystem::create_directories(m_folder.path() / PlayerStore::kFileName / "blocked");
    const ActionAnswer refused = transfer();
    EXPECT_EQ(JsonTools::integer(*JsonTools::parse(refused.body), "result_code"),
              kResultStorageFailure);
    EXPECT_EQ(coinOf("me"), 6);
    EXPECT_EQ(coinOf("ally"), 4);
    EXPECT_EQ(JsonTools::integer(m_store.world("economy"), "transfers"), 1);
}

}  // namespace
}  // namespace gameserver
