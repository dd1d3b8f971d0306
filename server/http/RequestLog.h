#pragma once

#include "server/http/RequestLogEntry.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

namespace gameserver {

// The requests the server has received, oldest first, for tests; thread-safe. It keeps the
// newest entries, at most kCapacity of them holding at most kCapacityBytes of bodies (and always
// the newest one), so that a long-running server does not grow without bound.
class RequestLog {
public:
    static constexpr size_t kCapacity = 10000;
    static constexpr size_t kCapacityBytes = 64 * 1024 * 1024;

    void add(RequestLogEntry entry);
    std::vector<RequestLogEntry> entries() const;
    // Requests received since the last clear (also those no longer kept).
    size_t count() const;
    void clear();
    // Waits until `count` requests have arrived since the last clear; false on time-out.
    bool waitForCount(size_t count, std::chrono::milliseconds timeout) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_arrived;
    std::deque<RequestLogEntry> m_entries;
    size_t m_count = 0;
    size_t m_bytes = 0;
};

}  // namespace gameserver
