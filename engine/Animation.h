#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

// A frame animation: image files shown one after another, each for the same delay, the whole
// list played `loops` times. An Animate action plays it on a sprite.
class Animation : public Ref {
public:
    static Animation* create(const std::vector<std::string>& frameFiles = {},
                             float delayPerFrame = 0.0f, unsigned loops = 1);

    void addSpriteFrameWithFile(const std::string& file) { m_frames.push_back(file); }
    const std::vector<std::string>& getFrames() const { return m_frames; }
    void setDelayPerUnit(float seconds) { m_delayPerFrame = seconds; }
    float getDelayPerUnit() const { return m_delayPerFrame; }
    void setLoops(unsigned loops) { m_loops = loops; }
    unsigned getLoops() const { return m_loops; }
    // frames x delay x loops.
    float getDuration() const;

private:
    Animation() = default;

    std::vector<std::string> m_frames;
    float m_delayPerFrame = 0.0f;
    unsigned m_loops = 1;
};

}  // namespace engine
