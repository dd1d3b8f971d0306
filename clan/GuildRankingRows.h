#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/Json.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The rows of the ranking tab's lists and the rules that lay them out: ranked clans and players
// (with Visit and the player's profile), the reward lists' rows and their section headers. Rows
// are 640 x 150 on the row box, or on the own-row box for the player's own clan or self.
//
//   clan row     symbol | "Rank 12" / "Guild: name" / "Trophy: 5735" + icon / members | Visit
//   player row   portrait (taps open the profile) | rank / name / trophies / clan line | Visit
class GuildRankingRows {
public:
    static constexpr float kRowHeight = 150.0f;
    // Ranked rows come in tens, with this much space before the 11th, the 21st, ...
    static constexpr float kTenGap = 30.0f;
    static constexpr size_t kRowsPerTen = 10;

    // Where a player row stands: its list decides the lines' heights and whether it has Visit.
    enum class PlayerList { Ranking, ClanReward, PlayerReward };

    static engine::Node* clanRow(const rapidjson::Value& clan, int rank, bool own);
    // rank is the number on the rank line (user_rank on the reward lists).
    static engine::Node* playerRow(const rapidjson::Value& player, int rank, bool own,
                                   PlayerList list);

    // The gap above the ranked row of 0-based index i.
    static float rankedGap(size_t index);
    // The number of the first row of a window of `rows` around the own place. With the own
    // row's index in the window it counts back from there, so a window cut short at either end
    // of the board still reads true; without one the window is taken as centred. Never below 1,
    // so a window at the top reads 1, 2, 3.
    static int windowFirstRank(int ownRank, size_t rows, std::optional<size_t> ownIndex = {});

    // A band of the player reward list: the place its header names and its reward.
    struct Band {
        int place;
        int reward;
    };
    // The band whose header comes before the row of that rank; none for a rank inside a band.
    static std::optional<Band> playerBandStartingAt(int rank);
    // The header's text: "~ Rank 20 : 300 Cash" ("~ " above the first three places).
    static std::string playerBandHeader(int rank, Band band);
    // Space above a player reward row: 30 at 31, 41, 61, 71, ... (not 21 nor 51).
    static float playerRewardGap(int rank);
    // The clan tournament's reward of a clan's place.
    static int clanReward(int clanRank);
    // "Rank 1: Iron Wolves (20000 Cash)" for a clan reward row's clan.
    static std::string clanRewardHeader(const rapidjson::Value& row);
};
