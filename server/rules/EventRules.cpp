#include "server/rules/EventRules.h"

namespace gameserver {

RuleArea EventRules::area() {
    return {"events", {}, nullptr};
}

}  // namespace gameserver
