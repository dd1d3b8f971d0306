/*
 * Holds the constant table of each event kind and the access to event records in the shared JSON
 * document. Screens written once for several events take their keys, pages and view request from
 * an EventKind. Reads go through detail, number and list, which spare callers the type checks;
 * changes go through mutableDetail or ownRecord and then writeNumber, which alter the stored
 * record itself. The pointers and references handed out lead into that document, so they hold only
 * until its members change.
 */
#include "events/EventRecords.h"

#include "core/GameData.h"
#include "events/EventClock.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"

// The entry screens keep a reference to their kind, so these tables are static objects that
// outlive every screen. The keys are looked up by exact spelling. topPicture is a pattern whose
// %02d takes a picture number.
const EventKind EventRecords::kTeamBattle = {
    .module = "teambattle",
    .idParameter = "tb_id",
    .idKey = "team_battle_id",
    .groupKey = "team",
    .detailKey = "team_battle_detail",
    .ownRecordKey = "user_team_battle_info",
    .rewardDataKey = "team_battle_reward_data",
    .resultKey = "team_battle_result",
    .entryPage = kPageIndexTeamBattle,
    .viewPage = kPageIndexTeamBattleView,
    .resultPage = kPageIndexTeamBattleResult,
    .titleKey = "TeamBattle",
    .topPicture = "image/top/top_teambattle%02d.jpg",
    .entryDescKey = "team_battle_desc",
    .runningKey = "team_battle_ing_desc",
    .waitingKey = "team_battle_wait_desc",
    .endedKey = "team_battle_end_desc",
    .notJoinedKey = "team_battle_not_join",
    .noRecordKey = "no_team_desc",
    .joinRankKey = "team_battle_join_rank",
    .rewardTitleKey = "team_battle_reward_sub_title",
    .resultDetailKey = "team_battle_result_detail",
    .unitKey = "teambattle_unit",
    .attackKey = "teambattle_attack",
    .defenseKey = "teambattle_defense",
    .statusNames = {"kTBStatusWait", "kTBStatusBattle", "kTBStatusEnd"},
    .waitDisplay = EventClock::kLongWaitDisplay,
    .shortageCode = 9006,
    .refillItem = 21,
    .requestView = &MainView::requestTeamBattleView,
};

// The record keys say clan_war while the text keys say guild_war, so neither spelling can be
// derived from the other. noRecordKey and resultDetailKey are the same as the team battle's:
// changing either text changes it for both events.
const EventKind EventRecords::kGuildWar = {
    .module = "clanwar",
    .idParameter = "cw_id",
    .idKey = "clan_war_id",
    .groupKey = "clan_id",
    .detailKey = "clan_war_detail",
    .ownRecordKey = "user_clan_war_info",
    .rewardDataKey = "clan_war_reward_data",
    .resultKey = "clan_war_result",
    .entryPage = kPageIndexGuildWar,
    .viewPage = kPageIndexGuildWarView,
    .resultPage = kPageIndexGuildWarResult,
    .titleKey = "GuildWar",
    .topPicture = "image/top/top_guildwar%02d.jpg",
    .entryDescKey = "guild_war_desc",
    .runningKey = "guild_war_ing_desc",
    .waitingKey = "guild_war_wait_desc",
    .endedKey = "guild_war_end_desc",
    .notJoinedKey = "guild_war_not_join",
    .noRecordKey = "no_team_desc",
    .joinRankKey = "guild_war_join_rank",
    .rewardTitleKey = "guild_war_reward_sub_title",
    .resultDetailKey = "team_battle_result_detail",
    .unitKey = "guildwar_unit",
    .attackKey = "guildwar_attack",
    .defenseKey = "guildwar_defense",
    .statusNames = {"kGWStatusWait", "kGWStatusBattle", "kGWStatusEnd"},
    .waitDisplay = EventClock::kLongWaitDisplay,
    .shortageCode = 9008,
    .refillItem = 30,
    .requestView = &MainView::requestGuildWarView,
};

// Differs from the other two kinds in its wait display too: kArenaWaitDisplay is 10800 seconds,
// three hours, where they use a full day.
const EventKind EventRecords::kTarvok = {
    .module = "tarvok",
    .idParameter = "tk_id",
    .idKey = "tarvok_id",
    .groupKey = "team",
    .detailKey = "tarvok_detail",
    .ownRecordKey = "user_tarvok_info",
    .rewardDataKey = "tarvok_reward_data",
    .resultKey = "tarvok_result",
    .entryPage = kPageIndexTarvok,
    .viewPage = kPageIndexTarvokView,
    .resultPage = kPageIndexTarvokResult,
    .titleKey = "Tarvok Arena",
    .topPicture = "image/top/top_tarvokarena%02d.jpg",
    .entryDescKey = "tarvok_arena_desc",
    .runningKey = "tarvok_arena_ing_desc",
    .waitingKey = "tarvok_arena_wait_desc",
    .endedKey = "tarvok_arena_end_desc",
    .notJoinedKey = "tarvok_arena_not_join",
    .noRecordKey = "no_tarvok_desc",
    .joinRankKey = "tarvok_arena_join_rank",
    .rewardTitleKey = "tarvok_arena_reward_sub_title",
    .resultDetailKey = "tarvok_arena_result_detail",
    .unitKey = "tarvokarena_unit",
    .attackKey = "tarvokarena_attack",
    .defenseKey = "tarvokarena_defense",
    .statusNames = {"kTKStatusWait", "kTKStatusBattle", "kTKStatusEnd"},
    .waitDisplay = EventClock::kArenaWaitDisplay,
    .shortageCode = 0,
    .refillItem = 32,
    .requestView = &MainView::requestTarvokView,
};

// Lists the detail, own record and reward data keys of all three kinds, together with the members
// that are not tied to one kind's table. A new kind needs its three keys added here, or its old
// records would stay in the document when the next view opens. The resultKey members are not in
// the list, so a stored result outlasts the removal. The array is static, so the returned span
// stays valid.
std::span<const char* const> EventRecords::viewAnswerMembers() {
    static constexpr const char* kMembers[] = {
        "team_battle_detail",   "clan_war_detail",
        "tarvok_detail",        "user_team_battle_info",
        "user_clan_war_info",   "user_tarvok_info",
        "clan_war_ranking",     "battle_join_users_count",
        "battle_join_users",    "team_battle_reward_data",
        "clan_war_reward_data", "tarvok_reward_data",
        "g_user_info",
    };
    return kMembers;
}

// Has to run before a new view answer is merged in, or it would remove that answer's own members.
// Names the document lacks are passed over. RemoveMember may move another member into the freed
// place, so pointers from mutableDetail or ownRecord must be fetched again afterwards.
void EventRecords::removeViewAnswerMembers(rapidjson::Document& document) {
    // RapidJSON allows member calls on objects only, and a document that has not been filled yet
    // is null.
    if (!document.IsObject()) return;
    for (const char* name : viewAnswerMembers()) document.RemoveMember(name);
}

rapidjson::Document& EventRecords::commonDocument() {
    return GameData::getInstance()->m_commonDoc;
}

const rapidjson::Value& EventRecords::detail(const EventKind& kind) {
    return jsonMember(commonDocument(), kind.detailKey);
}

// Gives null when the document is no object, or when the detail is absent or not an object;
// EventClock::tickDetail accepts that null. Otherwise the pointer leads to the stored detail, so a
// tick's writes are there for the next tick to read.
rapidjson::Value* EventRecords::mutableDetail(const EventKind& kind) {
    rapidjson::Document& document = commonDocument();
    if (!document.IsObject()) return nullptr;
    auto found = document.FindMember(kind.detailKey);
    if (found == document.MemberEnd() || !found->value.IsObject()) return nullptr;
    return &found->value;
}

// Same rules as mutableDetail, for the player's own record. The result can be null, while
// EventClock::regenerate takes a reference, so check it before passing it on.
rapidjson::Value* EventRecords::ownRecord(const EventKind& kind) {
    rapidjson::Document& document = commonDocument();
    if (!document.IsObject()) return nullptr;
    auto found = document.FindMember(kind.ownRecordKey);
    if (found == document.MemberEnd() || !found->value.IsObject()) return nullptr;
    return &found->value;
}

int EventRecords::eventId(const EventKind& kind) {
    return number(detail(kind), kind.idKey);
}

// An absent member reads -1, which as an offset means a moment still to come: a detail without
// start_time is treated as waiting.
int EventRecords::number(const rapidjson::Value& record, const char* key) {
    return getInt(jsonMember(record, key));
}

const rapidjson::Value& EventRecords::list(const rapidjson::Value& record, const char* key) {
    // One shared empty array stands in for a missing or mistyped member, so callers can use
    // Empty() and Size() straight away. They still have to check the size before indexing.
    static const rapidjson::Value kEmpty(rapidjson::kArrayType);
    const rapidjson::Value& value = jsonMember(record, key);
    return value.IsArray() ? value : kEmpty;
}

// Changes a member only if it is already there and adds none, so a record keeps the set of members
// the server sent. The result tells the caller whether the value was stored, as in endTimeWritten
// of a tick.
bool EventRecords::writeNumber(rapidjson::Value& record, const char* key, int value) {
    if (!record.IsObject()) return false;
    auto found = record.FindMember(key);
    if (found == record.MemberEnd()) return false;
    // SetInt replaces the old value whatever its type was, so the member is an int from here on.
    found->value.SetInt(value);
    return true;
}
