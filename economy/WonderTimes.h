#pragma once

#include <cstdint>
#include <optional>

// The clock rules of a wonder row. The server sends a construction's times as seconds since it
// started (start) and since it ends (end: negative while it runs) and a collectable wonder's as
// seconds since its last collection; the row adds the seconds it has counted since it was drawn
// (elapsed) and works out what it shows from them.
class WonderTimes {
public:
    // Ids 100 to 199 yield something to collect; 100 to 109 cash, 110 to 119 oil.
    static bool isCollectable(int32_t wonderId);
    static bool yieldsCash(int32_t wonderId);
    static bool yieldsOil(int32_t wonderId);
    // Seconds between two collections; none for a collectable wonder that is never ready.
    static std::optional<int32_t> collectPeriod(int32_t wonderId);

    // How much of the construction is done, 0 to 100: (start + elapsed) / (start - end) x 100,
    // cut to an integer. A construction of no length (both times equal) is done once its end
    // has come, else not begun.
    static int32_t progressPercent(int64_t start, int64_t end, int64_t elapsed);
    // Seconds left of the construction: -(end + elapsed); negative once it is over.
    static int64_t remaining(int64_t end, int64_t elapsed);
    // The finish price in cash of what is left: GameData::getFinishCash of it, 0 once over.
    static int32_t finishCash(int64_t end);

    // Whether Collect may be pressed: the period has passed since the last collection.
    static bool collectReady(int32_t wonderId, int64_t collectTime);
    // The collect countdown: seconds until the next collection, at least 0; for a wonder that
    // is never ready, the seconds since the last collection.
    static int64_t collectCountdown(int32_t wonderId, int64_t collectTime, int64_t elapsed);

    // A count of seconds held within 32 bits, for the time texts.
    static int32_t clampedSeconds(int64_t seconds);
};
