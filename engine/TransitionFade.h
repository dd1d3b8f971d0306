#pragma once

#include "engine/Color3B.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

namespace engine {

class LayerColor;

// The scene that runs while one scene fades into another through a colour: over the first half
// the colour covers the outgoing scene, over the second half it uncovers the incoming one. Its
// only child is the colour layer, so code looking up the root layer by tag finds none. The
// Director drives it.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* outgoing, Scene* incoming, Color3B color);

    Scene* getOutgoingScene() const { return m_outgoing.get(); }
    Scene* getIncomingScene() const { return m_incoming.get(); }
    // The scene seen now: the outgoing one in the first half, the incoming one after.
    Scene* getVisibleScene() const;
    float getDuration() const { return m_duration; }
    float getElapsed() const { return m_elapsed; }

    // Advances by dt; true once the whole duration has passed.
    bool advance(float dt);
    NodeDescription describe() const override;

private:
    TransitionFade() = default;
    bool initTransition(float duration, Scene* outgoing, Scene* incoming, Color3B color);

    float m_duration = 0.0f;
    float m_elapsed = 0.0f;
    RefPtr<Scene> m_outgoing;
    RefPtr<Scene> m_incoming;
    RefPtr<LayerColor> m_cover;
};

}  // namespace engine
