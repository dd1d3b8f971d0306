#pragma once

#include <string>

#include "engine/Color4F.h"
#include "engine/Node.h"

namespace engine {

// A particle effect described by a property-list file. Headless runs simulate nothing: the node
// keeps the file and the figures the game sets or reads (duration, start and end colours with
// their variances), and is placed and scaled like any node.
//
// The game ships no particle files, so a missing file gives an effect of the defaults below
// (logged); a file that exists but cannot be read as a property list makes create() fail.
class ParticleSystem : public Node {
public:
    // Emits for ever.
    static constexpr float kDurationInfinity = -1.0f;

    static ParticleSystem* create(const std::string& plistFile);
    virtual bool initWithFile(const std::string& plistFile);

    const std::string& getFile() const { return m_file; }
    void setDuration(float seconds) { m_duration = seconds; }
    float getDuration() const { return m_duration; }

    void setStartColor(Color4F color) { m_startColor = color; }
    Color4F getStartColor() const { return m_startColor; }
    void setStartColorVar(Color4F color) { m_startColorVar = color; }
    Color4F getStartColorVar() const { return m_startColorVar; }
    void setEndColor(Color4F color) { m_endColor = color; }
    Color4F getEndColor() const { return m_endColor; }
    void setEndColorVar(Color4F color) { m_endColorVar = color; }
    Color4F getEndColorVar() const { return m_endColorVar; }

    NodeDescription describe() const override;

protected:
    ParticleSystem() = default;

private:
    std::string m_file;
    float m_duration = kDurationInfinity;
    Color4F m_startColor;
    Color4F m_startColorVar{0.0f, 0.0f, 0.0f, 0.0f};
    Color4F m_endColor;
    Color4F m_endColorVar{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
