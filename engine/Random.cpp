/*
 * Keeps one Mersenne Twister for the whole process; seeding restarts its sequence, so equal seeds
 * give equal numbers.
 */
#include "engine/Random.h"

namespace engine {

Random& Random::instance() {
    static Random random;
    return random;
}

Random::Random() : m_engine(std::random_device{}()) {}

void Random::seed(uint32_t value) {
    m_engine.seed(value);
}

uint32_t Random::next() {
    return static_cast<uint32_t>(m_engine());
}

}  // namespace engine
