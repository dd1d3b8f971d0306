#include "host/ScriptRunner.h"

#include <cstdio>

#include "engine/Scene.h"
#include "engine/headless/DriverError.h"
#include "engine/headless/NodeFinder.h"
#include "engine/headless/SceneDump.h"
#include "ui/Common.h"

namespace {

using engine::headless::NodeFinder;

std::string quotedList(const std::vector<std::string>& texts) {
    if (texts.empty()) return "none";
    std::string out;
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
    m_firstUnplayedLine = 0;
    for (const ScriptStep& step : script.steps) {
        if (m_host.hasQuit()) {
            m_firstUnplayedLine = step.line;
            return true;
        }
        std::string why;
        if (!play(step, why)) {
            error = "line " + std::to_string(step.line) + ": " + step.describe() + ": " + why;
            return false;
        }
    }
    return true;
}

bool ScriptRunner::play(const ScriptStep& step, std::string& error) {
    switch (step.kind) {
        case ScriptStep::Kind::Wait:
            return m_host.advance(step.seconds, error);
        case ScriptStep::Kind::Tap:
            return tapText(step.text, error);
        case ScriptStep::Kind::TapAt:
            return tapAt(step.x, step.y, error);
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

void ScriptRunner::printDump() {
    m_out << "# scene after " << secondsText(m_host.elapsed()) << " s\n"
          << engine::headless::SceneDump::dump(m_host.app().runningScene());
    m_out.flush();
}

bool ScriptRunner::tapText(const std::string& text, std::string& error) {
    engine::headless::HeadlessApp& app = m_host.app();
    engine::Node* node = app.findShownText(text);
    if (!node) {
        error = "no visible node shows \"" + text +
                "\"; texts shown: " + quotedList(NodeFinder::shownTexts(app.runningScene()));
        return false;
    }
    app.tap(node);
    return true;
}

bool ScriptRunner::tapAt(float x, float y, std::string& error) {
    Common* root = Common::runningRoot();
    if (!root || !root->getCanvas()) {
        error = "the running scene has no design canvas (a scene change may still be fading)";
        return false;
    }
    m_host.app().tapAt(root->getCanvas()->convertToWorldSpace(engine::Vec2(x, y)));
    return true;
}

bool ScriptRunner::typeText(const std::string& text, std::string& error) {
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
