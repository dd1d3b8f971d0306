/*
 * Builds a particle node from a property list, laying the duration and the four colours it finds
 * over the members' defaults. Nothing is emitted here, and other keys in the list are ignored.
 */
#include "engine/ParticleSystem.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Value.h"

namespace engine {

namespace {

// A colour stored as four numbers under the key prefix and Red, Green, Blue and Alpha; missing
// channels keep the fallback's.
Color4F colorFrom(const ValueMap& map, const std::string& prefix, Color4F fallback) {
    // Prefix and suffix join into one key: "startColor" and "Red" look up startColorRed.
    auto channel = [&](const char* suffix, float current) {
        auto it = map.find(prefix + suffix);
        return it == map.end() ? current : static_cast<float>(it->second.asDouble());
    };
    return {channel("Red", fallback.r), channel("Green", fallback.g), channel("Blue", fallback.b),
            channel("Alpha", fallback.a)};
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new ParticleSystem;
    return autoreleaseIfInitialized(system, system->initWithFile(plistFile));
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    if (plistFile.empty() || !Node::init()) return false;
    m_file = plistFile;
    setAnchorPoint(Vec2(0.5f, 0.5f));

    FileUtils& files = FileUtils::instance();
    // Must come before the read, since an empty map is taken as a failure below.
    if (!files.fileExists(plistFile)) {
        Log::print("particle file %s is missing: using the defaults", plistFile.c_str());
        return true;
    }
    const ValueMap map = files.valueMapFromFile(plistFile);
    // A readable list with no entries also ends here, so creation fails for it too.
    if (map.empty()) {
        Log::print("particle file %s cannot be read", plistFile.c_str());
        return false;
    }
    if (auto it = map.find("duration"); it != map.end())
        m_duration = static_cast<float>(it->second.asDouble());
    // Each member is its own fallback: a list holding only startColorRed changes that channel and
    // leaves the other three.
    m_startColor = colorFrom(map, "startColor", m_startColor);
    m_startColorVar = colorFrom(map, "startColorVariance", m_startColorVar);
    m_endColor = colorFrom(map, "finishColor", m_endColor);
    m_endColorVar = colorFrom(map, "finishColorVariance", m_endColorVar);
    return true;
}

NodeDescription ParticleSystem::describe() const {
    return {"ParticleSystem", m_file};
}

}  // namespace engine
