#include "server/rules/BattleRules.h"

namespace gameserver {

RuleArea BattleRules::area() {
    return {"battle", {}, nullptr};
}

}  // namespace gameserver
