#pragma once

#include <cstdint>

#include "engine/ActionManager.h"
#include "engine/Color3B.h"
#include "engine/EventDispatcher.h"
#include "engine/Rect.h"
#include "engine/RefPtr.h"
#include "engine/Scheduler.h"
#include "engine/Size.h"

namespace engine {

class Scene;
class TransitionFade;

// Runs the scenes and the frame loop. The window (or the headless driver) calls step() once a
// frame; nothing moves between steps.
//
// A frame step, in order: the main-thread task queue (HTTP completions), a scene replacement
// asked since the last frame, the schedules, the actions, the scene transition, then the
// autorelease pool is drained. While the frame loop is stopped, step() does nothing at all.
//
// Scene changes:
// - runWithScene: with no running scene, the scene enters at once (its onEnter runs inside the
//   call); otherwise it is the same as replaceScene.
// - replaceScene(scene): done at the start of the next frame step: the outgoing scene's onExit
//   runs (with cleanup), then the incoming scene's onEnter.
// - replaceScene(scene, duration, colour): at the start of the next step the fade starts; the
//   incoming scene's onEnter runs then (it works, schedules and talks to the server while the
//   fade is on screen); at the end of the fade the outgoing scene's onExit runs (with cleanup)
//   and the incoming scene becomes the running scene. While the fade runs, getRunningScene()
//   returns the transition and no touch is delivered.
// - A replacement asked while another is pending or a fade runs is kept (the latest wins) and
//   done at the first step after the fade ends.
class Director {
public:
    static Director* getInstance();

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void replaceScene(Scene* scene, float fadeDuration, Color3B fadeColor);
    Scene* getRunningScene() const;
    bool isInTransition() const;
    // A replacement asked for and not done yet, or null.
    Scene* getPendingScene() const { return m_pending.get(); }

    // The frame interval the window aims at (default 1/60 s); step() takes the real dt.
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    void setDisplayStats(bool display) { m_displayStats = display; }
    bool isDisplayStats() const { return m_displayStats; }

    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // One frame of dt seconds (see above).
    void step(float dt);
    uint64_t getFrameCount() const { return m_frameCount; }
    double getTotalTime() const { return m_totalTime; }

    // The window in points, and its safe area (the part not covered by notches and bars; the
    // whole window unless set).
    void setWindowSize(Size size);
    Size getWindowSize() const { return m_windowSize; }
    void setSafeArea(const Rect& area) {
        m_safeArea = area;
        m_safeAreaSet = true;
    }
    Rect getSafeArea() const;

    Scheduler& getScheduler() { return m_scheduler; }
    ActionManager& getActionManager() { return m_actionManager; }
    EventDispatcher& getEventDispatcher() { return m_eventDispatcher; }

    // Back to a clean state (tests): the running scene, a fade and a pending replacement exit and
    // are dropped, touches forgotten, schedules and actions cleared, the autorelease pool
    // drained, settings back to their defaults.
    void reset();

    static constexpr double kDefaultAnimationInterval = 1.0 / 60.0;
    static constexpr Size kDefaultWindowSize{640.0f, 960.0f};

private:
    Director() = default;
    void applyPendingScene();
    void startFade(Scene* incoming, float duration, Color3B color);
    void advanceTransition(float dt);
    void enterAtOnce(Scene* incoming);

    RefPtr<Scene> m_running;
    RefPtr<TransitionFade> m_transition;
    RefPtr<Scene> m_pending;
    bool m_pendingFade = false;
    float m_pendingFadeDuration = 0.0f;
    Color3B m_pendingFadeColor;

    double m_animationInterval = kDefaultAnimationInterval;
    bool m_displayStats = false;
    bool m_animating = true;
    uint64_t m_frameCount = 0;
    double m_totalTime = 0.0;
    Size m_windowSize = kDefaultWindowSize;
    Rect m_safeArea;
    bool m_safeAreaSet = false;

    Scheduler m_scheduler;
    ActionManager m_actionManager;
    EventDispatcher m_eventDispatcher;
};

}  // namespace engine
