/*
 * Pins how a ranking board orders entries, numbers ranks and cuts the window around a rank, and
 * how long the weekly tournament still runs at a given Unix time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "server/rules/RankingBoard.h"

namespace {

using gameserver::RankingBoard;

TEST(RankingBoardTest, BestFirstWithTheLowerIdFirstAmongEquals) {
    const RankingBoard board({{7, 100}, {3, 900}, {5, 100}, {9, 400}});
    std::vector<int64_t> ids;
    for (const auto& entry : board.entries()) ids.push_back(entry.id);
    EXPECT_EQ(ids, (std::vector<int64_t>{3, 9, 5, 7}));
    EXPECT_EQ(board.rankOf(3), 1u);
    EXPECT_EQ(board.rankOf(7), 4u);
    EXPECT_EQ(board.rankOf(8), 0u);
}

TEST(RankingBoardTest, AWindowHoldsTwoPlacesOnEachSideWhereTheBoardHasThem) {
    std::vector<RankingBoard::Entry> entries;
    for (int64_t id = 1; id <= 20; ++id) entries.push_back({id, 1000 - id});
    const RankingBoard board(entries);
    // Here first and end are zero-based and end is exclusive, while rank counts from 1: rank 12 is
    // index 11, so its window runs from 9 up to but not including 14. Ranks 0 and 21 lie off the
    // board of 20 and give an empty window.
    const struct {
        size_t rank, first, end;
    } cases[] = {
        {1, 0, 3},    {2, 0, 4},    {3, 0, 5}, {12, 9, 14},
        {19, 16, 20}, {20, 17, 20}, {0, 0, 0}, {21, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        const auto window = board.windowAround(c.rank);
        EXPECT_EQ(window.first, c.first);
        EXPECT_EQ(window.end, c.end);
    }
}

TEST(RankingBoardTest, TheTournamentEndsAtTheNextMondayMidnight) {
    // 2023-11-14 22:13:20 UTC, a Tuesday: 5 days 1 h 46 m 40 s to go.
    EXPECT_EQ(RankingBoard::secondsToTournamentEnd(1'700'000'000), 438'400);
    // At midnight on a Monday the next week begins whole.
    EXPECT_EQ(RankingBoard::secondsToTournamentEnd(1'699'833'600), RankingBoard::kTournamentLength);
    EXPECT_EQ(RankingBoard::secondsToTournamentEnd(1'699'833'599), 1);
    // The epoch fell on a Thursday, four whole days before Monday.
    EXPECT_EQ(RankingBoard::secondsToTournamentEnd(0), 4 * 86'400);
}

}  // namespace
