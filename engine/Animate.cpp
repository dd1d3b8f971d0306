#include "engine/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneWarning.h"
#include "engine/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* action = new Animate(animation);
    action->autorelease();
    return action;
}

Animate::Animate(Animation* animation)
    : FiniteTimeAction(animation->getDuration()), m_animation(animation) {}

void Animate::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    if (!m_sprite) sceneWarning("Animate: the target is not a sprite; nothing is shown");
    m_currentFrame = -1;
}

void Animate::update(float progress) {
    const auto& frames = m_animation->getFrames();
    if (!m_sprite || frames.empty() || m_animation->getLoops() == 0) return;
    const size_t total = frames.size() * m_animation->getLoops();
    // Frame k of the whole run covers [k / total, (k + 1) / total); the end shows the last one.
    // The tolerance keeps a frame boundary reached by summed frame times from slipping a frame.
    constexpr float kTolerance = 1e-4f;
    const float position = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(total);
    const auto step = static_cast<size_t>(std::floor(position + kTolerance));
    const auto frame = static_cast<int>(std::min(step, total - 1) % frames.size());
    if (frame == m_currentFrame) return;
    m_currentFrame = frame;
    m_sprite->setTexture(frames[static_cast<size_t>(frame)]);
}

}  // namespace engine
