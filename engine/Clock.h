#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// Wall-clock time as Unix seconds. Tests pin it so that texts carrying the time are fixed.
// Main thread only.
class Clock {
public:
    // Whole seconds since 1970-01-01 UTC: the pinned time when one is set, else the system's.
    static int64_t unixTime();

    static void setUnixTime(int64_t seconds);
    // Moves a pinned time on; pins the current system time first when none is set.
    static void advance(int64_t seconds);
    static void useSystemTime();

private:
    static std::optional<int64_t>& pinned();
};

}  // namespace engine
