/*
 * Checks that commits to a grouped store stay off the disk until a wait asks for them, and what
 * one write then saves or, on failure, takes back. A commit is followed by reading the store's
 * generation, and waitSaved gets that number to know which change has to be written. What is on
 * disk is judged by a second store that loads the same folder.
 */
#include "server/world/JsonTools.h"
#include "server/world/PlayerStore.h"
#include "server/world/StoreSaver.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <mutex>

namespace gameserver {
namespace {

// A store saving grouped, and the saver that writes it.
class StoreSaverTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_store.load(error)) << error;
        m_store.setGroupedSaving(true);
    }

    // Gives the device a player with this coin; the store's generation after it.
    uint64_t setCoin(const std::string& device, int coin) {
        std::string error;
        EXPECT_TRUE(m_store.commit(
            device, *JsonTools::parse(R"({"user_info":{"coin":)" + std::to_string(coin) + "}}"),
            error));
        return m_store.generation();
    }

    bool savedHas(const std::string& device) const {
        PlayerStore reread(m_folder.path());
        std::string error;
        return reread.load(error) && reread.find(device) != nullptr;
    }

    // Members are built in this order and destroyed in reverse, so the folder and the store
    // outlast what is built on them.
    ScratchDirectory m_folder;
    PlayerStore m_store{m_folder.path()};
    std::mutex m_mutex;
    StoreSaver m_saver{m_store, m_mutex};
};

TEST_F(StoreSaverTest, OneWriteHoldsEveryChangeMadeBeforeIt) {
    const uint64_t first = setCoin("a", 1);
    const uint64_t second = setCoin("b", 2);
    const uint64_t third = setCoin("c", 3);
    EXPECT_FALSE(savedHas("a")) << "nothing written before a request waits";

    std::string error;
    EXPECT_TRUE(m_saver.waitSaved(first, error)) << error;
    // The first wait wrote all three changes, so these return without another write, whatever
    // their order.
    EXPECT_TRUE(m_saver.waitSaved(third, error)) << error;
    EXPECT_TRUE(m_saver.waitSaved(second, error)) << error;
    EXPECT_EQ(m_saver.writes(), 1u);
    EXPECT_TRUE(savedHas("a") && savedHas("b") && savedHas("c"));
    EXPECT_TRUE(m_saver.waitSaved(0, error)) << "a request that changed nothing waits for none";
    EXPECT_EQ(m_saver.writes(), 1u);
}

TEST_F(StoreSaverTest, AFailedWriteUndoesEveryChangeItHeldAndKeepsTheWrittenOnes) {
    std::string error;
    ASSERT_TRUE(m_saver.waitSaved(setCoin("kept", 1), error)) << error;
    const auto file = m_folder.path() / PlayerStore::kFileName;
    std::filesystem::remove(file);
    // A directory that isn't empty now holds the file's name, so the store can't put its file
    // there.
    std::filesystem::create_directories(file / "blocked");

    const uint64_t lost = setCoin("lost", 2);
    // Replaces the written coin of 1 in memory only. The failed write has to bring back 1, not
    // drop the player.
    const uint64_t alsoLost = setCoin("kept", 9);
    EXPECT_FALSE(m_saver.waitSaved(lost, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(m_saver.waitSaved(alsoLost, error));
    EXPECT_EQ(m_store.find("lost"), nullptr);
    EXPECT_EQ(JsonTools::integer(*JsonTools::member(*m_store.find("kept"), "user_info"), "coin"),
              1);

    std::filesystem::remove_all(file);
    EXPECT_TRUE(m_saver.waitSaved(setCoin("later", 3), error)) << error;
    EXPECT_TRUE(savedHas("kept") && savedHas("later"));
    EXPECT_FALSE(savedHas("lost"));
}

}  // namespace
}  // namespace gameserver
