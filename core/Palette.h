#pragma once

#include "engine/Color3B.h"
#include "engine/Color4F.h"

#include <array>

// The fixed colours the screens share, numbered 1 to 33. Entries 1 to 6 and 19 to 33 are
// opaque colours; entries 7 to 18 have float channels with alpha and colour particle effects.
class Palette {
public:
    using ParticleColor = engine::Color4F;

    static constexpr int kFirstParticleEntry = 7;
    static constexpr int kLastParticleEntry = 18;
    static constexpr int kLastEntry = 33;

    // An opaque entry; white for a particle entry or a number outside 1..33.
    static constexpr engine::Color3B color(int entry) {
        if (entry >= 1 && entry < kFirstParticleEntry) return kLowColors[entry - 1];
        if (entry > kLastParticleEntry && entry <= kLastEntry) {
            return kHighColors[entry - kLastParticleEntry - 1];
        }
        return engine::Color3B::WHITE;
    }

    // A particle entry; opaque white for any other number.
    static constexpr ParticleColor particleColor(int entry) {
        if (entry >= kFirstParticleEntry && entry <= kLastParticleEntry) {
            return kParticleColors[entry - kFirstParticleEntry];
        }
        return {};
    }

private:
    // Entries 1 to 6.
    static constexpr std::array<engine::Color3B, 6> kLowColors = {{
        {255, 59, 18},
        {27, 166, 255},
        {134, 255, 53},
        {203, 103, 255},
        {86, 233, 255},
        {255, 233, 86},
    }};
    // Entries 7 to 18.
    static constexpr std::array<ParticleColor, 12> kParticleColors = {{
        {1.0f, 0.0f, 0.0f, 1.0f},
        {0.0f, 0.0f, 1.0f, 1.0f},
        {0.64f, 0.3f, 0.3f, 1.0f},
        {0.8f, 0.3f, 1.0f, 1.0f},
        {0.0f, 1.0f, 1.0f, 1.0f},
        {1.0f, 0.95f, 0.27f, 1.0f},
        {1.0f, 1.0f, 0.0f, 1.0f},
        {0.0f, 1.0f, 1.0f, 0.0f},
        {0.6f, 0.45f, 0.0f, 0.0f},
        {0.24f, 0.17f, 0.0f, 0.0f},
        {1.0f, 1.0f, 1.0f, 0.0f},
        {1.0f, 1.0f, 1.0f, 0.0f},
    }};
    // Entries 19 to 33.
    static constexpr std::array<engine::Color3B, 15> kHighColors = {{
        {210, 255, 0},
        {138, 255, 24},
        {5, 255, 252},
        {255, 233, 86},
        {255, 169, 5},
        {188, 188, 188},
        {255, 80, 43},
        {255, 108, 0},
        {142, 245, 255},
        {255, 249, 179},
        {255, 195, 91},
        {255, 212, 39},
        {255, 233, 86},
        {138, 255, 24},
        {5, 255, 252},
    }};
};
