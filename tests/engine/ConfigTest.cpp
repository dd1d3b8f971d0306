/*
 * Checks both outcomes of Config::fromFile and Config::fromText. A usable input gives a result
 * that tests true and carries the settings; a refused one gives a result that tests false and puts
 * a message in the caller's error string. Refusals are matched by a fragment of that message, so
 * the wording may change around the fragment but not inside it.
 */
#include "engine/Config.h"

#include <gtest/gtest.h>

namespace {

using engine::Config;

TEST(Config, ReadsTheExampleFile) {
    std::string error;
    // The path starts from GAME_SOURCE_DIR, so the working directory does not matter. The values
    // expected below repeat those in the example file, and an edit to one needs an edit to the
    // other.
    const auto config =
        Config::fromFile(std::string(GAME_SOURCE_DIR) + "/config/example.json", error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->serverHost, "127.0.0.1:8801");
    EXPECT_EQ(config->serverContextPath, "tarvok2");
    EXPECT_EQ(config->cipherKey.size(), 16u);
    EXPECT_EQ(config->cipherIv.size(), 16u);
    EXPECT_EQ(config->language, "en");
    EXPECT_EQ(config->deviceId, "desktop-0001");
    EXPECT_EQ(config->pushToken, "desktop-push-token");
    EXPECT_EQ(config->imageSizeList, "image_sizes.txt");
}

// The engine knows no context path; the program reading the file gives its default.
TEST(Config, ContextPathHasNoDefault) {
    std::string error;
    const auto config = Config::fromText(
        R"({"serverHost": "h", "cipherKey": "0123456789abcdef", "cipherIv": "fedcba9876543210"})",
        error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->serverContextPath, "");
}

TEST(Config, RefusesToStartWithoutAUsableKeyOrIv) {
    struct Case {
        const char* text;
        const char* named;
    };
    // The first six cases spoil one setting in an otherwise usable text, such as a key of 5
    // characters where 16 are required. The last two fail as a whole: one is JSON cut off in the
    // middle, the other is valid JSON but an array.
    const Case cases[] = {
        {R"({"serverHost": "h", "cipherIv": "fedcba9876543210"})", "cipherKey is missing"},
        {R"({"serverHost": "h", "cipherKey": "0123456789abcdef"})", "cipherIv is missing"},
        {R"({"serverHost": "h", "cipherKey": "short", "cipherIv": "fedcba9876543210"})",
         "cipherKey must be exactly 16"},
        {R"({"serverHost": 5, "cipherKey": "0123456789abcdef", "cipherIv": "fedcba9876543210"})",
         "serverHost must be a text"},
        {R"({"cipherKey": "0123456789abcdef", "cipherIv": "fedcba9876543210"})",
         "serverHost is missing"},
        {R"({"serverHost": "h", "cipherKey": "0123456789abcdef", "cipherIv": "fedcba9876543210",
             "language": "klingon"})",
         "language"},
        {R"({"serverHost": )", "not valid JSON"},
        {R"(["serverHost"])", "JSON object"},
    };
    for (const Case& test : cases) {
        std::string error;
        EXPECT_FALSE(Config::fromText(test.text, error)) << test.text;
        EXPECT_NE(error.find(test.named), std::string::npos) << error;
    }
    std::string error;
    // Nested past what a parse that recursed could take: read, and refused as no object.
    EXPECT_FALSE(Config::fromText(std::string(200000, '[') + std::string(200000, ']'), error));
    EXPECT_NE(error.find("JSON object"), std::string::npos) << error;
    EXPECT_FALSE(Config::fromFile("no/such/config.json", error));
    EXPECT_NE(error.find("no/such/config.json"), std::string::npos);
}

}  // namespace
