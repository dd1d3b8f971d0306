/*
 * Takes GameHost from a command line and a JSON configuration to wired engine services, and checks
 * the error text where a step fails. Most tests follow one path: options() parses the arguments,
 * loadConfig merges them over the file's values, and wireServices applies the result to
 * process-wide engine singletons, which the tests then read back. Paths are mostly relative, so
 * the results depend on the working directory that SetUp chooses. The singletons outlive a test,
 * so TearDown has to undo the wiring before the next one starts.
 */
#include "host/GameHost.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/EncryptUtil.h"
#include "engine/Application.h"
#include "engine/FileUtils.h"
#include "engine/HostBridge.h"
#include "engine/ImageSource.h"
#include "engine/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

// The relative paths here resolve under the scratch folder. The text holds neither
// serverContextPath nor imageSizeList, which the context path test relies on: it expects the
// default for the first and adds the second itself.
constexpr const char* kConfigText = R"({
    "serverHost": "127.0.0.1:8801",
    "cipherKey": "TestKey-h10-002!",
    "cipherIv": "TestIv--h10-002!",
    "assetRoot": "assets",
    "writablePath": "out/data/",
    "language": "en",
    "deviceId": "device-under-test",
    "deviceParam": "desktop host test"
})";

// A scratch folder that is the working directory while the test runs, with config.json in it.
class GameHostTest : public ::testing::Test {
protected:
    // The former directory must be read before the switch, or TearDown could not go back. The
    // process id keeps test processes running at the same time apart, and the first remove_all
    // clears what a stopped run with the same id may have left.
    void SetUp() override {
        m_previous = fs::current_path();
        m_root = fs::temp_directory_path() / ("game-host-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "assets");
        fs::current_path(m_root);
        // The stream is a temporary that ends with the statement, so the text is flushed and the
        // file closed before a test reads it.
        std::ofstream("config.json") << kConfigText;
    }

    // Settings are closed while their folder still exists, and the process leaves the folder
    // before it is deleted, since removing the current directory would break every later relative
    // path.
    void TearDown() override {
        engine::SettingsStore::instance().close();
        engine::HostBridge::setInstance(nullptr);
        engine::Application::instance().setLanguageCode("en");
        EncryptUtil::clearKey();
        fs::current_path(m_previous);
        fs::remove_all(m_root);
    }

    // Puts --config in front of the given arguments, so a caller must not pass it again: the
    // parser refuses an option given twice. A failed parse is recorded with EXPECT, because ASSERT
    // cannot be used in a function that returns a value, and the test goes on with default
    // options.
    static HostOptions options(std::vector<std::string> args) {
        std::string error;
        args.insert(args.begin(), {"--config", "config.json"});
        auto parsed = HostOptions::parse(args, error);
        EXPECT_TRUE(parsed) << error;
        return parsed.value_or(HostOptions());
    }

    fs::path m_root;
    fs::path m_previous;
};

TEST_F(GameHostTest, TheCommandLineOverridesTheConfiguration) {
    std::string error;
    const auto plain = GameHost::loadConfig(options({}), error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->serverHost, "127.0.0.1:8801");
    EXPECT_EQ(plain->language, "en");
    EXPECT_EQ(plain->writablePath, "out/data/");

    // Three options replace three values of the file, with --data landing in writablePath. The
    // cipher key has no option here and must come through unchanged.
    const auto overridden = GameHost::loadConfig(
        options({"--server", "localhost:9000", "--lang", "ko", "--data", "elsewhere"}), error);
    ASSERT_TRUE(overridden) << error;
    EXPECT_EQ(overridden->serverHost, "localhost:9000");
    EXPECT_EQ(overridden->language, "ko");
    EXPECT_EQ(overridden->writablePath, "elsewhere");
    EXPECT_EQ(overridden->cipherKey, "TestKey-h10-002!");
}

TEST_F(GameHostTest, AMissingOrBrokenConfigurationIsAnError) {
    std::string error;
    HostOptions missing = options({});
    // The path is changed after parsing, so the failure comes from loadConfig opening the file and
    // not from the parser.
    missing.configPath = "nowhere.json";
    EXPECT_FALSE(GameHost::loadConfig(missing, error));
    EXPECT_NE(error.find("nowhere.json"), std::string::npos) << error;

    // Opening the stream truncates the good config.json, which leaves serverHost as the one field.
    // The error must name a field that is absent.
    std::ofstream("config.json") << R"({"serverHost": "127.0.0.1:8801"})";
    EXPECT_FALSE(GameHost::loadConfig(options({}), error));
    EXPECT_NE(error.find("cipherKey"), std::string::npos) << error;
}

TEST_F(GameHostTest, WiresTheServicesWithTheWritableDirectoryUnderTheWorkingDirectory) {
    std::string error;
    const auto config =
        GameHost::loadConfig(options({"--data", "player/data", "--lang", "ko"}), error);
    ASSERT_TRUE(config) << error;
    ASSERT_TRUE(GameHost::wireServices(*config, error)) << error;

    EXPECT_TRUE(fs::is_directory(m_root / "player/data"));
    EXPECT_FALSE(fs::exists(m_root / "assets/player")) << "not under the asset root";
    // The configuration says "assets", but the engine must hold the absolute path with a closing
    // slash. The settings path below is absolute too, built from --data and not from the file's
    // "out/data/".
    EXPECT_EQ(engine::FileUtils::instance().assetRoot(), (m_root / "assets").string() + "/");
    EXPECT_EQ(engine::SettingsStore::instance().path(),
              (m_root / "player/data/settings.json").string());
    EXPECT_EQ(engine::Application::instance().languageCode(), "ko");
    EXPECT_EQ(engine::HostBridge::instance().getDeviceID(), "device-under-test");
    EXPECT_EQ(engine::HostBridge::instance().getDeviceParam(), "desktop host test");
    EXPECT_TRUE(EncryptUtil::hasKey());
}

TEST_F(GameHostTest, TheContextPathDefaultsAndTheSizeListIsReadBesideTheConfiguration) {
    fs::create_directories("settings");
    std::ofstream("settings/sizes.txt") << "image/common/pop_box.png 12 34\n";
    std::string text = kConfigText;
    // The last closing brace of the text ends the JSON object, so replacing it with a comma, the
    // new field and a fresh brace keeps the text valid.
    text.replace(text.rfind('}'), 1, R"(, "imageSizeList": "sizes.txt"})");
    std::ofstream("settings/config.json") << text;
    std::string error;
    HostOptions inFolder = options({});
    inFolder.configPath = "settings/config.json";
    const auto config = GameHost::loadConfig(inFolder, error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->serverContextPath, GameHost::kDefaultContextPath);
    // "sizes.txt" is joined to the folder of settings/config.json. Were it read from the working
    // directory, the result would be plain "sizes.txt", and no such file exists there.
    EXPECT_EQ(config->imageSizeList, "settings/sizes.txt");

    engine::ImageSource& images = engine::ImageSource::instance();
    ASSERT_TRUE(GameHost::wireServices(*config, error)) << error;
    EXPECT_EQ(images.imageSize("image/common/pop_box.png"), engine::Size(12, 34));
    // TearDown does not touch the image source, so the size list is put back here; otherwise later
    // tests in the process would still see the one-line list.
    images.useSizeList(GAME_IMAGE_SIZE_LIST);

    engine::Config unreadable = *config;
    unreadable.imageSizeList = "settings/none.txt";
    EXPECT_FALSE(GameHost::wireServices(unreadable, error));
    EXPECT_NE(error.find("settings/none.txt"), std::string::npos) << error;
}

// A regular file stands where the parent folder would have to be, so making "blocked/data" fails
// whatever rights the user has. loadConfig still succeeds because the directory is made only in
// wireServices, and the error gives the absolute path.
TEST_F(GameHostTest, AWritableDirectoryThatCannotBeMadeIsAnError) {
    std::ofstream("blocked") << "a file, not a folder";
    std::string error;
    const auto config = GameHost::loadConfig(options({"--data", "blocked/data"}), error);
    ASSERT_TRUE(config) << error;
    EXPECT_FALSE(GameHost::wireServices(*config, error));
    EXPECT_NE(
        error.find("the writable directory cannot be made: " + (m_root / "blocked/data").string()),
        std::string::npos)
        << error;
}

}  // namespace
