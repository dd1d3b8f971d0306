/*
 * Commits a change to a store in a scratch folder, then a second one that takes part of it back,
 * and loads the folder with a fresh store to see what reached the disk. The first store is gone
 * before the second opens the folder.
 */
#include "server/world/JsonTools.h"
#include "server/world/PlayerStore.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

namespace gameserver {
namespace {

rapidjson::Document json(std::string_view text) {
    // A rapidjson Document can't be copied, only moved. The text has to be valid JSON, since the
    // result is used unchecked.
    return std::move(*JsonTools::parse(text));
}

TEST(PlayerStoreTest, SeveralPlayersAndTheWorldAreSavedTogether) {
    const ScratchDirectory folder;
    {
        PlayerStore store(folder.path());
        std::string error;
        ASSERT_TRUE(store.load(error)) << error;
        PlayerStore::Change change;
        change.players["a"] = json(R"({"user_info":{"user_id":5000}})");
        change.players["b"] = json(R"({"user_info":{"user_id":5001}})");
        change.world["clan"] = json(R"({"clans":[1]})");
        ASSERT_TRUE(store.commit(std::move(change), error)) << error;

        PlayerStore::Change removal;
        // A default Document is a JSON null, which in a change means removal.
        removal.players["a"] = rapidjson::Document();
        removal.world["clan"] = rapidjson::Document();
        removal.world["events"] = json(R"({"round":2})");
        ASSERT_TRUE(store.commit(std::move(removal), error)) << error;
    }
    PlayerStore reread(folder.path());
    std::string error;
    ASSERT_TRUE(reread.load(error)) << error;
    EXPECT_EQ(reread.find("a"), nullptr);
    ASSERT_NE(reread.find("b"), nullptr);
    EXPECT_EQ(*reread.deviceOfUserId(5001), "b");
    EXPECT_EQ(JsonTools::write(reread.world("clan")), "{}") << "removed";
    EXPECT_EQ(JsonTools::write(reread.world("events")), R"({"round":2})");
    EXPECT_GE(reread.allocateUserId(), 5002) << "ids of saved players are never given out";
}

}  // namespace
}  // namespace gameserver
