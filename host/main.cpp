// game: the desktop host of the game module. Without a window it runs on virtual time and plays
// a script of steps; see HostOptions.h and Script.h, and the README.
//
// Exit status: the game's own when it quits; 0 when the script has been played; 1 when a step
// cannot be done or the game cannot start; 2 when the command line, the configuration or the
// script is wrong.

#include <iostream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "host/GameHost.h"
#include "host/HeadlessHost.h"
#include "host/HostOptions.h"
#include "host/Script.h"
#include "host/ScriptRunner.h"
#include "scenes/AppDelegate.h"

namespace {

constexpr int kStepFailed = 1;
constexpr int kBadInput = 2;

int fail(int status, const std::string& message) {
    std::cerr << "game: " << message << "\n";
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<HostOptions> options =
        HostOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << HostOptions::usage();
        return fail(kBadInput, error);
    }
    if (options->help) {
        std::cout << HostOptions::usage();
        return 0;
    }
    const std::optional<engine::Config> config = GameHost::loadConfig(*options, error);
    if (!config) return fail(kBadInput, error);
    Script script;
    if (options->scriptPath) {
        std::optional<Script> read = Script::fromFile(*options->scriptPath, error);
        if (!read) return fail(kBadInput, error);
        script = std::move(*read);
    }

    // The delegate lives as long as the process; the scenes, which the host ends first, may
    // still ask for it.
    AppDelegate delegate;
    HeadlessHost host(options->windowSize);
    if (!GameHost::wireServices(*config, error)) return fail(kStepFailed, error);
    engine::Application::instance().setQuitHook([&host](int status) { host.quit(status); });

    if (!delegate.applicationDidFinishLaunching())
        return fail(kStepFailed, "the game did not launch");

    ScriptRunner runner(host, std::cout);
    const bool played = runner.run(script, error);
    if (options->dump) runner.printDump();
    if (!played) return fail(kStepFailed, error);
    if (host.hasQuit()) {
        std::cerr << "game: the game quit with status " << host.quitStatus() << " after "
                  << host.elapsed() << " s";
        if (runner.firstUnplayedLine() > 0)
            std::cerr << "; the steps from line " << runner.firstUnplayedLine()
                      << " on were not played";
        std::cerr << "\n";
        return host.quitStatus();
    }
    return 0;
}
