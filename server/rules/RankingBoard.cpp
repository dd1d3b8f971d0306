/*
 * Sorts the entries once, on construction, so that a place is an index plus one and a window is a
 * slice of the same vector. The tournament's end is plain arithmetic on Unix seconds and needs no
 * board.
 */
#include "server/rules/RankingBoard.h"

#include <algorithm>

namespace gameserver {

RankingBoard::RankingBoard(std::vector<Entry> entries) : m_entries(std::move(entries)) {
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        return a.trophy != b.trophy ? a.trophy > b.trophy : a.id < b.id;
    });
}

size_t RankingBoard::rankOf(int64_t id) const {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [id](const Entry& entry) { return entry.id == id; });
    return found == m_entries.end() ? 0 : static_cast<size_t>(found - m_entries.begin()) + 1;
}

RankingBoard::Window RankingBoard::windowAround(size_t rank) const {
    if (rank == 0 || rank > m_entries.size()) return {};
    constexpr size_t kSide = kWindowSize / 2;
    const size_t index = rank - 1;
    // On a board of 10, rank 1 gives {0, 3}, rank 5 gives {2, 7} and rank 10 gives {7, 10}. The
    // comparison comes before the subtraction because size_t would wrap below 0.
    return {index > kSide ? index - kSide : 0, std::min(index + kSide + 1, m_entries.size())};
}

int64_t RankingBoard::secondsToTournamentEnd(int64_t now) {
    const int64_t sinceStart = now - kFirstMonday;
    // Floor division, so that a moment before the first Monday still finds its week.
    int64_t weeks = sinceStart / kTournamentLength;
    if (sinceStart % kTournamentLength < 0) --weeks;
    return kFirstMonday + (weeks + 1) * kTournamentLength - now;
}

}  // namespace gameserver
