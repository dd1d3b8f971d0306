// game: the desktop host of the game module. Without a window it runs on virtual time and plays
// a script of steps; see HostOptions.h and Script.h, and the README.
//
// Exit status: the game's own when it quits; 0 when the script has been played; 1 when a step
// cannot be done or the game cannot start; 2 when the command line, the configuration or the
// script is wrong.

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/VtLangHandler.h"
#include "engine/Application.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/sdl/WindowBackend.h"
#include "host/GameHost.h"
#include "host/HeadlessHost.h"
#include "host/HostOptions.h"
#include "host/KeyForm.h"
#include "host/Script.h"
#include "host/ScriptRunner.h"
#include "host/ServerClockLink.h"
#include "host/WindowHost.h"
#include "scenes/AppDelegate.h"

namespace {

constexpr int kStepFailed = 1;
constexpr int kBadInput = 2;

int fail(int status, const std::string& message) {
    // The game's own lines first, as they came.
    engine::Log::flush();
    std::cerr << "game: " << message << "\n";
    return status;
}

// The script the command line names; an empty one without a script. False with `error`.
bool readScript(const HostOptions& options, Script& script, std::string& error) {
    if (!options.scriptPath) return true;
    std::optional<Script> read = Script::fromFile(*options.scriptPath, error);
    if (!read) return false;
    script = std::move(*read);
    return true;
}

// After the script, a game that quit: what it quit with, and a failure when it quit before a
// check of the script was made.
int quitStatus(const HeadlessHost& host, const ScriptRunner& runner) {
    engine::Log::flush();
    std::cerr << "game: the game quit with status " << host.quitStatus() << " after "
              << host.elapsed() << " s";
    if (runner.firstUnplayedLine() > 0)
        std::cerr << "; the steps from line " << runner.firstUnplayedLine()
                  << " on were not played";
    std::cerr << "\n";
    if (host.quitStatus() == 0 && runner.firstUnplayedExpectLine() > 0) {
        return fail(kStepFailed, "line " + std::to_string(runner.firstUnplayedExpectLine()) +
                                     ": the game quit before this expect was checked");
    }
    return host.quitStatus();
}

// --key-form: the script rewritten against the configuration's language file, to standard
// output; the lines whose values the rewrite cannot know are named on standard error.
int printKeyForm(const HostOptions& options, const engine::Config& config) {
    std::ifstream file(*options.keyFormPath, std::ios::binary);
    if (!file) return fail(kBadInput, "the script cannot be read: " + *options.keyFormPath);
    std::ostringstream script;
    script << file.rdbuf();
    engine::FileUtils::instance().setAssetRoot(config.assetRoot);
    engine::Application::instance().setLanguageCode(config.language);
    // Every word asked about that is no key would be reported as missing.
    engine::Log::setSink([](const std::string&) {});
    std::vector<std::string> notes;
    std::cout << KeyForm::rewrite(
        script.str(),
        [](const std::string& key) {
            const std::string text = VtLangHandler::valueForKey(key);
            return text == key ? std::string() : text;
        },
        notes);
    for (const std::string& note : notes) std::cerr << *options.keyFormPath << ", " << note << "\n";
    return 0;
}

// Without a window: the game on virtual time, playing the script.
int runHeadless(const HostOptions& options, const engine::Config& config, const Script& script,
                AppDelegate& delegate) {
    std::string error;
    HeadlessHost host(options.windowSize);
    if (!GameHost::wireServices(config, error)) return fail(kStepFailed, error);
    if (options.serverClock) host.followServerClock(ServerClockLink::urlFor(config));
    engine::Application::instance().setQuitHook([&host](int status) { host.quit(status); });
    // A screenshot shows the text as the window would: laid out with the real font metrics.
    if (options.screenshotPath) engine::sdl::WindowBackend::installTextMeasurer();

    if (!delegate.applicationDidFinishLaunching())
        return fail(kStepFailed, "the game did not launch");

    ScriptRunner runner(host, std::cout);
    const bool played = runner.run(script, error);
    if (options.dump) runner.printDump();
    // Also after a failed step: the picture shows where the script stopped.
    std::string screenshotError;
    const bool shot = !options.screenshotPath || engine::sdl::WindowBackend::writeScreenshot(
                                                     *options.screenshotPath, screenshotError);
    if (!played) return fail(kStepFailed, error);
    if (!shot) return fail(kStepFailed, screenshotError);
    if (host.hasQuit()) return quitStatus(host, runner);
    return 0;
}

// Why a game asked for a window, or for nothing it can do headless, cannot run here.
std::string noDisplayMessage(const HostOptions& options) {
    const std::string why =
        "there is no display to open a window on (DISPLAY and "
        "WAYLAND_DISPLAY are unset)";
    if (options.window) return "--window: " + why;
    return why + ", and no --script to play headless (see --help)";
}

}  // namespace

int main(int argc, char** argv) {
    // Written once a frame, at exit and on a crash, instead of line by line.
    engine::Log::bufferOutput();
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
    if (options->keyFormPath) return printKeyForm(*options, *config);
    Script script;
    if (!readScript(*options, script, error)) return fail(kBadInput, error);

    // The delegate lives as long as the process; the scenes, which the host ends first, may
    // still ask for it.
    const bool display = engine::sdl::WindowBackend::hasDisplay();
    if (!display && !options->playsHeadless()) return fail(kStepFailed, noDisplayMessage(*options));
    AppDelegate delegate;
    if (options->wantsWindow(display)) {
        const std::optional<int> status =
            WindowHost::run(*config, options->windowSize, delegate, error);
        return status ? *status : fail(kStepFailed, error);
    }
    return runHeadless(*options, *config, script, delegate);
}
