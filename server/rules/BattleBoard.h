#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

class Catalogue;

// What the battles share between players, kept in the world's "battle" state, and the
// opponents of the fixtures:
//   "bounties":         [{"hit_id", "target_id", "sender_id", "reward_coin", "open"}, ...]
//   "alliance_revenge": [{"poster_id", "target_id", "posted_at", "hit_id", "closed"}, ...]
// Bounties and revenge requests take their hit_id from one sequence, so an attack's hit_id
// names one of them only; closed ones stay in their list, so an id is never given twice.
// The fixtures: battle/opponents.json, the opponents that are no stored player, and
// battle/battles.json, the battles' figures and the ranges their outcomes are drawn from.
class BattleBoard {
public:
    static constexpr std::string_view kArea = "battle";
    static constexpr std::string_view kBounties = "bounties";
    static constexpr std::string_view kRevenge = "alliance_revenge";
    // How long a revenge request stays open, in seconds.
    static constexpr int64_t kRevengeSeconds = 86400;

    // An opponent of the fixtures.
    struct Opponent {
        const rapidjson::Value* record;
        std::string name;
        int64_t level;
    };

    // The list of the world's battle state, made an empty array when it is none.
    static rapidjson::Value& list(rapidjson::Document& world, std::string_view name);
    // A hit_id above every one given so far.
    static int64_t nextHitId(const rapidjson::Value& world);
    // The entry of the list with this hit_id, or null.
    static rapidjson::Value* findHit(rapidjson::Value& list, int64_t hitId);
    // A bounty not paid yet.
    static bool isOpenBounty(const rapidjson::Value& bounty);
    // A revenge request with its hit_id, not closed, posted less than a day before `now`.
    static bool isOpenRevenge(const rapidjson::Value& posting, int64_t now);

    // The fixture opponent with this user id, or nullopt.
    static std::optional<Opponent> opponent(const Catalogue& catalogue, int64_t userId);
    // The fixtures' opponents (an array).
    static const rapidjson::Value& opponents(const Catalogue& catalogue);
    // A figure of the battles' fixture ("battle_stamina", ...); 0 when missing.
    static int64_t figure(const Catalogue& catalogue, std::string_view name);
    // The range [low, high] an outcome ("win" or "loss") draws a figure ("coin_per_level", ...)
    // from; [0, 0] when missing.
    struct Range {
        int64_t low;
        int64_t high;
    };
    static Range range(const Catalogue& catalogue, std::string_view outcome, std::string_view name);
    // A figure of the trainer's battle ("coin", ...); 0 when missing.
    static int64_t trainerFigure(const Catalogue& catalogue, std::string_view name);

    static bool checkFixtures(const Catalogue& catalogue, std::string& error);
};

}  // namespace gameserver
