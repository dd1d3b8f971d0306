#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The module's one source of 32-bit random numbers. Seeded from the system at first use; tests
// seed it to make a choice repeatable. Main thread only.
class Random {
public:
    static Random& instance();

    void seed(uint32_t value);
    uint32_t next();

private:
    Random();
    std::mt19937 m_engine;
};

}  // namespace engine
