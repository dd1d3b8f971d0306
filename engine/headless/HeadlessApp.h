#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/headless/NodeFinder.h"

namespace engine {
class EditBox;
class Scene;
}  // namespace engine

namespace engine::headless {

// Plays the engine without a window: a clean Director with a window of the given size, a clock
// that moves only when told, touches sent through the real dispatcher at window points, a
// keyboard for edit boxes, and ways to find and read what the running scene shows.
//
// One application at a time: it resets the Director when made and when destroyed.
//
//   HeadlessApp app({640, 960});
//   app.runScene(MyScene::scene());
//   app.step(1.0);                  // 60 frames of 1/60 s
//   app.tapText("OK");              // began + ended at the label's centre
//   EXPECT_NE(app.dump().find("text=\"Done\""), std::string::npos);
class HeadlessApp {
public:
    static constexpr double kFrameInterval = 1.0 / 60.0;

    explicit HeadlessApp(Size windowSize = Director::kDefaultWindowSize);
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    Director& director() const;
    // Runs the first scene (entering it at once) or replaces the running one at the next step.
    void runScene(Scene* scene);
    // The running scene (during a fade, the transition).
    Scene* runningScene() const;

    // --- Clock --------------------------------------------------------------------------------
    // Moves the clock on by seconds, in whole frames of 1/60 s: the total time stepped is the
    // total asked for, rounded to the nearest frame, so many small steps add up exactly.
    void step(double seconds);
    void stepFrames(unsigned frames);
    // Time stepped so far.
    double elapsed() const;

    // --- Touch (window points; each returns whether some node took the touch) ---------------
    bool tapAt(Vec2 windowPoint);
    // At the centre of the node's content rectangle, wherever it is and whatever covers it: a
    // hidden or covered node does not get the touch, as on a real screen.
    bool tap(const Node* node);
    // Taps the topmost shown label whose text is exactly text (button titles and menu item
    // labels are labels). Throws DriverError listing the texts on screen when there is none.
    bool tapText(const std::string& text);
    // Began at from, `moves` even moves, ended at to.
    bool drag(Vec2 from, Vec2 to, int moves = 5);
    // The pieces of a touch, for presses held across clock steps.
    bool touchDown(Vec2 windowPoint);
    void touchMove(Vec2 windowPoint);
    void touchUp(Vec2 windowPoint);

    // --- Keyboard -----------------------------------------------------------------------------
    // Types into the focused edit box, or else the only one in the running scene (which then
    // takes the focus, as a tap on it would). Throws DriverError when there is no such box.
    EditBox* typeText(const std::string& utf8);
    // The return key on the focused edit box. Throws DriverError when none has the focus.
    void pressReturn();

    // --- Finding and reading ------------------------------------------------------------------
    // Search the running scene in draw order (bottom first); hidden nodes included.
    std::vector<Node*> findByText(const std::string& text) const;
    std::vector<Node*> findByTag(int tag) const;
    std::vector<Node*> findByName(const std::string& name) const;
    template <class T>
    std::vector<T*> findByType() const {
        return NodeFinder::byType<T>(runningScene());
    }
    // The topmost shown label with exactly this text, or null.
    Node* findShownText(const std::string& text) const;
    bool isShown(const Node* node) const { return NodeFinder::isShown(node); }
    // The running scene as text (SceneDump).
    std::string dump() const;

private:
    EventDispatcher& touches() const;
    void advance(uint64_t frames);

    uint64_t m_framesStepped = 0;
    double m_timeAsked = 0.0;
};

}  // namespace engine::headless
