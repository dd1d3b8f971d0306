#pragma once

#include <rapidjson/document.h>

#include <cstdint>

namespace gameserver {

class Catalogue;

// The prize tables of the boss fights and the timed events: a list of tiers, each
// {"index": "2~10", "up_to_rank": 10, "gems": 200, "unit_grade": 7, "unit_count": 1}, best first.
class RewardTiers {
public:
    // The reward of a rank by the first tier that reaches down to it: {"cash": gems, "unit":
    // [unit_count catalogue units of unit_grade]}; cash 0 and no units below every tier.
    static rapidjson::Value rankReward(const Catalogue& catalogue, const rapidjson::Value& tiers,
                                       int64_t rank, rapidjson::Document::AllocatorType& allocator);
};

}  // namespace gameserver
