/*
 * Recolours an attack's particle effect from a small table of palette entries, and slides a node
 * to a position with an elastic ease. Both entry points return without effect on a null pointer.
 */
#include "core/GameData.h"

#include "core/Palette.h"
#include "engine/Delay.h"
#include "engine/EaseElasticOut.h"
#include "engine/MoveTo.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Sequence.h"

#include <array>

namespace {

// Palette entries of an attack effect's start and end colours.
struct AttackColors {
    int32_t attackType;
    int startEntry;
    int endEntry;
};

// In each row the end entry lies six past the start entry, as it does in the default pair 7 and
// 13.
constexpr std::array<AttackColors, 5> kAttackColors = {{
    {2, 8, 14},
    {3, 11, 17},
    {4, 9, 15},
    {5, 10, 16},
    {6, 12, 18},
}};
// Every other attack type burns red to yellow.
constexpr AttackColors kDefaultAttackColors = {0, 7, 13};

// Type 3 gives entries 11 and 17, while type 1 or 7 matches no row and gets the default. The
// result refers to a constant, so it stays valid after the return.
const AttackColors& attackColorsOf(int32_t attackType) {
    for (const AttackColors& colors : kAttackColors) {
        if (colors.attackType == attackType) return colors;
    }
    return kDefaultAttackColors;
}

engine::Color4F particleColor(int entry) {
    const Palette::ParticleColor color = Palette::particleColor(entry);
    return {color.r, color.g, color.b, color.a};
}

}  // namespace

void GameData::setAtkColor(engine::ParticleSystem* particles, int32_t attackType) {
    if (particles == nullptr) return;
    const AttackColors& colors = attackColorsOf(attackType);
    particles->setStartColor(particleColor(colors.startEntry));
    particles->setEndColor(particleColor(colors.endEntry));
}

void GameData::enterAniVertical(engine::Node* node, engine::Vec2 position, float delay,
                                float duration, float period) {
    if (node == nullptr) return;
    engine::FiniteTimeAction* move =
        engine::EaseElasticOut::create(engine::MoveTo::create(duration, position), period);
    // The delay leads the sequence only when it is positive; otherwise the move runs on its own.
    if (delay > 0.0f) move = engine::Sequence::create(engine::Delay::create(delay), move);
    node->runAction(move);
}
