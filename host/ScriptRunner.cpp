/*
 * Plays parsed steps on the headless host, one after the other, each through play(). Texts are
 * looked up among the nodes the running scene shows, and canvas coordinates are converted to
 * window points before they reach the app. A step that can't be done returns false with a reason;
 * run() adds the line and the step's description and stops. A quit of the game is no failure:
 * run() then only records what was left unplayed, for the caller to ask afterwards.
 */
#include "host/ScriptRunner.h"

#include <cstdio>

#include "engine/Scene.h"
#include "engine/headless/DriverError.h"
#include "engine/headless/NodeFinder.h"
#include "engine/headless/SceneDump.h"
#include "host/KeyText.h"
#include "ui/Common.h"

namespace {

using engine::headless::NodeFinder;

std::string quotedList(const std::vector<std::string>& texts) {
    if (texts.empty()) return "none";
    std::string out;
    // The separator depends on out being empty: "OK" and "Buy" give "OK", "Buy" in quotes, with no
    // comma in front.
    for (const auto& text : texts) out += (out.empty() ? "\"" : ", \"") + text + "\"";
    return out;
}

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

}  // namespace

ScriptRunner::ScriptRunner(HeadlessHost& host, std::ostream& out) : m_host(host), m_out(out) {}

bool ScriptRunner::run(const Script& script, std::string& error) {
    // Cleared so that a second run() doesn't report lines left from the one before.
    m_firstUnplayedLine = 0;
    m_firstUnplayedExpectLine = 0;
    for (const ScriptStep& step : script.steps) {
        // Asked before each step, so the step during which the game quits counts as played. The
        // loop goes on after that because the first unplayed expect may come later than the first
        // unplayed step.
        if (m_host.hasQuit()) {
            // 0 can mean "none yet" because script lines are counted from 1.
            if (m_firstUnplayedLine == 0) m_firstUnplayedLine = step.line;
            if (step.kind == ScriptStep::Kind::Expect && m_firstUnplayedExpectLine == 0)
                m_firstUnplayedExpectLine = step.line;
            continue;
        }
        std::string why;
        if (!play(step, why)) {
            error = "line " + std::to_string(step.line) + ": " + step.describe() + ": " + why;
            return false;
        }
    }
    // Also reached after a quit, so true alone doesn't say that every step was played;
    // firstUnplayedLine() and firstUnplayedExpectLine() tell.
    return true;
}

bool ScriptRunner::play(const ScriptStep& step, std::string& error) {
    switch (step.kind) {
        case ScriptStep::Kind::Wait:
            return m_host.advance(step.seconds, error);
        case ScriptStep::Kind::Tap:
            return tapText(shownText(step), step.index, error);
        case ScriptStep::Kind::TapAt:
            return tapAt(step.x, step.y, error);
        case ScriptStep::Kind::Drag:
            return drag(step, error);
        case ScriptStep::Kind::Expect:
            return expectText(shownText(step), error);
        case ScriptStep::Kind::Type:
            return typeText(step.text, error);
        case ScriptStep::Kind::Return:
            return pressReturn(error);
        case ScriptStep::Kind::Dump:
            printDump();
            return true;
    }
    return true;
}

std::string ScriptRunner::shownText(const ScriptStep& step) {
    // Resolved at play time, not at parse time, so the text comes from the localisation table in
    // use at this step.
    return step.keyed ? KeyText::resolve(step.text) : step.text;
}

void ScriptRunner::printDump() {
    m_out << "# scene after " << secondsText(m_host.elapsed()) << " s\n"
          << engine::headless::SceneDump::dump(m_host.app().runningScene());
    // Flushed at once, so the dump is out even if a later step ends the program.
    m_out.flush();
}

std::string ScriptRunner::noNodeShows(const std::string& text) const {
    return "no visible node shows \"" + text +
           "\"; texts shown: " + quotedList(NodeFinder::shownTexts(m_host.app().runningScene()));
}

bool ScriptRunner::tapText(const std::string& text, int index, std::string& error) {
    engine::headless::HeadlessApp& app = m_host.app();
    // A positive index picks from the nodes in dump order; 0 leaves the choice to the app, which
    // expectText() uses too, so a plain tap and an expect look a text up the same way.
    if (index > 0) {
        const auto shown = NodeFinder::shownByTextInDumpOrder(app.runningScene(), text);
        // With one "Buy" on screen, "tap Buy #2" fails with: 1 visible node shows "Buy", not 2.
        // When none shows it, the message lists the texts that are shown instead.
        if (shown.size() < static_cast<size_t>(index)) {
            error = shown.empty() ? noNodeShows(text)
                                  : std::to_string(shown.size()) + " visible node" +
                                        (shown.size() == 1 ? " shows" : "s show") + " \"" + text +
                                        "\", not " + std::to_string(index);
            return false;
        }
        // The script counts from 1, the vector from 0. The test above keeps the index within
        // range.
        app.tap(shown[static_cast<size_t>(index) - 1]);
        return true;
    }
    engine::Node* node = app.findShownText(text);
    if (!node) {
        error = noNodeShows(text);
        return false;
    }
    app.tap(node);
    return true;
}

bool ScriptRunner::expectText(const std::string& text, std::string& error) {
    if (m_host.app().findShownText(text)) return true;
    error = noNodeShows(text);
    return false;
}

std::optional<engine::Vec2> ScriptRunner::canvasPoint(float x, float y, std::string& error) const {
    // Looked up anew for each point, since the running scene can change between steps.
    Common* root = Common::runningRoot();
    if (!root || !root->getCanvas()) {
        error = "the running scene has no design canvas (a scene change may still be fading)";
        return std::nullopt;
    }
    return root->getCanvas()->convertToWorldSpace(engine::Vec2(x, y));
}

bool ScriptRunner::tapAt(float x, float y, std::string& error) {
    const auto point = canvasPoint(x, y, error);
    if (!point) return false;
    m_host.app().tapAt(*point);
    return true;
}

bool ScriptRunner::drag(const ScriptStep& step, std::string& error) {
    const auto from = canvasPoint(step.x, step.y, error);
    const auto to = canvasPoint(step.toX, step.toY, error);
    // Both ends are converted before the app is touched, so a failed drag leaves no half-made
    // gesture.
    if (!from || !to) return false;
    m_host.app().drag(*from, *to);
    return true;
}

bool ScriptRunner::typeText(const std::string& text, std::string& error) {
    // The driver reports by exception, the runner by false and a reason; the catch joins the two
    // so that run() can name the line. Other exceptions pass through.
    try {
        m_host.app().typeText(text);
    } catch (const engine::headless::DriverError& failure) {
        error = failure.what();
        return false;
    }
    return true;
}

bool ScriptRunner::pressReturn(std::string& error) {
    try {
        m_host.app().pressReturn();
    } catch (const engine::headless::DriverError& failure) {
        error = failure.what();
        return false;
    }
    return true;
}
