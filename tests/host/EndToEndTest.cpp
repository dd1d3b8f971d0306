// The host program and the game server as two processes over a real loopback socket, as the
// README's first command runs them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/host/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kConfig = GAME_SOURCE_DIR "/config/example.json";
const std::string kNewPlayerSteps = GAME_SOURCE_DIR "/scripts/new-player.steps";
constexpr auto kGameLimit = 120s;

// After the README's new-player road, which ends on the missions with the tutorial's page about
// them (closed first): the top bar's profile button opens the skill-point popup, where two of
// the five points raise the maximum stamina by one (the only button costing 2).
constexpr const char* kSkillPointSteps =
    "tap OK\n"
    "wait 1\n"
    "tap-at 565 925\n"
    "wait 1\n"
    "tap Cost: 2\n"
    "wait 1\n"
    "tap CLOSE\n"
    "wait 1\n";

// A returning player: the story, seen to its end on the first run, is skipped with a tap.
constexpr const char* kReturningSteps =
    "wait 3\n"
    "tap-at 320 480\n"
    "wait 4\n"
    "tap TAP TO START\n"
    "wait 4\n";

struct GameRun {
    std::optional<int> status;
    std::string out;
    std::string err;
};

// Scratch folders for the server's and the game's data, kept across the restarts of one test.
class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        m_root = fs::temp_directory_path() /
                 ("game-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }

    void TearDown() override {
        m_server.reset();
        if (!HasFailure()) fs::remove_all(m_root);
    }

    fs::path serverData() const { return m_root / "server-data"; }
    fs::path gameData() const { return m_root / "game-data"; }

    // Starts game_server on a free port; the address it listens on, or "" (with a failure).
    // `options` go after the test's own.
    std::string startServer(const std::vector<std::string>& options = {}) {
        const int run = m_runs++;
        std::vector<std::string> args{"--config",   kConfig,
                                      "--port",     "0",
                                      "--data",     serverData().string(),
                                      "--fixtures", GAME_SOURCE_DIR "/server/data",
                                      "--seed",     "7"};
        args.insert(args.end(), options.begin(), options.end());
        m_server = std::make_unique<ChildProcess>(
            GAME_SERVER_PROGRAM, args, path("server", run, "out"), path("server", run, "err"));
        EXPECT_EQ(m_server->spawnError(), 0);
        const std::string marker = "game_server listening on ";
        if (!m_server->waitForOutput(marker, 20s)) {
            ADD_FAILURE() << "the server did not start: " << m_server->err();
            return "";
        }
        const std::string out = m_server->out();
        const size_t at = out.find(marker) + marker.size();
        return out.substr(at, out.find('\n', at) - at);
    }

    // Stops the server as run.sh does; its output (one line per request).
    std::string stopServer() {
        EXPECT_EQ(m_server->stop(20s), 0) << m_server->err();
        const std::string out = m_server->out();
        m_server.reset();
        return out;
    }

    GameRun runGame(const std::vector<std::string>& args) {
        const int run = m_runs++;
        ChildProcess game(GAME_HOST_PROGRAM, args, path("game", run, "out"),
                          path("game", run, "err"));
        EXPECT_EQ(game.spawnError(), 0);
        GameRun result;
        result.status = game.waitFor(kGameLimit);
        result.out = game.out();
        result.err = game.err();
        return result;
    }

    GameRun playScript(const std::string& address, const std::string& scriptPath,
                       const std::vector<std::string>& options = {}) {
        std::vector<std::string> args{"--config", kConfig,    "--server",
                                      address,    "--data",   gameData().string(),
                                      "--script", scriptPath, "--dump"};
        args.insert(args.end(), options.begin(), options.end());
        return runGame(args);
    }

    std::string writeScript(const std::string& name, const std::string& text) const {
        const std::string file = (m_root / name).string();
        std::ofstream(file) << text;
        return file;
    }

    std::string path(const char* program, int run, const char* stream) const {
        return (m_root / (std::string(program) + "-" + std::to_string(run) + "." + stream))
            .string();
    }

    // The last scene dump in a game's output.
    static std::string lastDump(const std::string& out) {
        const size_t at = out.rfind("# scene after ");
        return at == std::string::npos ? "" : out.substr(at);
    }

    // The running scene's root layer (depth 1 of the dump) is the main scene's.
    static bool runsMainScene(const std::string& dump) {
        return dump.find("\n  MainView (LayerColor) tag=7777 ") != std::string::npos;
    }

    static bool shows(const std::string& dump, const std::string& text) {
        return dump.find("text=\"" + text + "\"") != std::string::npos;
    }

    fs::path m_root;
    std::unique_ptr<ChildProcess> m_server;
    int m_runs = 0;
};

TEST_F(EndToEndTest, ANewPlayerIsStillThereAfterBothProgramsRestart) {
    // First run: the README's road for a new player, then a skill point spent.
    std::string address = startServer();
    ASSERT_FALSE(address.empty());
    const std::string firstSteps =
        writeScript("first.steps", ChildProcess::readFile(kNewPlayerSteps) + kSkillPointSteps);
    GameRun first = playScript(address, firstSteps);
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string firstServerLog = stopServer();

    const std::string firstScene = lastDump(first.out);
    EXPECT_TRUE(runsMainScene(firstScene)) << firstScene;
    // The class chosen in the tutorial and the starting figures, as the server keeps them.
    EXPECT_TRUE(shows(firstScene, "nation_03")) << firstScene;
    EXPECT_TRUE(shows(firstScene, "Lv. 1")) << firstScene;
    EXPECT_TRUE(shows(firstScene, "11/11")) << "stamina raised from 10/10\n" << firstScene;
    for (const char* line : {"POST /tarvok2/server_check.php 200",
                             "GET /tarvok2/home/registDeviceAndroid/home/registDeviceAndroid 200",
                             "POST /tarvok2/home/login 200", "POST /tarvok2/user/setUserName 200",
                             "POST /tarvok2/user/main 200", "POST /tarvok2/shop/main 200",
                             "POST /tarvok2/user/update_skill_point 200"}) {
        EXPECT_NE(firstServerLog.find(line), std::string::npos) << line << "\n" << firstServerLog;
    }
    EXPECT_TRUE(fs::exists(serverData() / "players.json"));
    // The story was seen to its end: the game stored that in its writable directory.
    EXPECT_NE(ChildProcess::readFile((gameData() / "settings.json").string()).find("STORY_SKIP"),
              std::string::npos);

    // Second run, both programs restarted on the same data folders: the server knows the
    // device, so the login goes straight to the main scene with the same player and the raised
    // stamina, and the game remembers that the story was seen.
    address = startServer();
    ASSERT_FALSE(address.empty());
    GameRun second = playScript(address, writeScript("returning.steps", kReturningSteps));
    ASSERT_EQ(second.status, 0) << second.err;
    const std::string secondServerLog = stopServer();

    const std::string secondScene = lastDump(second.out);
    EXPECT_TRUE(runsMainScene(secondScene)) << secondScene;
    EXPECT_TRUE(shows(secondScene, "nation_03")) << secondScene;
    EXPECT_TRUE(shows(secondScene, "11/11")) << secondScene;
    EXPECT_NE(secondServerLog.find("POST /tarvok2/home/login 200"), std::string::npos);
    EXPECT_NE(secondServerLog.find("POST /tarvok2/user/main 200"), std::string::npos);
    EXPECT_EQ(secondServerLog.find("setUserName"), std::string::npos) << secondServerLog;
}

TEST_F(EndToEndTest, AStepThatCannotBeDoneEndsTheGameSayingWhy) {
    const std::string address = startServer();
    ASSERT_FALSE(address.empty());
    const GameRun run = playScript(address, writeScript("wrong.steps",
                                                        "wait 2\n# the splash shows no text\n"
                                                        "tap TAP TO START\nwait 30\n"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("game: line 3: tap \"TAP TO START\": no visible node shows \"TAP TO "
                           "START\"; texts shown: "),
              std::string::npos)
        << run.err;
    // --dump still shows where the game stood: the clock never reached the later wait.
    EXPECT_EQ(run.out.rfind("# scene after 2.00 s\n", 0), 0u) << run.out;
}

// scripts/play.sh, which plays every committed script as a test, on a script of the test's own.
TEST_F(EndToEndTest, AScriptPlaysWithItsServerOptionsAndFailsAtAnUnmetExpect) {
    const std::string script = writeScript("veteran-wrong.steps",
                                           "# server: --player veteran --seed 3\n"
                                           "wait 24\ntap TAP TO START\nwait 4\n"
                                           "expect Lv. 12\n"
                                           "expect Lv. 99\n");
    const int run = m_runs++;
    ChildProcess play("/bin/bash",
                      {GAME_SOURCE_DIR "/scripts/play.sh", "--build",
                       fs::path(GAME_HOST_PROGRAM).parent_path().string(), "--work",
                       (m_root / "play").string(), script},
                      path("play", run, "out"), path("play", run, "err"));
    ASSERT_EQ(play.spawnError(), 0);
    EXPECT_EQ(play.waitFor(kGameLimit), 1) << play.err();
    EXPECT_NE(play.err().find("game: line 6: expect \"Lv. 99\": no visible node shows \"Lv. 99\"; "
                              "texts shown: "),
              std::string::npos)
        << play.err();
    EXPECT_NE(play.err().find("\"Lv. 12\""), std::string::npos) << "the saved player's level";
    EXPECT_TRUE(runsMainScene(lastDump(play.out()))) << play.out();
    EXPECT_NE(ChildProcess::readFile((m_root / "play" / "server.log").string())
                  .find("game_server seed 3"),
              std::string::npos);
}

// A player just past the tutorial attacks once in the running team battle (5 battle points, one
// back every 600 s), waits 600 s and attacks again: the second attack's answer shows what the
// server holds.
constexpr const char* kBattlePointSteps =
    "wait 24\ntap TAP TO START\nwait 4\n"
    "tap CLOSE\nwait 1\ntap CLOSE\nwait 1\n"
    "tap TeamBattle\nwait 1\ntap Battle #1\nwait 1\n"
    "tap Attack\nwait 1\nexpect 4/5\n"
    "wait 600\n"
    "tap Attack\nwait 1\n";

TEST_F(EndToEndTest, AWaitOnTheHostsClockBringsABattlePointBackOnTheServer) {
    const std::string script = writeScript("battle-point.steps", kBattlePointSteps);
    // The server's clock moves with the game's: the point spent first is back, and the second
    // attack leaves 4 again, its next point 600 s off.
    std::string address = startServer({"--player", "recruit", "--host-clock"});
    ASSERT_FALSE(address.empty());
    GameRun run = playScript(address, script, {"--server-clock"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string scene = lastDump(run.out);
    EXPECT_TRUE(shows(scene, "4/5")) << scene;
    EXPECT_TRUE(shows(scene, "9:59")) << scene;
    const std::string log = stopServer();
    EXPECT_EQ(log.find("control/clock"), std::string::npos) << "no game request: " << log;

    // On its own clock (a few real seconds) the server has not given the point back yet.
    fs::remove_all(serverData());
    fs::remove_all(gameData());
    address = startServer({"--player", "recruit"});
    ASSERT_FALSE(address.empty());
    run = playScript(address, script);
    ASSERT_EQ(run.status, 0) << run.err;
    scene = lastDump(run.out);
    EXPECT_TRUE(shows(scene, "3/5")) << scene;
    // Nor does it let the game move its clock: the first wait that ends says so.
    run = playScript(address, script, {"--server-clock"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("game: line 1: wait 24: the game server refused to move its clock "
                           "(status 403"),
              std::string::npos)
        << run.err;
    stopServer();
}

TEST_F(EndToEndTest, TheServerRefusesAWrongSeedOrSavedPlayer) {
    const struct {
        std::vector<std::string> args;
        int status;
        std::string errorHolds;
    } cases[] = {
        {{"--seed", "0"}, 2, "--seed takes a number from 1 to 4294967295"},
        {{"--seed", "4294967296"}, 2, "--seed takes a number from 1 to 4294967295"},
        {{"--seed", "-3"}, 2, "--seed takes a number"},
        {{"--player", "../players/veteran"}, 2, "--player takes the name of a saved player"},
        {{"--player"}, 2, "--player needs a value"},
        {{"--player", "nobody"}, 1, "there is no saved player"},
    };
    for (const auto& refused : cases) {
        const std::string data = serverData().string();
        std::vector<std::string> args{
            "--config", kConfig, "--port",     "0",
            "--data",   data,    "--fixtures", GAME_SOURCE_DIR "/server/data"};
        args.insert(args.end(), refused.args.begin(), refused.args.end());
        const int run = m_runs++;
        ChildProcess server(GAME_SERVER_PROGRAM, args, path("server", run, "out"),
                            path("server", run, "err"));
        EXPECT_EQ(server.waitFor(kGameLimit), refused.status) << refused.errorHolds;
        EXPECT_NE(server.err().find(refused.errorHolds), std::string::npos) << server.err();
    }
    EXPECT_FALSE(fs::exists(serverData())) << "refused before the data folder is made";
}

TEST_F(EndToEndTest, AWrongCommandLineOrScriptIsRefusedBeforeTheGameStarts) {
    const std::string badScript = writeScript("bad.steps", "wait 1\npress OK\n");
    const std::string data = gameData().string();
    const struct {
        std::vector<std::string> args;
        std::string errorHolds;
    } cases[] = {
        {{"--config", kConfig, "--data", data, "--lang", "fr"},
         "game: --lang takes en or ko, not \"fr\""},
        {{"--server", "127.0.0.1:1", "--data", data}, "game: --config FILE is required"},
        {{"--config", (m_root / "missing.json").string(), "--data", data},
         "game: configuration file cannot be read"},
        {{"--config", kConfig, "--data", data, "--script", badScript},
         "game: " + badScript + ", line 2: unknown step \"press\""},
    };
    for (const auto& refused : cases) {
        const GameRun run = runGame(refused.args);
        EXPECT_EQ(run.status, 2) << refused.errorHolds;
        EXPECT_NE(run.err.find(refused.errorHolds), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(gameData())) << "nothing is written before the input is checked";
    }
}

// Without a display the game can only play a script: asked for a window, or for nothing at all,
// it says why it cannot run and exits 1, the status of a game that cannot start.
TEST_F(EndToEndTest, WithoutADisplayAWindowCannotOpenAndTheGameSaysWhy) {
    const std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    const std::string wayland = getenv("WAYLAND_DISPLAY") ? getenv("WAYLAND_DISPLAY") : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const std::string data = gameData().string();
    const struct {
        std::vector<std::string> args;
        std::string errorHolds;
    } cases[] = {
        {{"--config", kConfig, "--data", data},
         "game: there is no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset), "
         "and no --script to play headless"},
        {{"--config", kConfig, "--data", data, "--window"},
         "game: --window: there is no display to open a window on"},
    };
    for (const auto& refused : cases) {
        const GameRun run = runGame(refused.args);
        EXPECT_EQ(run.status, 1) << refused.errorHolds;
        EXPECT_NE(run.err.find(refused.errorHolds), std::string::npos) << run.err;
    }
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
}

}  // namespace
