/*
 * Reads the command line by a table whose rows hold an option's name, value name, help text and
 * setter; the parser and the usage text share it, so a new row serves both. HostOptions::parse
 * finds the row for each argument, takes the next argument when the row names a value, and lets
 * the setter check and store it. Conflicts between options are judged only after the loop, so
 * their order on the command line does not matter. The first error ends the parse.
 */
#include "host/HostOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <set>

namespace {

using Setter =
    std::function<bool(HostOptions& options, const std::string& value, std::string& error)>;

// One row per option; a row without a value name is a flag.
struct OptionRow {
    const char* name;
    // When null, parse leaves the next argument alone and gives the setter an empty string.
    const char* valueName;
    const char* meaning;
    // Returns false, with error filled in, to refuse a value; parse then returns nothing and
    // passes that error on.
    Setter set;
};

bool setConfig(HostOptions& options, const std::string& value, std::string&) {
    options.configPath = value;
    return true;
}

bool setServer(HostOptions& options, const std::string& value, std::string& error) {
    if (!HostOptions::isServerAddress(value)) {
        error =
            "--server takes HOST:PORT (a host name or IPv4 address and a port from 1 to "
            "65535), not \"" +
            value + "\"";
        return false;
    }
    options.serverHost = value;
    return true;
}

bool setLanguage(HostOptions& options, const std::string& value, std::string& error) {
    if (value != "en" && value != "ko") {
        error = "--lang takes en or ko, not \"" + value + "\"";
        return false;
    }
    options.language = value;
    return true;
}

bool setData(HostOptions& options, const std::string& value, std::string&) {
    options.dataDir = value;
    return true;
}

bool setAssets(HostOptions& options, const std::string& value, std::string&) {
    options.assetsDir = value;
    return true;
}

bool setKeyForm(HostOptions& options, const std::string& value, std::string&) {
    options.keyFormPath = value;
    return true;
}

bool setScript(HostOptions& options, const std::string& value, std::string&) {
    options.scriptPath = value;
    return true;
}

bool setDump(HostOptions& options, const std::string&, std::string&) {
    options.dump = true;
    return true;
}

bool setServerClock(HostOptions& options, const std::string&, std::string&) {
    options.serverClock = true;
    return true;
}

bool setSize(HostOptions& options, const std::string& value, std::string& error) {
    const auto size = HostOptions::parseSize(value);
    if (!size) {
        error = "--size takes WIDTHxHEIGHT in points (whole numbers from 1 to 10000), not \"" +
                value + "\"";
        return false;
    }
    options.windowSize = *size;
    return true;
}

bool setWindow(HostOptions& options, const std::string&, std::string&) {
    options.window = true;
    return true;
}

bool setScreenshot(HostOptions& options, const std::string& value, std::string&) {
    options.screenshotPath = value;
    return true;
}

bool setHelp(HostOptions& options, const std::string&, std::string&) {
    options.help = true;
    return true;
}

// The table is built on the first call and never changed, so the row pointers that findOption
// returns stay valid for the whole run. The order of the rows is the order of the usage text.
const std::vector<OptionRow>& optionTable() {
    static const std::vector<OptionRow> table = {
        {"--config", "FILE", "the configuration file (JSON; see config/example.json)", setConfig},
        {"--server", "HOST:PORT", "the game server, overriding serverHost", setServer},
        {"--lang", "en|ko", "the device language, overriding language", setLanguage},
        {"--data", "DIR", "the writable directory (settings, downloads), overriding writablePath",
         setData},
        {"--assets", "DIR", "the asset folder (language files, pictures), overriding assetRoot",
         setAssets},
        {"--script", "FILE", "the steps to play, one a line", setScript},
        {"--dump", nullptr, "print the scene dump at the end", setDump},
        {"--server-clock", nullptr,
         "move the game server's clock with the virtual one (a server started with "
         "--host-clock)",
         setServerClock},
        {"--size", "WIDTHxHEIGHT", "the window in points (default 640x960)", setSize},
        {"--window", nullptr, "play in a window (the default with a display and no script)",
         setWindow},
        {"--screenshot", "FILE", "write a PNG of the screen after the script", setScreenshot},
        {"--key-form", "FILE",
         "print the script with its key texts as tap-key and expect-key steps, and end",
         setKeyForm},
        {"--help", nullptr, "print this text and end", setHelp},
    };
    return table;
}

// Compares the whole argument, so shortened names and the form "--data=DIR" find no row.
const OptionRow* findOption(const std::string& name) {
    const auto& table = optionTable();
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const OptionRow& row) { return name == row.name; });
    return found == table.end() ? nullptr : &*found;
}

// Accepts digits alone: a sign, a blank or an empty text gives nothing. The limit of five
// characters keeps the number at 99999 or below, so from_chars cannot overflow and its result
// needs no check. Leading zeros count towards the limit: "00080" reads as 80, but "000080" is
// refused.
std::optional<unsigned> parseWhole(const std::string& text, unsigned low, unsigned high) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    unsigned value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value < low || value > high) return std::nullopt;
    return value;
}

// Takes an unsigned char because std::isalnum is undefined for the negative values a plain char
// may hold.
bool isHostCharacter(unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '-';
}

}  // namespace

std::optional<HostOptions> HostOptions::parse(const std::vector<std::string>& args,
                                              std::string& error) {
    HostOptions options;
    std::set<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const OptionRow* row = findOption(args[i]);
        if (!row) {
            error = "unknown option \"" + args[i] + "\" (see --help)";
            return std::nullopt;
        }
        // The set holds flags as well as options with values, so a second --dump is also refused.
        if (!given.insert(row->name).second) {
            error = std::string(row->name) + " is given twice";
            return std::nullopt;
        }
        std::string value;
        if (row->valueName) {
            if (i + 1 >= args.size()) {
                error = std::string(row->name) + " needs a value: " + row->valueName;
                return std::nullopt;
            }
            // Steps past the value so that the loop does not look it up as an option. The value is
            // taken whatever it looks like, even when it begins with dashes.
            value = args[++i];
        }
        if (!row->set(options, value, error)) return std::nullopt;
    }
    if (options.window &&
        (options.scriptPath || options.dump || options.screenshotPath || options.serverClock)) {
        error =
            "--window plays in real time: --script, --dump, --screenshot and --server-clock are "
            "headless";
        return std::nullopt;
    }
    if (options.keyFormPath &&
        (options.window || options.scriptPath || options.dump || options.screenshotPath)) {
        error = "--key-form only rewrites a script: it plays nothing";
        return std::nullopt;
    }
    // --help works without a configuration, but the conflict checks above still apply to it. An
    // empty value for --config counts as missing.
    if (!options.help && options.configPath.empty()) {
        error = "--config FILE is required";
        return std::nullopt;
    }
    return options;
}

std::string HostOptions::usage() {
    std::string text = "usage: game --config FILE [options]\n\noptions:\n";
    for (const auto& row : optionTable()) {
        std::string left = std::string("  ") + row.name;
        if (row.valueName) left += std::string(" ") + row.valueName;
        // Pads the left column to 26 characters so that the meanings line up, and keeps at least
        // one blank after a longer entry. "  --size WIDTHxHEIGHT" has 21 characters and gets five
        // blanks.
        left.resize(std::max<size_t>(left.size() + 1, 26), ' ');
        text += left + row.meaning + "\n";
    }
    text +=
        "\nscript steps, one a line (# starts a comment line):\n"
        "  wait SECONDS   move the game's clock on\n"
        "  tap TEXT       tap the visible text\n"
        "  tap-key KEYS   tap the text of a key, or of a text with {KEY} parts\n"
        "  tap-at X Y     tap a point of the design canvas\n"
        "  type TEXT      type into the focused or only edit box\n"
        "  return         press the return key\n"
        "  dump           print the scene dump\n"
        "  expect TEXT    fail unless the text is shown (expect-key KEYS: the text of keys)\n";
    return text;
}

bool HostOptions::isServerAddress(const std::string& text) {
    // Splits at the last colon. An IPv6 form such as "::1:80" leaves the host "::1", whose colons
    // isHostCharacter refuses. Turning away a colon at position 0 also ensures that the host is
    // not empty when front() is read below.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    const std::string host = text.substr(0, colon);
    if (host.size() > 253) return false;
    if (!std::all_of(host.begin(), host.end(), isHostCharacter)) return false;
    if (host.front() == '.' || host.front() == '-') return false;
    return parseWhole(text.substr(colon + 1), 1, 65535).has_value();
}

std::optional<engine::Size> HostOptions::parseSize(const std::string& text) {
    // Splits at the first "x", which must be lower case. "640x960" gives 640 and 960, while
    // "640x960x2" fails because the height "960x2" is not all digits.
    const size_t cross = text.find('x');
    if (cross == std::string::npos) return std::nullopt;
    const auto width = parseWhole(text.substr(0, cross), 1, 10000);
    const auto height = parseWhole(text.substr(cross + 1), 1, 10000);
    if (!width || !height) return std::nullopt;
    return engine::Size(static_cast<float>(*width), static_cast<float>(*height));
}

bool HostOptions::wantsWindow(bool displayThere) const {
    // In options that came from parse, --window cannot stand beside a headless option, so this
    // early answer overrides none of them.
    if (window) return true;
    return displayThere && !scriptPath && !dump && !screenshotPath && !serverClock;
}
