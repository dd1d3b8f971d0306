/*
 * Fades between two scenes by raising and then lowering the opacity of one colour layer.
 * initTransition stores the scenes and adds the layer; advance then adds up the elapsed time. That
 * time sets the opacity and also picks the visible scene, so the swap falls where the cover is
 * full.
 */
#include "engine/TransitionFade.h"

#include <algorithm>

#include "engine/FiniteTimeAction.h"
#include "engine/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* outgoing, Scene* incoming,
                                       Color3B color) {
    auto* transition = new TransitionFade;
    return autoreleaseIfInitialized(
        transition, transition->initTransition(duration, outgoing, incoming, color));
}

bool TransitionFade::initTransition(float duration, Scene* outgoing, Scene* incoming,
                                    Color3B color) {
    if (!incoming || !Scene::init()) return false;
    m_duration = std::max(duration, 0.0f);
    m_outgoing = outgoing;
    m_incoming = incoming;
    m_cover = LayerColor::create(Color4B(color, 0));
    if (!m_cover) return false;
    addChild(m_cover.get());
    return true;
}

Scene* TransitionFade::getVisibleScene() const {
    if (m_elapsed < m_duration * 0.5f && m_outgoing) return m_outgoing.get();
    return m_incoming.get();
}

bool TransitionFade::advance(float dt) {
    m_elapsed += dt;
    const float half = m_duration * 0.5f;
    float cover = 1.0f;  // share of the colour over the scene seen
    // With a duration of 2, half is 1: 0.5 elapsed gives 0.5 and opacity 127, and 1.5 gives the
    // same on the way down.
    if (half > 0.0f) cover = m_elapsed < half ? m_elapsed / half : 1.0f - (m_elapsed - half) / half;
    // A step past the end makes cover negative; the clamp holds it at 0 before the cast.
    m_cover->setOpacity(static_cast<uint8_t>(std::clamp(cover, 0.0f, 1.0f) * 255.0f));
    return m_elapsed + FiniteTimeAction::kTimeTolerance >= m_duration;
}

NodeDescription TransitionFade::describe() const {
    return {"TransitionFade", ""};
}

}  // namespace engine
