/*
 * Holds the fixed tables that make one result screen and one live view serve three events, with a
 * row for each event in both. A lookup compares the address of the EventKind it is given with the
 * kind of each row and returns a reference to the matching row. The rows are constants that live
 * as long as the program, so a screen may keep that reference, as EventResultLayer does in
 * m_style. The rank lines stand in arrays of their own, which the view rows refer to, and must
 * therefore come before them.
 */
#include "events/EventStyles.h"

#include <array>

#include "events/EventRecords.h"
#include "events/EventResultLayer.h"
#include "events/EventViewLayer.h"

namespace {

// Each line holds a caption key, the record's member and a position in the rank box. The two lines
// are stacked at 115 and 75, the same heights the result page uses for this event.
constexpr EventRankLine kTeamBattleBattleRanks[] = {
    {"TeamRank", "team_rank", {40.0f, 115.0f}},
    {"MyRank", "rank", {40.0f, 75.0f}},
};
// Here both lines share the height 115 and stand side by side, at 40 and 320.
constexpr EventRankLine kTeamBattleEndRanks[] = {
    {"TeamRank", "team_rank", {40.0f, 115.0f}},
    {"MyRank", "rank", {320.0f, 115.0f}},
};

// Same positions as the team battle's lines; only the group's caption and its member differ.
constexpr EventRankLine kGuildWarBattleRanks[] = {
    {"GuildRank", "clan_rank", {40.0f, 115.0f}},
    {"MyRank", "rank", {40.0f, 75.0f}},
};
constexpr EventRankLine kGuildWarEndRanks[] = {
    {"GuildRank", "clan_rank", {40.0f, 115.0f}},
    {"MyRank", "rank", {320.0f, 115.0f}},
};

// The arena has no group rank, so the player's own line stands alone at 95, the height its result
// style also gives in myRankY.
constexpr EventRankLine kTarvokBattleRanks[] = {
    {"MyRank", "rank", {40.0f, 95.0f}},
};
constexpr EventRankLine kTarvokEndRanks[] = {
    {"MyRank", "rank", {40.0f, 115.0f}},
};

// A notice centred on the own rank box.
constexpr engine::Vec2 kBoxCentre{-1.0f, -1.0f};

// One row a kind: the team battle, the clan war, the arena.
constexpr std::array<EventResultStyle, 3> kResultStyles = {{
    {
        .kind = &EventRecords::kTeamBattle,
        .groupRankCaption = "TeamRank",
        .groupRankKey = "team_rank",
        .myRankY = 75.0f,
        .boxInTextFont = false,
        .pointSize = 25.0f,
        .pointTimeSize = 23.0f,
        .pointTime = {330.0f, 35.0f},
        .widgetAttackButton = true,
        .attackClicks = true,
        .titleOutlined = true,
        .detailOutlined = false,
        .arenaRows = false,
        .clanCards = false,
        .traces = true,
    },
    {
        .kind = &EventRecords::kGuildWar,
        .groupRankCaption = "GuildRank",
        .groupRankKey = "clan_rank",
        .myRankY = 75.0f,
        .boxInTextFont = false,
        .pointSize = 25.0f,
        .pointTimeSize = 23.0f,
        .pointTime = {330.0f, 35.0f},
        .widgetAttackButton = true,
        .attackClicks = true,
        .titleOutlined = false,
        .detailOutlined = true,
        .arenaRows = false,
        .clanCards = true,
        .traces = false,
    },
    {
        .kind = &EventRecords::kTarvok,
        .groupRankCaption = nullptr,
        .groupRankKey = nullptr,
        .myRankY = 95.0f,
        .boxInTextFont = true,
        .pointSize = 22.0f,
        .pointTimeSize = 22.0f,
        .pointTime = {300.0f, 35.0f},
        .widgetAttackButton = false,
        .attackClicks = false,
        .titleOutlined = true,
        .detailOutlined = true,
        .arenaRows = true,
        .clanCards = false,
        .traces = true,
    },
}};

// Designated initializers must keep the order in which the struct declares its members. Some
// members, such as chatMargin and rewardsOil, are named only in the rows that set them; elsewhere
// they keep their default. The attack texts differ in kind: the team battle gives offsets such as
// 0, 28, while the other rows give whole positions, for the clan war 515, 77 plus 0, 28 = 515,
// 105.
constexpr std::array<EventViewStyle, 3> kViewStyles = {{
    {
        .kind = &EventRecords::kTeamBattle,
        .titleOutlined = true,
        .stripOnBoard = true,
        .timeLabel = {true, 26.0f, false, {80.0f, 27.0f}},
        .descWidth = 580,
        .descLineSpacing = 0.0f,
        .descByDimensions = false,
        .descPlacedAtOnce = false,
        .rewrapsNotice = false,
        .battleRanks = kTeamBattleBattleRanks,
        .valuesInTextFont = false,
        .pointCaptionSize = 25.0f,
        .pointTimeSize = 23.0f,
        .pointTime = {330.0f, 35.0f},
        .attackButton = {515.0f, 77.0f},
        .attackCaption = {false, 30.0f, true, {0.0f, 28.0f}},
        .attackCount = {true, 25.0f, true, {25.0f, -28.0f}},
        .endRanks = kTeamBattleEndRanks,
        .logsRewardParseError = true,
        .notJoinedNotice = {19.0f, 580, false, kBoxCentre},
        .waitNotice = {19.0f, 580, false, kBoxCentre},
        .selector = EventViewStyle::Selector::kTeams,
        .ranksByPosition = false,
        .unrankedText = " - ",
        .outlinesRowNames = false,
        .lastRowFirst = false,
        .scrollsToTopAfterRebuild = false,
        .tabClicks = false,
        .rewardSections = 4,
        .rewardTitleSize = 23.0f,
        .rewardRowsOutlined = true,
    },
    {
        .kind = &EventRecords::kGuildWar,
        .titleOutlined = false,
        .stripOnBoard = true,
        .timeLabel = {false, 30.0f, true, {77.0f, 27.0f}},
        .descWidth = 560,
        .descLineSpacing = 3.0f,
        .descByDimensions = false,
        .descPlacedAtOnce = true,
        .rewrapsNotice = true,
        .battleRanks = kGuildWarBattleRanks,
        .valuesInTextFont = false,
        .pointCaptionSize = 25.0f,
        .pointTimeSize = 23.0f,
        .pointTime = {330.0f, 35.0f},
        .attackButton = {515.0f, 77.0f},
        .attackCaption = {false, 25.0f, true, {515.0f, 105.0f}},
        .attackCount = {true, 25.0f, true, {540.0f, 49.0f}},
        .endRanks = kGuildWarEndRanks,
        .logsRewardParseError = false,
        .notJoinedNotice = {19.0f, 580, false, kBoxCentre},
        .waitNotice = {19.0f, 580, false, kBoxCentre},
        .selector = EventViewStyle::Selector::kClans,
        .ranksByPosition = true,
        .unrankedText = "Rank -",
        .outlinesRowNames = false,
        .lastRowFirst = false,
        .scrollsToTopAfterRebuild = false,
        .tabClicks = true,
        .chatMargin = true,
        .rewardSections = 7,
        .rewardPlaceLabels = true,
        .rewardTitleSize = 25.0f,
        .rewardUnitOutlined = true,
    },
    {
        .kind = &EventRecords::kTarvok,
        .titleOutlined = true,
        .stripOnBoard = false,
        .timeLabel = {false, 25.0f, true, {77.0f, 27.0f}},
        .descWidth = 580,
        .descLineSpacing = 0.0f,
        .descByDimensions = true,
        .descPlacedAtOnce = true,
        .rewrapsNotice = true,
        .battleRanks = kTarvokBattleRanks,
        .valuesInTextFont = true,
        .pointCaptionSize = 22.0f,
        .pointTimeSize = 25.0f,
        .pointTime = {310.0f, 35.0f},
        .attackButton = {505.0f, 77.0f},
        .attackCaption = {false, 22.0f, true, {505.0f, 105.0f}},
        .attackCount = {false, 22.0f, true, {530.0f, 49.0f}},
        .endRanks = kTarvokEndRanks,
        .logsRewardParseError = true,
        .notJoinedNotice = {19.0f, 600, true, kBoxCentre},
        .waitNotice = {18.0f, 0, false, {320.0f, 95.0f}},
        .selector = EventViewStyle::Selector::kNone,
        .ranksByPosition = false,
        .unrankedText = " - ",
        .outlinesRowNames = true,
        .lastRowFirst = true,
        .scrollsToTopAfterRebuild = true,
        .tabClicks = false,
        .rewardSections = 1,
        .rewardTitleSize = 23.0f,
        .rewardRowsOutlined = true,
        .rewardUnitOutlined = true,
        .rewardsOil = true,
    },
}};

// Serves both tables, since each row type has a kind pointer. The array must not be empty, because
// the last line takes its first row.
template <typename Style, std::size_t N>
const Style& rowOf(const std::array<Style, N>& rows, const EventKind& kind) {
    for (const Style& row : rows) {
        // Compares addresses, not contents: a copy of an EventKind would match no row, so callers
        // have to pass the shared constants of EventRecords.
        if (row.kind == &kind) return row;
    }
    // An unmatched kind gets the first row, the team battle's, so the caller always has a valid
    // reference; the team battle therefore has to stay first in both tables. A new event without a
    // row would take on its layout and its kind.
    return rows.front();
}

}  // namespace

// The style returned carries its own kind pointer, which is what the result screen's getKind reads
// afterwards.
const EventResultStyle& EventStyles::result(const EventKind& kind) {
    return rowOf(kResultStyles, kind);
}

const EventViewStyle& EventStyles::view(const EventKind& kind) {
    return rowOf(kViewStyles, kind);
}
