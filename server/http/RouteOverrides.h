#pragma once

#include "server/http/RouteOverride.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace gameserver {

// The overrides by route name; thread-safe. A delayed or held request waits here, and clearing
// the overrides or stopping the server lets every waiting request go at once.
class RouteOverrides {
public:
    void set(const std::string& route, RouteOverride override);
    void clear(const std::string& route);
    void clearAll();
    std::optional<RouteOverride> find(const std::string& route) const;

    // Waits up to `delay`; returns early when released.
    void wait(std::chrono::milliseconds delay);
    // Waits until a release of the route lets this request go (or everything is released).
    void waitForRelease(const std::string& route);
    // Lets `count` held requests of the route go: those waiting first, then those to come.
    void release(const std::string& route, unsigned count);
    // Lets every current and future wait return at once (the server is stopping).
    void releaseForever();
    void reset();

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    std::map<std::string, RouteOverride> m_overrides;
    // Releases of held requests not yet taken, by route.
    std::map<std::string, unsigned> m_releases;
    unsigned m_generation = 0;
    bool m_stopping = false;
};

}  // namespace gameserver
