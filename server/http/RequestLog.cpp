/*
 * A bounded queue under one mutex: adding appends, drops from the front while a cap is exceeded,
 * then wakes the waiters. The arrival count is kept apart from the queue, so waiting is not upset
 * by dropped entries.
 */
#include "server/http/RequestLog.h"

namespace gameserver {

void RequestLog::add(RequestLogEntry entry) {
    {
        std::lock_guard lock(m_mutex);
        // Read before the move below, after which the body's size is unspecified.
        m_bytes += entry.body.size();
        m_entries.push_back(std::move(entry));
        while (m_entries.size() > 1 && (m_entries.size() > kCapacity || m_bytes > kCapacityBytes)) {
            m_bytes -= m_entries.front().body.size();
            m_entries.pop_front();
        }
        ++m_count;
    }
    m_arrived.notify_all();
}

std::vector<RequestLogEntry> RequestLog::entries() const {
    std::lock_guard lock(m_mutex);
    return {m_entries.begin(), m_entries.end()};
}

size_t RequestLog::count() const {
    std::lock_guard lock(m_mutex);
    return m_count;
}

void RequestLog::clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
    m_count = 0;
    m_bytes = 0;
}

bool RequestLog::waitForCount(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_arrived.wait_for(lock, timeout, [&] { return m_count >= count; });
}

}  // namespace gameserver
