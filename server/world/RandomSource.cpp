#include "server/world/RandomSource.h"

namespace gameserver {

RandomSource::RandomSource(uint32_t seed) : m_seed(seed), m_engine(seed) {}

uint32_t RandomSource::next() {
    return static_cast<uint32_t>(m_engine());
}

int64_t RandomSource::between(int64_t low, int64_t high) {
    if (high <= low) return low;
    const uint64_t span = static_cast<uint64_t>(high) - static_cast<uint64_t>(low) + 1;
    // Two draws make 64 bits; values from the short last stretch are drawn again, so that every
    // number is equally likely. span 0 is the whole 64-bit range.
    const uint64_t limit = span == 0 ? 0 : UINT64_MAX - UINT64_MAX % span;
    uint64_t value = 0;
    do {
        value = (static_cast<uint64_t>(next()) << 32) | next();
    } while (span != 0 && value >= limit);
    return static_cast<int64_t>(static_cast<uint64_t>(low) + (span == 0 ? value : value % span));
}

size_t RandomSource::index(size_t count) {
    if (count == 0) return 0;
    return static_cast<size_t>(between(0, static_cast<int64_t>(count) - 1));
}

bool RandomSource::chance(int64_t percent) {
    if (percent <= 0) return false;
    if (percent >= 100) return true;
    return between(0, 99) < percent;
}

}  // namespace gameserver
