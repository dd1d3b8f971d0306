/*
 * Answers the time from one optional pinned value and asks the system clock while that value is
 * empty.
 */
#include "engine/Clock.h"

#include <chrono>

namespace engine {

std::optional<int64_t>& Clock::pinned() {
    static std::optional<int64_t> time;
    return time;
}

int64_t Clock::unixTime() {
    if (pinned()) return *pinned();
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
}

void Clock::setUnixTime(int64_t seconds) {
    pinned() = seconds;
}

void Clock::advance(int64_t seconds) {
    // With 100 pinned, advance(5) pins 105; a negative value moves the time back.
    pinned() = unixTime() + seconds;
}

void Clock::useSystemTime() {
    pinned().reset();
}

}  // namespace engine
