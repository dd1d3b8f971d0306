// The server answers a change only once it is on disk, writing the changes of concurrent
// requests together; a write that fails undoes every change it held.

#include "server/world/PlayerStore.h"
#include "tests/server/ServerTestFixture.h"

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace gameserver::test {
namespace {

using GroupedSaveTest = ServerTest;

std::string savedFile(const std::filesystem::path& folder) {
    std::ifstream in(folder / PlayerStore::kFileName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(GroupedSaveTest, EveryAnsweredChangeOfACrowdIsOnDisk) {
    constexpr int kClients = 24;
    constexpr int kMessages = 4;
    std::vector<std::thread> clients;
    std::vector<int> answered(kClients, 0);
    for (int client = 0; client < kClients; ++client) {
        clients.emplace_back([this, client, &answered] {
            const std::string device = "crowd " + std::to_string(client);
            makePlayer(device, "C" + std::to_string(client));
            const int64_t me = act("user/main", "", device).info("user_id");
            for (int message = 1; message <= kMessages; ++message) {
                const Reply sent =
                    act("news/news_send",
                        "target_id=" + std::to_string(me) + "&msg_type=1&msg=c" +
                            std::to_string(client) + "m" + std::to_string(message) + "end",
                        device);
                if (sent.code() == kResultOk) answered[client] = message;
            }
        });
    }
    for (auto& client : clients) client.join();

    // Read straight from the file, as a restart after a kill would.
    const std::string saved = savedFile(dataDir());
    for (int client = 0; client < kClients; ++client) {
        EXPECT_EQ(answered[client], kMessages) << "client " << client;
        EXPECT_NE(
            saved.find("c" + std::to_string(client) + "m" + std::to_string(kMessages) + "end"),
            std::string::npos)
            << "client " << client;
    }
    EXPECT_GE(server().storeWrites(), 1u);
    EXPECT_LE(server().storeWrites(), static_cast<uint64_t>(kClients * (kMessages + 1)));
}

TEST_F(GroupedSaveTest, AFailedWriteAnswersAStorageFailureAndUndoesTheChange) {
    makePlayer();
    const std::string before = savedFile(dataDir());
    const auto file = dataDir() / PlayerStore::kFileName;
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "blocked");

    const Reply refused = act("user/setting", "type=4&value=0");
    EXPECT_EQ(refused.code(), kResultStorageFailure);

    std::filesystem::remove_all(file);
    EXPECT_EQ(act("user/main").info("is_battle_push"), 1) << "the change was undone";
    EXPECT_EQ(act("user/setting", "type=4&value=0").code(), kResultOk);
    EXPECT_EQ(act("user/main").info("is_battle_push"), 0);
    EXPECT_NE(savedFile(dataDir()), before);
}

}  // namespace
}  // namespace gameserver::test
