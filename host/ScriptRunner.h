#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "host/HeadlessHost.h"
#include "host/Script.h"

// Plays a script's steps on the headless game, as a player would: taps go through the touch
// dispatcher to whatever is drawn at the point, text goes to the edit box the player would type
// into.
class ScriptRunner {
public:
    // Dumps go to out.
    ScriptRunner(HeadlessHost& host, std::ostream& out);

    // Plays the steps in order until the last, the first one that cannot be done (false, error
    // naming its line, the step and why) or the game's quit.
    bool run(const Script& script, std::string& error);
    bool play(const ScriptStep& step, std::string& error);
    // The line of the first step that run() left unplayed because the game had quit; 0 when
    // none was left.
    int firstUnplayedLine() const { return m_firstUnplayedLine; }
    // The line of the first `expect` that run() left unplayed because the game had quit; 0 when
    // none was left. An expectation never checked is not met.
    int firstUnplayedExpectLine() const { return m_firstUnplayedExpectLine; }

    // The running scene as text, under a header line "# scene after <seconds> s".
    void printDump();

private:
    // The text a tap or an expect looks for: its keys resolved when it names keys.
    static std::string shownText(const ScriptStep& step);
    bool tapText(const std::string& text, int index, std::string& error);
    bool tapAt(float x, float y, std::string& error);
    bool drag(const ScriptStep& step, std::string& error);
    bool expectText(const std::string& text, std::string& error);
    // The window point of a design canvas point, or nothing (error says why).
    std::optional<engine::Vec2> canvasPoint(float x, float y, std::string& error) const;
    std::string noNodeShows(const std::string& text) const;
    bool typeText(const std::string& text, std::string& error);
    bool pressReturn(std::string& error);

    HeadlessHost& m_host;
    std::ostream& m_out;
    int m_firstUnplayedLine = 0;
    int m_firstUnplayedExpectLine = 0;
};
