#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

namespace gameserver {

// The one random source of every draw (battles, loot, unit boxes, combines, support codes). The
// same seed gives the same draws in the same order on every machine and build: the generator
// is the standard's exactly specified Mersenne twister, and the ranges are cut from it here
// rather than by the library's distributions, whose results differ between libraries.
//
// Not thread-safe: the rules hold it under their lock.
class RandomSource {
public:
    explicit RandomSource(uint32_t seed);

    uint32_t seed() const { return m_seed; }
    // A whole number from `low` to `high`, both included; `low` when high < low.
    int64_t between(int64_t low, int64_t high);
    // An index below `count`; 0 when count is 0.
    size_t index(size_t count);
    // True with a chance of `percent` in a hundred (0 never, 100 always).
    bool chance(int64_t percent);
    // The next raw 32-bit draw.
    uint32_t next();

private:
    uint32_t m_seed;
    std::mt19937 m_engine;
};

}  // namespace gameserver
