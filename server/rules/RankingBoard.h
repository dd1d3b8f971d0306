#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gameserver {

// A tournament's standings: clans or players, best first by trophies (the lower id first among
// equals), with the window that shows one entry among its neighbours.
class RankingBoard {
public:
    struct Entry {
        int64_t id = 0;
        int64_t trophy = 0;
    };
    // Places in a window: the entry and two on each side, fewer where the board ends.
    static constexpr size_t kWindowSize = 5;
    // Tournaments run a week, from Monday 00:00 UTC to the next.
    static constexpr int64_t kTournamentLength = 7 * 86'400;
    static constexpr int64_t kFirstMonday = 4 * 86'400;  // 1970-01-05

    struct Window {
        size_t first = 0;  // index of the first entry
        size_t end = 0;    // one past the last
    };

    explicit RankingBoard(std::vector<Entry> entries);

    const std::vector<Entry>& entries() const { return m_entries; }
    // The 1-based place of the id; 0 when it is not on the board.
    size_t rankOf(int64_t id) const;
    // The window around a place; empty for place 0 or one past the board.
    Window windowAround(size_t rank) const;

    // Seconds from now to the end of the running tournament (1 to a week).
    static int64_t secondsToTournamentEnd(int64_t now);

private:
    std::vector<Entry> m_entries;
};

}  // namespace gameserver
