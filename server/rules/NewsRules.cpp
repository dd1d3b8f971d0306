/*
 * Keeps two kinds of text: the news items in each player's record and the world chat lines in the
 * shared world. Both are stored by entryFrom with the newest at the end and cut at the front when
 * they exceed their limit; they are read from the end and turned into the client's form by
 * clientItem or, for the ticker, by newestWorldLines. deliver changes a recipient's record without
 * saving it, so the calling rule has to end in a commit. The news routes do so through answerNews,
 * which also marks the listed items as read.
 */
#include "server/rules/NewsRules.h"

#include "server/rules/BossFights.h"
#include "server/rules/RuleContext.h"
#include "server/rules/SocialRules.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"
#include "server/world/PlayerStore.h"
#include "server/world/Utf8Text.h"

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

namespace {

using Allocator = JsonTools::Allocator;

// The news types, as the client numbers them.
constexpr int64_t kMessage = 1;
constexpr int64_t kBroadcast = 4;
// The upper bound of the types that news/main accepts.
constexpr int64_t kLastType = 4;
constexpr const char* kWorldMessages = "world_messages";

constexpr std::array kRules = {
    Rule{"news/main", true, &NewsRules::newsMain},
    Rule{"news/news_send", true, &NewsRules::newsSend},
    Rule{"news/broadcast_message", true, &NewsRules::broadcastMessage},
    Rule{"user/worldmsg", true, &NewsRules::worldMessage},
};

// "2024-03-02 18:40:00", in UTC.
std::string dateTime(int64_t moment) {
    const auto time = static_cast<std::time_t>(moment);
    std::tm parts{};
    // gmtime_r fills the caller's own struct, where gmtime would use a static one shared between
    // threads.
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// A text a player typed, as the rules keep it: printable UTF-8 of 1 to kMaxTextLength
// characters that is not only blanks.
bool acceptableText(std::string_view text) {
    // The trimming serves only this test: the text is stored with the blanks it came with. The
    // length is counted in characters, not bytes.
    return Utf8Text::isPrintable(text) && !Utf8Text::trimmed(text).empty() &&
           Utf8Text::length(text) <= NewsRules::kMaxTextLength;
}

// An array member of an object, made empty when it is missing.
rapidjson::Value& arrayMember(rapidjson::Value& object, std::string_view name,
                              Allocator& allocator) {
    rapidjson::Value* found = JsonTools::member(object, name);
    if (!found || !found->IsArray()) {
        JsonTools::set(object, name, rapidjson::Value(rapidjson::kArrayType), allocator);
        // Looked up again, because adding a member can move the object's members in memory and an
        // earlier pointer would no longer hold.
        found = JsonTools::member(object, name);
    }
    return *found;
}

// The record's news, oldest first.
rapidjson::Value& newsItems(PlayerRecord& record) {
    return arrayMember(record.area("news"), "items", record.allocator());
}

bool isRead(const rapidjson::Value& item) {
    // An item without a boolean read member counts as unread.
    const auto* read = JsonTools::member(item, "read");
    return read && read->IsBool() && read->GetBool();
}

// Counts afresh instead of adding or subtracting, so news_count stays right when old items are cut
// or several are read at once. Three items with one read give 2.
void countUnread(PlayerRecord& record) {
    int64_t unread = 0;
    for (const auto& item : newsItems(record).GetArray()) unread += isRead(item) ? 0 : 1;
    record.setInfo("news_count", unread);
}

// A stored news item or world line from `sender`, as the client will read it, with its moment.
rapidjson::Value entryFrom(const NewsRules::Sender& sender, int64_t type, std::string_view data,
                           int64_t now, Allocator& allocator) {
    rapidjson::Value entry(rapidjson::kObjectType);
    JsonTools::setInteger(entry, "sender_id", sender.userId, allocator);
    JsonTools::setText(entry, "sender_name", sender.name, allocator);
    JsonTools::setInteger(entry, "nation_id", sender.nationId, allocator);
    JsonTools::setInteger(entry, "news_type", type, allocator);
    // For a news item this is JSON written as text, such as {"comment":"hi"}; for a world line it
    // is the plain message.
    JsonTools::setText(entry, "news_data", data, allocator);
    JsonTools::setInteger(entry, "created_at", now, allocator);
    return entry;
}

// A stored item or world line as the client reads it.
rapidjson::Value clientItem(const rapidjson::Value& stored, Allocator& allocator) {
    // Leaves out the read flag and gives the stored moment as a date text in place of created_at.
    rapidjson::Value item(rapidjson::kObjectType);
    for (const char* key : {"sender_id", "nation_id", "news_type"}) {
        JsonTools::setInteger(item, key, JsonTools::integer(stored, key), allocator);
    }
    for (const char* key : {"sender_name", "news_data"}) {
        JsonTools::setText(item, key, JsonTools::text(stored, key), allocator);
    }
    JsonTools::setText(item, "create_datetime", dateTime(JsonTools::integer(stored, "created_at")),
                       allocator);
    return item;
}

// The record's items of a type, from one sender only when `sender` is not 0, newest first;
// they are read from then on.
rapidjson::Value takeNewsList(PlayerRecord& record, int64_t type, int64_t sender,
                              Allocator& allocator) {
    rapidjson::Value list(rapidjson::kArrayType);
    rapidjson::Value& items = newsItems(record);
    // The iterator starts one past the newest item, so it is stepped back before each use; this
    // also ends the loop at once for an empty list.
    for (auto item = items.End(); item != items.Begin();) {
        --item;
        if (JsonTools::integer(*item, "news_type") != type) continue;
        if (sender != 0 && JsonTools::integer(*item, "sender_id") != sender) continue;
        list.PushBack(clientItem(*item, allocator), allocator);
        // The flag belongs to the stored item and takes the record's allocator, while the list is
        // built with the answer's. Items that were filtered out stay unread.
        JsonTools::set(*item, "read", rapidjson::Value(true), record.allocator());
    }
    countUnread(record);
    return list;
}

// The bosses that boss notices name, by boss id in decimal: the summoned and the world bosses
// of the battles' fixture (a world boss pays by rank, not in coin: its reward reads 0).
rapidjson::Value bossData(const Catalogue& catalogue, Allocator& allocator) {
    rapidjson::Value bosses(rapidjson::kObjectType);
    const auto* file = catalogue.fixture("battle", BossFights::kFixture);
    // Without the battles' fixture the answer carries an empty object.
    if (!file) return bosses;
    for (const char* kind : {"summon_bosses", "world_bosses"}) {
        const auto* list = JsonTools::member(*file, kind);
        if (!list || !list->IsArray()) continue;
        for (const auto& boss : list->GetArray()) {
            rapidjson::Value entry(rapidjson::kObjectType);
            JsonTools::setText(entry, "boss_name", JsonTools::text(boss, "boss_name"), allocator);
            for (const char* key : {"level", "grade", "reward"}) {
                JsonTools::setInteger(entry, key, JsonTools::integer(boss, key), allocator);
            }
            // JSON member names are text, so boss 12 is found under "12".
            JsonTools::set(bosses, std::to_string(JsonTools::integer(boss, "boss_id")),
                           std::move(entry), allocator);
        }
    }
    return bosses;
}

// The answer of the news screen: the caller's items of a type (now read), the bosses and the
// caller's figures, saved with every other change the rule made.
ActionAnswer answerNews(RuleContext& context, PlayerRecord& record, int64_t type, int64_t sender) {
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    rapidjson::Value data(rapidjson::kObjectType);
    // Has to come before userInfo below: listing the items lowers news_count, and the answer
    // should show the lowered figure.
    JsonTools::set(data, "news_list", takeNewsList(record, type, sender, allocator), allocator);
    JsonTools::set(answer, "news_data", std::move(data), allocator);
    JsonTools::set(answer, "boss_data", bossData(context.catalogue, allocator), allocator);
    JsonTools::set(answer, "g_user_info", context.userInfo(record, allocator), allocator);
    // Needed even when the caller only looked, since listing the items has marked them as read.
    return context.commit(record, answer);
}

// The details of a message or broadcast, which deliver writes out as the item's news_data.
rapidjson::Value comment(std::string_view text, Allocator& allocator) {
    rapidjson::Value details(rapidjson::kObjectType);
    JsonTools::setText(details, "comment", text, allocator);
    return details;
}

ActionAnswer noSuchPlayer() {
    return ActionAnswer::failure(kResultRefused, "There is no such player");
}

}  // namespace

RuleArea NewsRules::area() {
    return {"news", kRules, nullptr};
}

NewsRules::Sender NewsRules::senderOf(const PlayerRecord& record) {
    return {record.info("user_id"), record.infoText("user_name"), record.info("nation_id")};
}

// Adds an unread item to the recipient's record, drops the oldest ones above kMaxNewsItems and
// updates the unread count. Saving is left to the caller.
void NewsRules::deliver(PlayerRecord& recipient, const Sender& sender, int64_t type,
                        const rapidjson::Value& details, int64_t now) {
    auto& allocator = recipient.allocator();
    // The details are written out as text here, so they may belong to a document that ends before
    // the record does.
    rapidjson::Value item = entryFrom(sender, type, JsonTools::write(details), now, allocator);
    JsonTools::set(item, "read", rapidjson::Value(false), allocator);
    rapidjson::Value& items = newsItems(recipient);
    items.PushBack(std::move(item), allocator);
    while (items.Size() > kMaxNewsItems) items.Erase(items.Begin());
    countUnread(recipient);
}

rapidjson::Value NewsRules::newestWorldLines(const RuleContext& context, size_t count,
                                             Allocator& allocator) {
    rapidjson::Value lines(rapidjson::kArrayType);
    const auto* stored = JsonTools::member(context.readWorld("news"), kWorldMessages);
    if (!stored || !stored->IsArray()) return lines;
    // Walks back from the newest line and stops at count lines or at the oldest, whichever comes
    // first.
    for (auto line = stored->End(); line != stored->Begin() && lines.Size() < count;) {
        --line;
        rapidjson::Value entry(rapidjson::kObjectType);
        JsonTools::setText(entry, "user_name", JsonTools::text(*line, "sender_name"), allocator);
        JsonTools::setText(entry, "contents", JsonTools::text(*line, "news_data"), allocator);
        lines.PushBack(std::move(entry), allocator);
    }
    return lines;
}

ActionAnswer NewsRules::newsMain(RuleContext& context) {
    const auto target = context.integerField("target_id", 0, INT32_MAX);
    if (!target) return RuleContext::invalidParameter("target_id");
    const auto type = context.integerField("type", kMessage, kLastType);
    if (!type) return RuleContext::invalidParameter("type");
    PlayerRecord record(*context.storedPlayer());
    // Target 0 or the caller's own id asks for the items of every sender. Another id narrows the
    // caller's own news to what that player sent; it does not open that player's news.
    const bool own = *target == 0 || *target == record.info("user_id");
    if (!own && !context.store.findByUserId(*target)) return noSuchPlayer();
    return answerNews(context, record, *type, own ? 0 : *target);
}

ActionAnswer NewsRules::newsSend(RuleContext& context) {
    const auto target = context.integerField("target_id", 1, INT32_MAX);
    if (!target) return RuleContext::invalidParameter("target_id");
    const auto message = context.textField("msg");
    if (!message || !acceptableText(*message)) return RuleContext::invalidParameter("msg");
    // Only type 1 can be sent this way; broadcasts have their own route.
    if (!context.integerField("msg_type", kMessage, kMessage)) {
        return RuleContext::invalidParameter("msg_type");
    }
    PlayerRecord record(*context.storedPlayer());
    // A message to oneself goes into the caller's own record, the one that answerNews lists from
    // and commits.
    PlayerRecord* recipient =
        *target == record.info("user_id") ? &record : context.otherPlayer(*target);
    if (!recipient) return noSuchPlayer();
    // Lends its allocator to the details, which are needed only until deliver has written them
    // out.
    rapidjson::Document scratch;
    deliver(*recipient, senderOf(record), kMessage, comment(*message, scratch.GetAllocator()),
            context.now);
    // Shows the sender's own received messages, not those of the recipient, and marks them as
    // read.
    return answerNews(context, record, kMessage, 0);
}

ActionAnswer NewsRules::broadcastMessage(RuleContext& context) {
    const auto text = context.textField("comment");
    if (!text || !acceptableText(*text)) return RuleContext::invalidParameter("comment");
    PlayerRecord record(*context.storedPlayer());
    rapidjson::Document scratch;
    const auto details = comment(*text, scratch.GetAllocator());
    for (const int64_t ally : SocialRules::allies(record)) {
        // An ally whose record cannot be had is passed over, and the others still get the message.
        if (PlayerRecord* other = context.otherPlayer(ally)) {
            deliver(*other, senderOf(record), kBroadcast, details, context.now);
        }
    }
    // The sender gets a copy as well, so the broadcast appears in the list answered below.
    deliver(record, senderOf(record), kBroadcast, details, context.now);
    return answerNews(context, record, kBroadcast, 0);
}

// Posts a line when msg has text, and in either case answers one page of the chat, newest first.
// An empty msg is a plain request to read, so it skips the text check that a post must pass.
ActionAnswer NewsRules::worldMessage(RuleContext& context) {
    const auto page = context.integerField("page", 1, 1000);
    if (!page) return RuleContext::invalidParameter("page");
    const auto message = context.textField("msg");
    if (!message || (!message->empty() && !acceptableText(*message))) {
        return RuleContext::invalidParameter("msg");
    }
    PlayerRecord record(*context.storedPlayer());
    rapidjson::Document& world = context.world("news");
    rapidjson::Value& lines = arrayMember(world, kWorldMessages, world.GetAllocator());
    if (!message->empty()) {
        // The new line becomes part of the shared world and needs its allocator; the answer
        // further down has one of its own.
        auto& allocator = world.GetAllocator();
        lines.PushBack(entryFrom(senderOf(record), kMessage, *message, context.now, allocator),
                       allocator);
        while (lines.Size() > kMaxWorldMessages) lines.Erase(lines.Begin());
    }

    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    rapidjson::Value list(rapidjson::kArrayType);
    // If a page held 20 lines, page 2 of 45 would skip the 20 newest and show the 25th down to the
    // 6th, counted from the oldest. A page beyond the last line comes out empty.
    const size_t skip = static_cast<size_t>(*page - 1) * kWorldPageSize;
    // The index runs one above the line it stands for, so the unsigned counter can stop at 0
    // without wrapping round.
    for (size_t shown = 0, index = lines.Size(); index > 0 && shown < skip + kWorldPageSize;
         --index, ++shown) {
        if (shown >= skip)
            list.PushBack(clientItem(lines[static_cast<rapidjson::SizeType>(index - 1)], allocator),
                          allocator);
    }
    rapidjson::Value data(rapidjson::kObjectType);
    JsonTools::set(data, "news_list", std::move(list), allocator);
    JsonTools::set(answer, "news_data", std::move(data), allocator);
    // Reading alone ends here without a commit; only a posted line goes on to be saved.
    if (message->empty()) return ActionAnswer::json(answer);
    return context.commit(record, answer);
}

}  // namespace gameserver
