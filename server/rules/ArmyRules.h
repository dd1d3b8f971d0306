#pragma once

#include "server/http/ActionAnswer.h"
#include "server/rules/RuleArea.h"
#include "server/world/JsonTools.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace gameserver {

class Catalogue;
class PlayerRecord;
class RuleContext;

// The army and the missions: the unit catalogue with the player's units (unit/main), their
// purchase and sale (unit/buy_sell_proc), their combine and restore (CombineRules), scouting
// another player with a spy item (user/scout), and the missions, whose rules are MissionRules'.
// Fixtures: army/units.json and those of MissionRules.
class ArmyRules {
public:
    static RuleArea area();

    static constexpr int64_t kSpyItem = 6;

    // A purchase or sale of units: one or more units may be bought at once, one is sold at a
    // time; counts 1 to kMaxUnitCount.
    static constexpr int64_t kMaxUnitCount = 1000;

    // The prices a unit may list, in the order the purchase screens look for the one they show:
    // the first the unit has (1 or more) is its price, whatever else it lists.
    struct PriceKind {
        const char* member;  // of the unit record and of user_info
        ResultCode shortCode;
        const char* shortMessage;
    };
    static constexpr std::array<PriceKind, 3> kPriceKinds = {{
        {"coin", kResultCoin, "Not enough coin"},
        {"cash", kResultCash, "Not enough cash"},
        {"oil", kResultOil, "Not enough oil"},
    }};
    static constexpr size_t kCoinPrice = 0;
    struct UnitPrice {
        size_t kind;  // index into kPriceKinds
        int64_t amount;
    };
    // The price of one unit as the catalogue shows and charges it; nullopt when it has none.
    static std::optional<UnitPrice> shownPrice(const rapidjson::Value& unit);

    // A catalogue unit as the unit lists show it: the record with the count the player holds.
    static rapidjson::Value listedUnit(const rapidjson::Value& unit, const PlayerRecord& record,
                                       JsonTools::Allocator& allocator);
    // That record put into `list` (an object) under its unit type, then its unit id, both in
    // decimal, as unit_list keys them.
    static void addListedUnit(rapidjson::Value& list, const rapidjson::Value& unit,
                              const PlayerRecord& record, JsonTools::Allocator& allocator);

    static ActionAnswer unitMain(RuleContext& context);
    // unit/buy_sell_proc, the action token "<time>::buy::<type>::<unit>::<count>" with one or
    // more triples, or "<time>::sell::<type>::<unit>::<count>" with one. Each unit bought is
    // paid in its shown price alone; a sale gives the unit's resold_coin for each unit sold.
    static ActionAnswer buySellUnits(RuleContext& context);
    // "atk" sets the player's attack against the target's defence, "def" the player's defence
    // against the target's attack. The target is another player or an opponent of the battle
    // lists. One spy item is spent.
    static ActionAnswer scout(RuleContext& context);

    // A player's attack or defence in battle (its strongest units up to the army size, its
    // skill and its nation's share), and that of an opponent without a stored army, by level.
    static int64_t strength(const Catalogue& catalogue, const PlayerRecord& record, bool attack);
    static int64_t opponentStrength(int64_t level, bool attack);
};

}  // namespace gameserver
