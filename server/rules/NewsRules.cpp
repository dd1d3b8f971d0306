#include "server/rules/NewsRules.h"

namespace gameserver {

RuleArea NewsRules::area() {
    return {"news", {}, nullptr};
}

}  // namespace gameserver
