/*
 * Checks a typed chat line, stores it as a news item and lists the stored items for the answer. A
 * caller reads the line with typedLine, posts it if it is not empty, and then answers with
 * newestFirst. The array of lines belongs to the caller, and post keeps it short.
 */
#include "server/rules/ChatLines.h"

#include "server/rules/RuleContext.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"
#include "server/world/Utf8Text.h"

#include <ctime>
#include <string>

namespace gameserver {

namespace {

// The kind of news item a chat line is drawn as.
constexpr int64_t kChatNewsType = 1;

std::string dateTime(int64_t moment) {
    const std::time_t time = static_cast<std::time_t>(moment);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

}  // namespace

std::optional<std::string> ChatLines::typedLine(const RuleContext& context) {
    const auto typed = context.textField("msg");
    if (!typed) return std::nullopt;
    const std::string text(Utf8Text::trimmed(*typed));
    // An empty text skips these checks and is returned as it is, so callers must tell it apart
    // from nullopt, which means a refused request.
    if (!text.empty() && (!Utf8Text::isPrintable(text) ||
                          Utf8Text::length(text) > static_cast<size_t>(kMaxLength))) {
        return std::nullopt;
    }
    return text;
}

void ChatLines::post(rapidjson::Value& lines, const RuleContext& context,
                     const PlayerRecord& sender, std::string_view text, Allocator& allocator) {
    rapidjson::Value line(rapidjson::kObjectType);
    // The sender's name and nation are stored with the line, so they stay as they were when it was
    // posted.
    JsonTools::setInteger(line, "sender_id", sender.info("user_id"), allocator);
    JsonTools::setText(line, "sender_name", sender.infoText("user_name"), allocator);
    JsonTools::setInteger(line, "nation_id", sender.info("nation_id"), allocator);
    JsonTools::setInteger(line, "news_type", kChatNewsType, allocator);
    JsonTools::setText(line, "create_datetime", dateTime(context.now), allocator);
    JsonTools::setText(line, "comment", text, allocator);
    // The client reads news_data as a JSON text inside the item, such as {"comment":"hi"}, so it
    // is written out from a document of its own.
    rapidjson::Document details(rapidjson::kObjectType);
    JsonTools::setText(details, "comment", text, details.GetAllocator());
    JsonTools::setText(line, "news_data", JsonTools::write(details), allocator);
    // The new line goes to the end, so the oldest are at the front: with 50 kept, a 51st drops the
    // first.
    lines.PushBack(std::move(line), allocator);
    while (lines.Size() > static_cast<rapidjson::SizeType>(kKept)) lines.Erase(lines.Begin());
}

rapidjson::Value ChatLines::newestFirst(const rapidjson::Value& lines, Allocator& allocator) {
    rapidjson::Value shown(rapidjson::kArrayType);
    if (!lines.IsArray()) return shown;
    // End() is past the last line, so the step back comes before the read; an empty array never
    // enters the loop.
    for (auto line = lines.End(); line != lines.Begin();) {
        --line;
        // PushBack moves its argument, so a copy is pushed and the stored line stays intact.
        shown.PushBack(rapidjson::Value(*line, allocator), allocator);
    }
    return shown;
}

}  // namespace gameserver
