/*
 * Gives the time from the system clock until set or advance fills m_setTime, which then replaces
 * it; the mutex guards that one field.
 */
#include "server/world/ServerClock.h"

#include <algorithm>
#include <chrono>

namespace gameserver {

namespace {

int64_t systemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int64_t ServerClock::now() const {
    std::lock_guard lock(m_mutex);
    return m_setTime.value_or(systemSeconds());
}

void ServerClock::set(int64_t unixSeconds) {
    std::lock_guard lock(m_mutex);
    m_setTime = unixSeconds;
}

void ServerClock::advance(int64_t seconds) {
    std::lock_guard lock(m_mutex);
    m_setTime = m_setTime.value_or(systemSeconds()) + seconds;
}

// Takes no lock here because now() locks the mutex, which is not recursive.
int64_t ServerClock::secondsUntil(int64_t moment) const {
    return std::max<int64_t>(moment - now(), 0);
}

}  // namespace gameserver
