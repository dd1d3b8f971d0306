#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

class PlayerRecord;
class RuleContext;

// The chat of a boss fight or of one side of a timed event: news items kept oldest first in the
// shared world, answered newest first as "battle_msg_list". A line is the typed "msg" trimmed,
// printable and at most kMaxLength characters; an empty one only fetches.
class ChatLines {
public:
    using Allocator = rapidjson::Document::AllocatorType;

    static constexpr int64_t kMaxLength = 100;
    static constexpr int64_t kKept = 50;

    // The request's msg trimmed (possibly empty), or nullopt when it is missing or not allowed.
    static std::optional<std::string> typedLine(const RuleContext& context);
    // Adds the caller's line to `lines` (an array), dropping the oldest beyond kKept.
    static void post(rapidjson::Value& lines, const RuleContext& context,
                     const PlayerRecord& sender, std::string_view text, Allocator& allocator);
    // The answer's list: copies of `lines` newest first (an empty list for a non-array).
    static rapidjson::Value newestFirst(const rapidjson::Value& lines, Allocator& allocator);
};

}  // namespace gameserver
