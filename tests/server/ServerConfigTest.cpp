/*
 * Reads the server settings once from the repository's example file through load, and then feeds
 * parse inline JSON texts that it must turn down. Both calls report a failure by a result that
 * tests false and by the error string passed to them.
 */
#include "server/ServerConfig.h"

#include <gtest/gtest.h>

namespace gameserver {
namespace {

TEST(ServerConfigTest, ReadsTheRepositoryExample) {
    std::string error;
    const auto config =
        ServerConfig::load(std::filesystem::path(GAME_SOURCE_DIR) / "config/example.json", error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->contextPath, "tarvok2");
    EXPECT_EQ(config->cipherKey.size(), 16u);
    EXPECT_EQ(config->cipherIv.size(), 16u);
}

TEST(ServerConfigTest, RefusesIncompleteOrUnsafeSettings) {
    const struct {
        const char* json;
        const char* complaint;
    } cases[] = {
        {R"({"cipherIv":"TestIv--h4-0001!"})", "cipherKey"},
        {R"({"cipherKey":"TestKey-h4-0001","cipherIv":"TestIv--h4-0001!"})", "cipherKey"},
        {R"({"cipherKey":"TestKey-h4-0001!"})", "cipherIv"},
        {R"({"cipherKey":7,"cipherIv":"TestIv--h4-0001!"})", "cipherKey"},
        {R"({"serverContextPath":"a/b","cipherKey":"TestKey-h4-0001!","cipherIv":"TestIv--h4-0001!"})",
         "serverContextPath"},
        {R"({"serverContextPath":"..","cipherKey":"TestKey-h4-0001!","cipherIv":"TestIv--h4-0001!"})",
         "serverContextPath"},
        {"[1,2]", "object"},
        {"not json", "JSON"},
    };
    // The second row's key has 15 characters, one short of the 16 needed, so the complaint must
    // name cipherKey although the IV is whole.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ServerConfig::parse(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.complaint), std::string::npos) << error;
        // Error texts may end up in a console, so they name the setting but must not quote its
        // value.
        EXPECT_EQ(error.find("TestKey"), std::string::npos) << "the error shows the key";
    }
}

}  // namespace
}  // namespace gameserver
