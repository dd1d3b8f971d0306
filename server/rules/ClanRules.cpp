#include "server/rules/ClanRules.h"

namespace gameserver {

RuleArea ClanRules::area() {
    return {"clan", {}, nullptr};
}

}  // namespace gameserver
