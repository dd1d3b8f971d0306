/*
 * Drives the Director singleton by hand on behalf of a test. Time passes in advance(), which both
 * step() and stepFrames() end in, and touches go as one finger to the Director's own dispatcher.
 * Lookups start afresh from the running scene through NodeFinder, so no node is remembered between
 * calls. The object's own state is the pair of clock counters: frames stepped and seconds asked
 * for. tap(), tapText() and the keyboard calls throw DriverError before sending any input when
 * their target is missing.
 */
#include "engine/headless/HeadlessApp.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/EditBox.h"
#include "engine/HeadlessTextMeasurer.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/headless/DriverError.h"
#include "engine/headless/SceneDump.h"

namespace engine::headless {

namespace {

// Every tap and drag uses the one finger.
constexpr int kFinger = 0;

// Builds the list for an error message: two texts OK and Back come out as "OK", "Back", each in
// its own quotes so that spaces at the ends can be seen.
std::string listOf(const std::vector<std::string>& texts) {
    if (texts.empty()) return "none";
    std::string out;
    for (const auto& text : texts) out += (out.empty() ? "\"" : ", \"") + text + "\"";
    return out;
}

}  // namespace

// The reset comes before the settings, so that nothing it clears can undo the window size or the
// frame interval given here.
HeadlessApp::HeadlessApp(Size windowSize) {
    Director* director = Director::getInstance();
    director->reset();
    director->setWindowSize(windowSize);
    director->setAnimationInterval(kFrameInterval);
    Label::setTextMeasurer(std::make_shared<HeadlessTextMeasurer>());
}

HeadlessApp::~HeadlessApp() {
    Director::getInstance()->reset();
}

Director& HeadlessApp::director() const {
    return *Director::getInstance();
}

EventDispatcher& HeadlessApp::touches() const {
    return director().getEventDispatcher();
}

void HeadlessApp::runScene(Scene* scene) {
    director().runWithScene(scene);
}

Scene* HeadlessApp::runningScene() const {
    return director().getRunningScene();
}

// --- Clock
// ----------------------------------------------------------------------------------------

void HeadlessApp::step(double seconds) {
    // Written as a negated test so that NaN is turned away too; it would otherwise stick in the
    // running total.
    if (!(seconds > 0.0)) return;
    m_timeAsked += seconds;
    // Rounding the total rather than each step loses no fractions. Three steps of 0.01 s make
    // totals of 0.6, 1.2 and 1.8 frames, which round to 1, 1 and 2, so they run one, zero and one
    // frame.
    const auto target = static_cast<uint64_t>(std::llround(m_timeAsked / kFrameInterval));
    // The comparison also keeps the unsigned subtraction from wrapping round.
    if (target > m_framesStepped) advance(target - m_framesStepped);
}

// Taking the larger time keeps a later step() from starting behind the frames already run. After
// step(0.02), which runs one frame, stepFrames(1) lifts the time asked from 1.2 frames to 2.
void HeadlessApp::stepFrames(unsigned frames) {
    advance(frames);
    // Whole frames stepped directly count as asked for.
    m_timeAsked = std::max(m_timeAsked, elapsed());
}

void HeadlessApp::advance(uint64_t frames) {
    for (uint64_t i = 0; i < frames; ++i) {
        director().step(static_cast<float>(kFrameInterval));
        // Counted after the frame has run, so elapsed() called from inside a frame does not yet
        // include it.
        ++m_framesStepped;
    }
}

double HeadlessApp::elapsed() const {
    return static_cast<double>(m_framesStepped) * kFrameInterval;
}

// --- Touch
// ----------------------------------------------------------------------------------------

bool HeadlessApp::touchDown(Vec2 windowPoint) {
    touches().dispatchTouchBegan(windowPoint, kFinger);
    // Beginning a touch reports nothing here, so the dispatcher is asked afterwards whether the
    // finger is being followed.
    return touches().isTouchActive(kFinger);
}

void HeadlessApp::touchMove(Vec2 windowPoint) {
    touches().dispatchTouchMoved(windowPoint, kFinger);
}

void HeadlessApp::touchUp(Vec2 windowPoint) {
    touches().dispatchTouchEnded(windowPoint, kFinger);
}

bool HeadlessApp::tapAt(Vec2 windowPoint) {
    const bool taken = touchDown(windowPoint);
    // The release is sent even when no node took the touch, so the next touch finds the finger
    // lifted.
    touchUp(windowPoint);
    return taken;
}

bool HeadlessApp::tap(const Node* node) {
    if (!node) throw DriverError("tap: the node is null");
    return tapAt(NodeFinder::centreOf(node));
}

bool HeadlessApp::tapText(const std::string& text) {
    Node* target = findShownText(text);
    if (!target) {
        throw DriverError("tapText: no label shows \"" + text + "\" in the running scene; " +
                          "texts shown: " + listOf(NodeFinder::shownTexts(runningScene())));
    }
    // The touch goes to a point, not to the label: true means that some node there took it, which
    // may be another than the label found.
    return tap(target);
}

bool HeadlessApp::drag(Vec2 from, Vec2 to, int moves) {
    const bool taken = touchDown(from);
    // At least one move is made, even for zero or negative counts. With 5 moves t runs 0.2, 0.4,
    // 0.6, 0.8, 1.0, so the last move already lies at the end point.
    const int count = std::max(moves, 1);
    for (int i = 1; i <= count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        touchMove(from + (to - from) * t);
    }
    touchUp(to);
    return taken;
}

// --- Keyboard
// -------------------------------------------------------------------------------------

EditBox* HeadlessApp::typeText(const std::string& utf8) {
    EditBox* box = EditBox::getFocused();
    // A focused box that has left the running scene counts as no focus. The search that follows
    // includes hidden boxes, so one shown and one hidden box make two, and the call throws.
    if (!box || !box->isRunning()) {
        std::vector<EditBox*> boxes = findByType<EditBox>();
        if (boxes.size() != 1) {
            throw DriverError("typeText: no edit box has the focus and the running scene has " +
                              std::to_string(boxes.size()) + " edit boxes; tap one first");
        }
        box = boxes.front();
        box->openKeyboard();
    }
    box->insertText(utf8);
    return box;
}

void HeadlessApp::pressReturn() {
    EditBox* box = EditBox::getFocused();
    if (!box) throw DriverError("pressReturn: no edit box has the focus");
    box->pressReturn();
}

// --- Finding and reading
// --------------------------------------------------------------------------

std::vector<Node*> HeadlessApp::findByText(const std::string& text) const {
    return NodeFinder::byText(runningScene(), text);
}

std::vector<Node*> HeadlessApp::findByTag(int tag) const {
    return NodeFinder::byTag(runningScene(), tag);
}

std::vector<Node*> HeadlessApp::findByName(const std::string& name) const {
    return NodeFinder::byName(runningScene(), name);
}

Node* HeadlessApp::findShownText(const std::string& text) const {
    const std::vector<Node*> found = findByText(text);
    // The list is in draw order, bottom first, so walking it backwards meets the topmost shown
    // label first.
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        if (NodeFinder::isShown(*it)) return *it;
    return nullptr;
}

std::string HeadlessApp::dump() const {
    return SceneDump::dump(runningScene());
}

}  // namespace engine::headless
