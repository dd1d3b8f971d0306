#include "server/rules/SocialRules.h"

#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"

namespace gameserver {

RuleArea SocialRules::area() {
    return {"social", {}, nullptr};
}

std::vector<int64_t> SocialRules::allies(const PlayerRecord& record) {
    std::vector<int64_t> ids;
    const auto* allies = JsonTools::member(record.area("social"), "allies");
    if (!allies || !allies->IsArray()) return ids;
    for (const auto& ally : allies->GetArray()) {
        if (ally.IsInt64()) ids.push_back(ally.GetInt64());
    }
    return ids;
}

}  // namespace gameserver
