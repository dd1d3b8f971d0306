#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Size.h"

// The command line of the program `game`. People and scripts rely on it: options are only ever
// added, never renamed or given another meaning.
//
//   game --config FILE [--server HOST:PORT] [--lang en|ko] [--data DIR] [--assets DIR]
//        [--script FILE] [--dump] [--server-clock] [--size WIDTHxHEIGHT]
//        [--window | --screenshot FILE]
//   game --config FILE [--lang en|ko] [--assets DIR] --key-form FILE
//
// Every option but the flags (--dump, --server-clock, --window, --help) takes a value as the
// next argument; an option given twice, an unknown option or a value of the wrong form is an
// error that names the option.
class HostOptions {
public:
    std::string configPath;
    // Overrides the configuration's serverHost: a host name or IPv4 address, ":" and a port.
    std::optional<std::string> serverHost;
    // Overrides the configuration's language: "en" or "ko".
    std::optional<std::string> language;
    // Overrides the configuration's writablePath: the settings and downloads live there.
    std::optional<std::string> dataDir;
    // Overrides the configuration's assetRoot: the language files and pictures come from there.
    std::optional<std::string> assetsDir;
    std::optional<std::string> scriptPath;
    bool dump = false;
    // Headless: the game server (started with --host-clock) keeps the virtual clock's time.
    bool serverClock = false;
    // The window in points; the design canvas is scaled into it.
    engine::Size windowSize{640.0f, 960.0f};
    // Play in a window (real time, mouse and keyboard) rather than headless.
    bool window = false;
    // After a headless run, draw the running scene into this PNG file.
    std::optional<std::string> screenshotPath;
    // Print this script with its key-based taps and expectations in the key form (KeyForm),
    // read against the language file, and end.
    std::optional<std::string> keyFormPath;
    // --help: print the usage and end.
    bool help = false;

    // The options of args (the arguments after the program name), or nothing with error naming
    // the option at fault.
    static std::optional<HostOptions> parse(const std::vector<std::string>& args,
                                            std::string& error);
    static std::string usage();

    // "HOST:PORT" with a host of letters, digits, "." and "-" and a port from 1 to 65535: the
    // value goes into every request's address, so nothing else may pass.
    static bool isServerAddress(const std::string& text);
    // "WIDTHxHEIGHT", each a whole number from 1 to 10000.
    static std::optional<engine::Size> parseSize(const std::string& text);
    // Whether a run asks for something done headless: a script, a dump or a screenshot.
    bool playsHeadless() const { return !window && (scriptPath || dump || screenshotPath); }
    // Whether the game plays in a window: asked with --window, or by default when a display is
    // there and nothing asks for a headless run (--script, --dump, --screenshot, --server-clock).
    bool wantsWindow(bool displayThere) const;
};
