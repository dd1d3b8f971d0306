/*
 * Builds autoreleased frame lists and works out their playing time: 4 frames at 0.5 s, played 3
 * times, give 6 s.
 */
#include "engine/Animation.h"

#include <algorithm>

namespace engine {

Animation* Animation::create(const std::vector<std::string>& frameFiles, float delayPerFrame,
                             unsigned loops) {
    auto* animation = new Animation;
    animation->m_frames = frameFiles;
    // A negative delay becomes 0, which makes the duration 0 too.
    animation->m_delayPerFrame = std::max(delayPerFrame, 0.0f);
    animation->m_loops = loops;
    animation->autorelease();
    return animation;
}

float Animation::getDuration() const {
    return static_cast<float>(m_frames.size()) * m_delayPerFrame * static_cast<float>(m_loops);
}

}  // namespace engine
