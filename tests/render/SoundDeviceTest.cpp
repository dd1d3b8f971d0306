/*
 * Checks how SoundDevice decides whether sound can be opened, using a made-up environment and a
 * scratch directory in place of the system's. Each row of the table names the variables that are
 * set, at most one file for a card or a server socket, and the expected answer. The files are made
 * anew for each row, so no row sees what an earlier one left.
 */
#include "engine/sdl/SoundDevice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "tests/support/ScratchDirectory.h"

namespace engine::sdl::test {

// With no sound server and no card, the audio stays shut (and the card driver's errors never
// reach the log); any one of them, or a driver the user names, opens it.
TEST(SoundDeviceTest, SoundPlaysOnlyWhereThereIsADeviceOrADriverIsNamed) {
    ScratchDirectory dir;
    const std::filesystem::path cards = dir.path() / "snd";
    const std::filesystem::path runtime = dir.path() / "run";
    std::filesystem::create_directories(cards);
    std::filesystem::create_directories(runtime / "pulse");

    // The controlC0 row has a card's control file, a runtime directory and an empty pulse
    // directory, and still counts as no device; a pcm file or a socket file is what turns the
    // answer to true.
    const struct {
        std::map<std::string, std::string> environment;
        const char* cardFile;
        const char* socketFile;
        bool present;
    } cases[] = {
        {{}, nullptr, nullptr, false},
        {{{"XDG_RUNTIME_DIR", runtime.string()}}, "controlC0", nullptr, false},
        {{{"SDL_AUDIODRIVER", "dummy"}}, nullptr, nullptr, true},
        {{{"PULSE_SERVER", "tcp:host"}}, nullptr, nullptr, true},
        {{{"XDG_RUNTIME_DIR", runtime.string()}}, nullptr, "pulse/native", true},
        {{{"XDG_RUNTIME_DIR", runtime.string()}}, nullptr, "pipewire-0", true},
        {{}, "pcmC0D0p", nullptr, true},
        {{{"SDL_AUDIODRIVER", ""}}, nullptr, nullptr, false},
    };
    for (const auto& probe : cases) {
        // Only the files are cleared on the runtime side; the pulse directory stays, as the
        // pulse/native row needs it to create its file.
        std::filesystem::remove_all(cards);
        std::filesystem::create_directories(cards);
        std::filesystem::remove(runtime / "pulse/native");
        std::filesystem::remove(runtime / "pipewire-0");
        if (probe.cardFile) std::ofstream(cards / probe.cardFile).put('\n');
        if (probe.socketFile) std::ofstream(runtime / probe.socketFile).put('\n');
        // Answers as getenv does, with null for a variable that is not set. The pointer refers
        // into the row's map, which outlives the call.
        const auto environment = [&probe](const char* name) -> const char* {
            auto found = probe.environment.find(name);
            return found == probe.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(SoundDevice::present(environment, cards), probe.present)
            << (probe.cardFile ? probe.cardFile : "") << (probe.socketFile ? probe.socketFile : "");
    }
}

}  // namespace engine::sdl::test
