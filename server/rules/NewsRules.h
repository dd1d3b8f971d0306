#pragma once

#include "server/rules/RuleArea.h"

namespace gameserver {

// News, personal messages, broadcasts and the world chat (news/*, user/worldmsg).
// Until this area's rules are written, its actions answer from the canned answers of the
// fixtures or with plain success.
class NewsRules {
public:
    static RuleArea area();
};

}  // namespace gameserver
