#pragma once

#include "server/http/ActionAnswer.h"
#include "server/rules/RuleArea.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace gameserver {

class PlayerRecord;
class RuleContext;

// News, personal messages, broadcasts and the world chat (news/*, user/worldmsg).
//
// Each player's news is the record's "news" area, newest first:
//   {"items": [{"sender_id", "sender_name", "nation_id", "news_type", "news_data",
//               "created_at", "read"}, ...]}
// news_type 1 a personal message, 2 a battle report, 3 a boss notice, 4 a broadcast;
// news_data is the text of a JSON object, as the client reads it. g_user_info.news_count is the
// number of unread items, kept in step with every change. The world chat is the world's "news"
// state, {"world_messages": [...]}, newest first.
class NewsRules {
public:
    static constexpr size_t kMaxTextLength = 100;
    static constexpr size_t kMaxNewsItems = 100;
    static constexpr size_t kMaxWorldMessages = 200;
    static constexpr size_t kWorldPageSize = 20;
    // The news types that the rules of other areas write.
    static constexpr int64_t kBattleReport = 2;
    static constexpr int64_t kBossNotice = 3;

    // Who an item comes from: a stored player, or an opponent of the battle fixtures.
    struct Sender {
        int64_t userId = 0;
        std::string name;
        int64_t nationId = 0;
    };
    static Sender senderOf(const PlayerRecord& record);
    // An item of `type` from `sender` with its details (an object, kept as its JSON text),
    // unread, newest in the recipient's news; the oldest beyond kMaxNewsItems go.
    static void deliver(PlayerRecord& recipient, const Sender& sender, int64_t type,
                        const rapidjson::Value& details, int64_t now);
    // The world chat's newest lines, newest first, as the home screen's ticker reads them:
    // [{"user_name", "contents"}, ...].
    static rapidjson::Value newestWorldLines(const RuleContext& context, size_t count,
                                             rapidjson::Document::AllocatorType& allocator);

    static RuleArea area();

    // news/main: the caller's items of `type` (1 to 4), from `target_id` only when it is not 0;
    // they are read from then on. Answers news_data.news_list, boss_data and g_user_info.
    static ActionAnswer newsMain(RuleContext& context);
    // news/news_send: a personal message (msg_type 1) of 1 to 100 characters to a known player
    // or to oneself; answers the caller's messages as news/main does.
    static ActionAnswer newsSend(RuleContext& context);
    // news/broadcast_message: a broadcast of 1 to 100 characters to the caller and every ally;
    // answers the caller's broadcasts.
    static ActionAnswer broadcastMessage(RuleContext& context);
    // user/worldmsg: appends a non-empty msg to the world chat, then answers the page (from 1)
    // of its lines, newest first.
    static ActionAnswer worldMessage(RuleContext& context);
};

}  // namespace gameserver
