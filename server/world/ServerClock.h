#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

namespace gameserver {

// The one clock of every timed rule (cool-downs, construction, events, donations), in whole
// Unix seconds. It follows the system clock until a test sets or steps it; from then on it
// stands still between steps, so a rule's outcome does not depend on how fast the test runs.
//
//   server.clock().set(1'700'000'000);
//   ... buy something with a cool-down ...
//   server.clock().advance(60);   // one minute later, for every rule at once
//
// Times in answers are offsets the client counts down (secondsUntil); the record keeps the
// moment itself, so a stored cool-down runs on while the server is stopped.
// Thread-safe.
class ServerClock {
public:
    int64_t now() const;
    // Stops following the system clock: now() is `unixSeconds` until the next set or advance.
    void set(int64_t unixSeconds);
    // Moves the clock on by `seconds` (from the system time when it still follows it).
    void advance(int64_t seconds);
    // Seconds from now until `moment`; 0 once it has passed.
    int64_t secondsUntil(int64_t moment) const;

private:
    mutable std::mutex m_mutex;
    std::optional<int64_t> m_setTime;
};

}  // namespace gameserver
