#include "server/rules/SocialRules.h"

namespace gameserver {

RuleArea SocialRules::area() {
    return {"social", {}, nullptr};
}

}  // namespace gameserver
