/*
 * Keeps overrides and unused releases by route under one mutex, with one condition variable for
 * both kinds of wait. Lookups hand out copies, so a request keeps its override through a later
 * change.
 */
#include "server/http/RouteOverrides.h"

namespace gameserver {

void RouteOverrides::set(const std::string& route, RouteOverride override) {
    std::lock_guard lock(m_mutex);
    m_overrides[route] = std::move(override);
}

void RouteOverrides::clear(const std::string& route) {
    std::lock_guard lock(m_mutex);
    // Releases and the generation stay as they are, so a request already held on the route goes on
    // waiting.
    m_overrides.erase(route);
}

void RouteOverrides::clearAll() {
    {
        std::lock_guard lock(m_mutex);
        m_overrides.clear();
        m_releases.clear();
        // Frees those already waiting, who remember the old number, without touching waits that
        // begin later.
        ++m_generation;
    }
    m_released.notify_all();
}

std::optional<RouteOverride> RouteOverrides::find(const std::string& route) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_overrides.find(route);
    if (found == m_overrides.end()) return std::nullopt;
    return found->second;
}

void RouteOverrides::wait(std::chrono::milliseconds delay) {
    std::unique_lock lock(m_mutex);
    const unsigned generation = m_generation;
    m_released.wait_for(lock, delay, [&] { return m_stopping || m_generation != generation; });
}

void RouteOverrides::waitForRelease(const std::string& route) {
    std::unique_lock lock(m_mutex);
    const unsigned generation = m_generation;
    m_released.wait(
        lock, [&] { return m_stopping || m_generation != generation || m_releases[route] > 0; });
    // A waiter freed by clearAll or a stop may find no release, and taking one from zero would
    // wrap the unsigned count.
    if (m_releases[route] > 0) --m_releases[route];
}

void RouteOverrides::release(const std::string& route, unsigned count) {
    {
        std::lock_guard lock(m_mutex);
        m_releases[route] += count;
    }
    m_released.notify_all();
}

void RouteOverrides::releaseForever() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_released.notify_all();
}

void RouteOverrides::reset() {
    std::lock_guard lock(m_mutex);
    // Overrides and unused releases are kept.
    m_stopping = false;
}

}  // namespace gameserver
