/*
 * Drives the program one frame at a time and moves it between scenes. A replacement request only
 * fills the pending fields; step() picks them up before the schedules and actions run, then either
 * swaps the scenes at once or starts a fade, which step() advances until the incoming scene takes
 * over. During a fade m_running still holds the outgoing scene while m_transition is set, and a
 * further request waits until m_transition is empty again.
 */
#include "engine/Director.h"

#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneWarning.h"
#include "engine/TaskQueue.h"
#include "engine/TransitionFade.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released by static destructors still reach their scheduler.
    static Director* director = new Director;
    return director;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        sceneWarning("runWithScene: null scene refused");
        return;
    }
    if (!m_running && !m_transition)
        enterAtOnce(scene);
    else
        replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        sceneWarning("replaceScene: null scene refused");
        return;
    }
    // Overwrites an earlier request, its fade included: a fade to one scene followed by a plain
    // replacement with another enters the second without a fade.
    m_pending = scene;
    m_pendingFade = false;
}

void Director::replaceScene(Scene* scene, float fadeDuration, Color3B fadeColor) {
    if (!scene) {
        sceneWarning("replaceScene: null scene refused");
        return;
    }
    m_pending = scene;
    m_pendingFade = true;
    m_pendingFadeDuration = fadeDuration;
    m_pendingFadeColor = fadeColor;
}

Scene* Director::getRunningScene() const {
    if (m_transition) return m_transition.get();
    return m_running.get();
}

bool Director::isInTransition() const {
    return static_cast<bool>(m_transition);
}

void Director::step(float dt) {
    if (!m_animating) return;
    ++m_frameCount;
    m_totalTime += dt;
    m_scheduler.beginFrame();
    m_actionManager.beginFrame();
    TaskQueue::main().runPending();
    applyPendingScene();
    m_scheduler.update(dt);
    m_actionManager.update(dt);
    // A fade started by applyPendingScene above already moves on by dt in the same step.
    advanceTransition(dt);
    AutoreleasePool::instance().drain();
    Log::flush();
}

void Director::applyPendingScene() {
    if (m_transition || !m_pending) return;
    RefPtr<Scene> next = std::move(m_pending);
    m_pending.reset();
    // A request for the scene that already runs ends here, without a second onEnter.
    if (next == m_running) return;
    if (m_pendingFade && m_running)
        startFade(next.get(), m_pendingFadeDuration, m_pendingFadeColor);
    else
        enterAtOnce(next.get());
}

void Director::enterAtOnce(Scene* incoming) {
    RefPtr<Scene> keep(incoming);
    RefPtr<Scene> outgoing = std::move(m_running);
    m_running.reset();
    m_eventDispatcher.cancelAllTouches();
    if (outgoing) {
        outgoing->onExit();
        outgoing->cleanup();
    }
    // Set before onEnter, so that getRunningScene() already returns the scene there.
    m_running = keep;
    keep->onEnter();
}

void Director::startFade(Scene* incoming, float duration, Color3B color) {
    RefPtr<TransitionFade> transition =
        TransitionFade::create(duration, m_running.get(), incoming, color);
    if (!transition) {
        enterAtOnce(incoming);
        return;
    }
    m_eventDispatcher.cancelAllTouches();
    m_transition = transition;
    transition->onEnter();
    incoming->onEnter();
}

void Director::advanceTransition(float dt) {
    if (!m_transition || !m_transition->advance(dt)) return;
    // The local references keep the fade and the outgoing scene alive through their exit calls,
    // after the members have let go of them. The incoming scene gets no onEnter here, since
    // startFade has called it.
    RefPtr<TransitionFade> transition = std::move(m_transition);
    m_transition.reset();
    RefPtr<Scene> outgoing = transition->getOutgoingScene();
    m_running = transition->getIncomingScene();
    if (outgoing) {
        outgoing->onExit();
        outgoing->cleanup();
    }
    transition->onExit();
    transition->cleanup();
}

void Director::setWindowSize(Size size) {
    m_windowSize = size;
}

Rect Director::getSafeArea() const {
    if (m_safeAreaSet) return m_safeArea;
    return {Vec2(), m_windowSize};
}

void Director::reset() {
    m_eventDispatcher.clear();
    RefPtr<TransitionFade> transition = std::move(m_transition);
    RefPtr<Scene> running = std::move(m_running);
    m_transition.reset();
    m_running.reset();
    m_pending.reset();
    m_pendingFade = false;
    // During a fade the running scene is also the outgoing one and passes through here twice; the
    // isRunning() check is there for the second onExit, while cleanup() is called again.
    auto leave = [](Scene* scene) {
        if (!scene) return;
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
    };
    if (transition) {
        leave(transition->getIncomingScene());
        leave(transition->getOutgoingScene());
        leave(transition.get());
    }
    leave(running.get());
    transition.reset();
    running.reset();
    // Cleared after the scenes have left, so that whatever their exit calls scheduled goes too.
    m_scheduler.clear();
    m_actionManager.clear();
    AutoreleasePool::instance().drain();
    m_animationInterval = kDefaultAnimationInterval;
    m_displayStats = false;
    m_animating = true;
    m_frameCount = 0;
    m_totalTime = 0.0;
    m_windowSize = kDefaultWindowSize;
    m_safeArea = Rect();
    m_safeAreaSet = false;
}

}  // namespace engine
