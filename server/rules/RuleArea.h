#pragma once

#include "server/http/ActionAnswer.h"

#include <span>
#include <string>
#include <string_view>

namespace gameserver {

class Catalogue;
class RuleContext;

// The rule of one action: the route it answers ("clan/donation", a name of the route table),
// whether the caller must have a player, and the function that answers.
struct Rule {
    std::string_view route;
    bool needsPlayer;
    ActionAnswer (*answer)(RuleContext&);
};

// One area of the game's rules, as its rules file declares it. The name is also the area's
// folder of fixture files (server/data/<name>/), its part of every player record
// (PlayerRecord::area) and its part of the shared world (RuleContext::world).
struct RuleArea {
    std::string_view name;
    std::span<const Rule> rules;
    // Checks the area's fixture files once at start; false with `error` naming the file and
    // what is wrong. Null when the area has nothing to check.
    bool (*checkFixtures)(const Catalogue& catalogue, std::string& error) = nullptr;
};

}  // namespace gameserver
