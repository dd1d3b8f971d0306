// The store's request operations: the table of every game-server action and the operations made
// from it.

#include "core/GameData.h"
#include "core/RequestBody.h"
#include "core/RequestTable.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

namespace {

// The kind decides which store call `send` makes. A row marked Y goes out through
// `sendResultRequest`, which is also given the row's own request type, so that type must be chosen
// per row.
constexpr AnswerKind Y = AnswerKind::kYesNo;
// A row marked T goes out through `sendDataRequest`, which is not given the row's type. That is
// why `rowIsSound` ties T to kRequestTypeData: another type written there would have no effect on
// the request.
constexpr AnswerKind T = AnswerKind::kText;

// clang-format off
constexpr RequestRow kRequestRows[] = {
    // Start and player.
    {"getJoinInfo", "home/login", Y, kRequestTypeCommon, "device=%s"},
    {"getUserInfo", "user/main", Y, kRequestTypeUser, "device=%s"},
    {"setUserSettingInfo", "user/setting", Y, kRequestTypeUser, "device=%s&type=%d&value=%d"},
    {"updateUserName", "user/setUserName", T, kRequestTypeData, "device=%s&%s"},
    {"setTutorialEnd", "user/tutorial", T, kRequestTypeData, "device=%s"},
    {"getWorldMsg", "user/worldmsg", Y, kRequestTypeNews, "device=%s&page=%d&msg=%s"},
    {"getTargetBattleInfo", "user/scout", Y, kRequestTypeCommon, "device=%s&target_id=%d&type=%s"},
    {"getUserRanking", "user/ranking", Y, kRequestTypeCommon, "device=%s"},
    {"getUserRankingReward", "user/ranking_reward", Y, kRequestTypeCommon, "device=%s"},
    {"getProfile", "user/profile", Y, kRequestTypeProfile, "device=%s&target_user_id=%d"},
    {"getHospitalCure", "user/hospital", Y, kRequestTypeUser, "device=%s&cure_type=%d"},
    {"getBankDo", "user/bank", Y, kRequestTypeUser, "device=%s&coin=%lld"},
    {"getOfficeSkillPointAdd", "user/update_skill_point", Y, kRequestTypeUser,
     "device=%s&count=%d&add_attack=%d&add_defense=%d&add_energy=%d&add_health=%d&add_stamina=%d"},
    // News.
    {"getNewsInfo", "news/main", Y, kRequestTypeNews, "device=%s&target_id=%d&type=%d"},
    {"getNewsSend", "news/news_send", Y, kRequestTypeNews, "device=%s&target_id=%d&msg=%s&msg_type=%d"},
    // Item shop.
    {"getShopInfo", "shop/main", Y, kRequestTypeShop, "device=%s"},
    {"getDoBuyItemProcInfo", "shop/buy_item", Y, kRequestTypeShopBuy, "device=%s&item_id=%d%s"},
    {"getDoUseItemProcInfo", "shop/use_item", Y, kRequestTypeCommon, "device=%s&item_id=%d"},
    // Army and missions.
    {"getMissionInfo", "mission/main", Y, kRequestTypeMission, "device=%s"},
    {"getDoMissionProcInfo", "mission/mission_do_proc", Y, kRequestTypeCommon, "device=%s&mission_id=%d"},
    {"getLootUnitProc", "mission/loot_unit_proc", T, kRequestTypeData, "device=%s&mission_id=%d&type=%d"},
    {"getDragonInfo", "unit/main", Y, kRequestTypeUnit, "device=%s"},
    {"getUnitBuyInfo", "unit/buy_sell_proc", T, kRequestTypeData, "device=%s&action=%s"},
    {"requestCombine", "unit/combine", Y, kRequestTypeCommon, "device=%s&action=%s"},
    {"requestCombineRestore", "unit/restore", Y, kRequestTypeCommon, "device=%s"},
    // Economy.
    {"getBuildingInfo", "building/main", Y, kRequestTypeBuilding, "device=%s"},
    {"getBuildingBuyInfo", "building/buy_sell_proc", T, kRequestTypeData, "device=%s&action=%s"},
    {"getWonderInfo", "wonder/main", Y, kRequestTypeWonder, "device=%s"},
    {"getWonderBuyInfo", "wonder/buy_sell_proc", T, kRequestTypeData, "device=%s&action=%s"},
    // Player battles.
    {"getBattleStartInfo", "battle/battle_proc", Y, kRequestTypeBattleProc, "device=%s&%s"},
    {"getBattleListInfo", "battle/battle_list", Y, kRequestTypeBattleList, "device=%s"},
    {"getBattleWantedListInfo", "battle/wanted_list", Y, kRequestTypeWantedList, "device=%s"},
    {"getBattleAllianceWantedListInfo", "battle/alliance_wanted_list", Y, kRequestTypeWantedList, "device=%s"},
    {"getBattleWantedCount", "battle/wanted_list_count", T, kRequestTypeData, "device=%s"},
    {"getBattleWantedIns", "battle/placing_reward", T, kRequestTypeData, "device=%s&tid=%d&r=%d"},
    {"getBattleAllianceRevengeIns", "battle/alliance_revenge_ins", T, kRequestTypeData, "device=%s&tid=%d"},
    // Bosses.
    {"getBossSummonList", "battle/boss_summon_list", Y, kRequestTypeCommon, "device=%s"},
    {"getBossWorldList", "battle/boss_world_list", Y, kRequestTypeCommon, "device=%s&level=%d"},
    {"getBossSummonAllows", "battle/boss_summon_allows", Y, kRequestTypeCommon, "device=%s"},
    {"getBossSummon", "battle/boss_summon", Y, kRequestTypeCommon, "device=%s&bid=%d"},
    {"getBossJoin", "battle/boss_join", Y, kRequestTypeBossJoin, "device=%s&battle_id=%d"},
    {"getBossAttack", "battle/boss_attack", T, kRequestTypeData, "device=%s&battle_id=%d&at=%d&ap=%d"},
    {"getBossDelete", "battle/boss_delete", T, kRequestTypeData, "device=%s&battle_id=%d"},
    {"getBattleChat", "battle/boss_chat", T, kRequestTypeData, "device=%s&battle_id=%d&msg=%s"},
    {"getBattleJoinUsers", "battle/boss_join_users", T, kRequestTypeData, "device=%s&battle_id=%d&page=%d&type=%d"},
    // Team battle, clan war and arena.
    {"getTeamBattleMain", "teambattle/main", Y, kRequestTypeCommon, "device=%s"},
    {"getTeamBattleView", "teambattle/view", T, kRequestTypeData, "device=%s&tb_id=%d"},
    {"getTeamBattleJoinUsers", "teambattle/join_users", T, kRequestTypeData, "device=%s&tb_id=%d&team=%d&page=%d"},
    {"getTeamBattleChat", "teambattle/chat", T, kRequestTypeData, "device=%s&tb_id=%d&team=%d&msg=%s"},
    {"getTeamBattleProc", "teambattle/battle_proc", T, kRequestTypeData, "device=%s&tb_id=%d"},
    {"getGuildWarMain", "clanwar/main", Y, kRequestTypeCommon, "device=%s"},
    {"getGuildWarView", "clanwar/view", T, kRequestTypeData, "device=%s&cw_id=%d"},
    {"getGuildWarJoinUsers", "clanwar/join_users", T, kRequestTypeData, "device=%s&cw_id=%d&clan_id=%d&page=%d"},
    {"getGuildWarChat", "clanwar/chat", T, kRequestTypeData, "device=%s&cw_id=%d&clan_id=%d&msg=%s"},
    {"getGuildWarProc", "clanwar/battle_proc", T, kRequestTypeData, "device=%s&cw_id=%d"},
    {"getTarvokMain", "tarvok/main", Y, kRequestTypeCommon, "device=%s"},
    {"getTarvokView", "tarvok/view", T, kRequestTypeData, "device=%s&tk_id=%d"},
    {"getTarvokJoinUsers", "tarvok/join_users", T, kRequestTypeData, "device=%s&tk_id=%d"},
    {"getTarvokChat", "tarvok/chat", T, kRequestTypeData, "device=%s&tk_id=%d&msg=%s"},
    {"getTarvokProc", "tarvok/battle_proc", T, kRequestTypeData, "device=%s&tk_id=%d&enemy_id=%d"},
    // Alliances and the broadcast.
    {"getAllianceInfo", "alliance/main", Y, kRequestTypeAlliance, "device=%s"},
    {"getAllianceInvite", "alliance/invite_friend", T, kRequestTypeData, "device=%s&insert_code=%s"},
    {"getAllianceAcceptInfo", "alliance/accept_alliance", T, kRequestTypeData, "device=%s&accept_id=%s"},
    {"getAllianceAllAcceptInfo", "alliance/accept_all_alliance", T, kRequestTypeData, "device=%s"},
    {"getAllianceRemoveInfo", "alliance/remove_alliance", T, kRequestTypeData, "device=%s&remove_id=%s"},
    {"getAllianceBroadcast", "news/broadcast_message", Y, kRequestTypeNews, "device=%s&comment=%s"},
    // Player profile.
    {"getOfficeHelloMsgSet", "office/office_update_hello_msg", Y, kRequestTypeCommon, "device=%s&hello_msg=%s"},
    // Clan.
    {"getGuildInfo", "clan/main", Y, kRequestTypeClan, "device=%s"},
    {"getGuildChat", "clan/chat", Y, kRequestTypeClan, "device=%s"},
    {"getGuildManage", "clan/manage", Y, kRequestTypeClan, "device=%s"},
    {"addGuildChat", "clan/chat_send", Y, kRequestTypeClan, "device=%s&msg=%s&msg_type=%d"},
    {"getTargetGuildInfo", "clan/info", T, kRequestTypeData, "device=%s&cid=%d"},
    {"requestJoin", "clan/join", T, kRequestTypeData, "device=%s&cid=%d&msg=%s"},
    {"requestJoinCancel", "clan/joincancel", T, kRequestTypeData, "device=%s&cid=%d"},
    {"createGuild", "clan/create", Y, kRequestTypeClan, "device=%s&gn=%s"},
    {"searchGuild", "clan/search", Y, kRequestTypeCommon, "device=%s&key=%s"},
    {"getRecommandGuild", "clan/recommand", Y, kRequestTypeCommon, "device=%s"},
    {"getGuildRanking", "clan/ranking", Y, kRequestTypeCommon, "device=%s"},
    {"getGuildRankingReward", "clan/ranking_reward", Y, kRequestTypeCommon, "device=%s"},
    {"requestJoinApprove", "clan/approve", Y, kRequestTypeCommon, "device=%s&tid=%d&type=%d"},
    {"requestChangeGrade", "clan/changegrade", Y, kRequestTypeCommon, "device=%s&tid=%d&type=%d"},
    {"requestMandate", "clan/mandate", Y, kRequestTypeClan, "device=%s&tid=%d"},
    {"requestExpel", "clan/expel", Y, kRequestTypeClan, "device=%s&tid=%d"},
    {"requestSecession", "clan/secession", Y, kRequestTypeCommon, "device=%s"},
    {"requestDisband", "clan/disband", Y, kRequestTypeCommon, "device=%s"},
    {"requestGuildMsg", "clan/msg", T, kRequestTypeData, "device=%s&msg=%s&clan_logo=%i"},
    {"requestGuildDonation", "clan/donation", T, kRequestTypeData, "device=%s&action=%s"},
    {"getGuildWonder", "clanwonder/main", Y, kRequestTypeClan, "device=%s"},
    {"getGuildWonderBuyInfo", "clanwonder/buy_sell_proc", T, kRequestTypeData, "device=%s&action=%s"},
};
// clang-format on

// The ready-made parameter texts that a body carries in one "%s", built from their values.
constexpr std::string_view kUserNameText = "username=%s&chr_type=%d";
// The leading "&" belongs to the text, because the buy row's format ends in "item_id=%d%s" with
// nothing between the two slots. Without it the name parameter would run into the item number.
constexpr std::string_view kNewNicknameSuffix = "&un=%s";
// Same rule as the nickname suffix: with item 7 and character 2 the body ends in
// "item_id=7&chr=2".
constexpr std::string_view kNewCharacterSuffix = "&chr=%d";
// No leading "&" here, since the battle row's format "device=%s&%s" already supplies it; adding
// one would double it.
constexpr std::string_view kAttackText = "enemy_id=%s";
// Two parameters travel in the one text slot of the battle row: enemy "15" with stamina 20 becomes
// "enemy_id=15&stamina=20".
constexpr std::string_view kRaidText = "enemy_id=%s&stamina=%d";
// Both ids are text slots here, while the stamina of the raid text is a number, so the value types
// tell the two texts apart.
constexpr std::string_view kHitText = "enemy_id=%s&hit_id=%s";

// Shared by the three `getBattleStartInfo` overloads, so the sound stays the same whichever body
// they send.
constexpr const char* kBattleStartEffect = "sound/effect/battle_industrial.mp3";

// A row is sound when its kind and type agree and its body begins with the device.
constexpr bool rowIsSound(const RequestRow& row) {
    // Comparing the two tests for equality demands that both hold or neither does. A Y row with
    // kRequestTypeData gives false == true and is rejected, and so is a T row with any other type.
    // The device prefix is required because `send` passes the device parameter as the first value
    // for every row.
    return (row.answer == T) == (row.type == kRequestTypeData) &&
           row.bodyFormat.starts_with("device=%s") && !row.operation.empty() &&
           row.action.find('/') != std::string_view::npos;
}

// Runs at build time through the static_assert below, so a bad row stops the build and costs
// nothing at run time.
constexpr bool rowsAreSound() {
    // Each row is checked alone first, then against the rows after it.
    for (std::size_t i = 0; i < std::size(kRequestRows); ++i) {
        if (!rowIsSound(kRequestRows[i])) return false;
        // Starting at i + 1 compares each pair once and never a row with itself. With three rows
        // the pairs are (0,1), (0,2) and (1,2).
        for (std::size_t j = i + 1; j < std::size(kRequestRows); ++j) {
            // Either match is enough to fail. Two rows with one operation name would leave the
            // second out of reach, since both `rowOf` and `RequestTable::find` stop at the first
            // match. The action path must be unique too, so two operations cannot share one path.
            if (kRequestRows[i].operation == kRequestRows[j].operation ||
                kRequestRows[i].action == kRequestRows[j].action) {
                // The result is a plain false, so the build message does not say which rows clash;
                // look for the row added last.
                return false;
            }
        }
    }
    return true;
}
// This has to stand after the table and both checks, as it evaluates them on the spot.
static_assert(rowsAreSound(), "every row names its own operation and action, once");

// Deliberately not constexpr. Calling it while a constant is being computed is not allowed, so
// reaching the call in `rowOf` turns into a compile error. If it were constexpr, an unknown name
// would quietly yield row 0.
void noSuchOperation() {}

// Index of an operation's row; a name not in the table does not compile.
consteval std::size_t rowOf(std::string_view operation) {
    // A linear search is fine here because it runs in the compiler, not in the game.
    for (std::size_t i = 0; i < std::size(kRequestRows); ++i) {
        // The index, not the row, is returned, since a std::size_t can serve directly as the
        // template argument of `send`.
        if (kRequestRows[i].operation == operation) return i;
    }
    // Reached only when no row carries the name; the call is what makes the build fail.
    noSuchOperation();
    // Only completes the function for the compiler. No caller receives this 0, which would
    // otherwise mean the getJoinInfo row.
    return 0;
}

// Sends the request of a row: the body from the row's format, the device parameter first and
// then the values in the body's order; the callback's kind must be the row's.
template <std::size_t Row, typename Callback, typename... Values>
void send(Callback callback, const Values&... values) {
    // Because Row is a template argument, the row's format, kind and type are constants here. The
    // static_asserts and the `if constexpr` below depend on that.
    constexpr const RequestRow& row = kRequestRows[Row];
    // Compares the slots of the format with the value types at build time, the device string
    // counted first. For "device=%s&battle_id=%d" the list is std::string, then int32_t. Only
    // types are compared, so two int32_t values passed in the wrong order still compile; callers
    // must follow the order of the row's body.
    static_assert(RequestBody::matches(row.bodyFormat, {RequestBody::slotOf<std::string>(),
                                                        RequestBody::slotOf<Values>()...}),
                  "the values fit the row's body format");
    // The value types are spelled out so that `fill` works with the same list that was checked
    // above. The device parameter is fetched anew for each request, so operations never pass it
    // themselves.
    std::string body = RequestBody::fill<std::string, Values...>(
        row.bodyFormat, GameData::getParamDevice(), values...);
    // This is a free function, so it reaches the store through `getInstance` and not through the
    // object the operation was called on.
    GameData* store = GameData::getInstance();
    // The branch not taken is discarded for this row, so a callback of one kind never has to
    // compile against the store call of the other.
    if constexpr (row.answer == T) {
        // The type must be exactly DataCallback; a lambda handed straight to `send` would be
        // refused. Operations therefore take the callback as a named parameter type, where the
        // conversion happens.
        static_assert(std::is_same_v<Callback, GameData::DataCallback>, "a text row");
        // The action is held as a string_view, which does not turn into a std::string by itself,
        // hence the explicit copy.
        store->sendDataRequest(std::string(row.action), body, std::move(callback));
    } else {
        // Changing a row from T to Y, or back, also means changing the callback type in the
        // operation's signature; this check stops the build until both agree.
        static_assert(std::is_same_v<Callback, GameData::ResultCallback>, "a yes/no row");
        // The row's type goes along here, unlike in the text branch.
        store->sendResultRequest(row.type, std::string(row.action), body, std::move(callback));
    }
}

}  // namespace

// A view of the static table, not a copy, so it stays valid for the whole run of the program and
// the rows cannot be changed through it.
std::span<const RequestRow> RequestTable::rows() {
    return kRequestRows;
}

// The run-time counterpart of `rowOf`: an unknown name is an ordinary result here and gives
// nullptr, so callers must test the pointer before using it.
const RequestRow* RequestTable::find(std::string_view operation) {
    // The match is on the whole name and is case-sensitive.
    const auto found =
        std::find_if(std::begin(kRequestRows), std::end(kRequestRows),
                     [&](const RequestRow& row) { return row.operation == operation; });
    // The iterator is dereferenced only after the end test. The pointer refers into the static
    // table, so it never dangles and must not be freed.
    return found == std::end(kRequestRows) ? nullptr : &*found;
}

// --- Start and player ----------------------------------------------------------------------

void GameData::getJoinInfo(ResultCallback callback) {
    // The pattern of the operations below: the name is resolved to a row while compiling, the
    // callback is moved on, and any values follow in the order of the row's body. Here the body is
    // the device parameter alone.
    send<rowOf("getJoinInfo")>(std::move(callback));
}

void GameData::getUserInfo(ResultCallback callback) {
    send<rowOf("getUserInfo")>(std::move(callback));
}

void GameData::setUserSettingInfo(ResultCallback callback, int32_t type, int32_t value) {
    // Both values are int32_t, so their order is up to this line: type 3 with value 1 gives
    // "type=3&value=1".
    send<rowOf("setUserSettingInfo")>(std::move(callback), type, value);
}

void GameData::updateUserName(DataCallback callback, const std::string& nickname, int32_t chrType) {
    // The row has one text slot after the device, so name and character type are first joined into
    // a single fragment.
    send<rowOf("updateUserName")>(std::move(callback),
                                  RequestBody::fragment(kUserNameText, nickname, chrType));
}

void GameData::setTutorialEnd(DataCallback callback) {
    send<rowOf("setTutorialEnd")>(std::move(callback));
}

void GameData::getWorldMsg(ResultCallback callback, int32_t page, const std::string& msg) {
    // The body names the page before the message, the same order as the parameters.
    send<rowOf("getWorldMsg")>(std::move(callback), page, msg);
}

void GameData::getTargetBattleInfo(int32_t targetId, const std::string& type,
                                   ResultCallback callback) {
    // The callback comes last in this signature, unlike in the other operations here, yet `send`
    // still takes it first. The type is text here, not a number as in `setUserSettingInfo`.
    send<rowOf("getTargetBattleInfo")>(std::move(callback), targetId, type);
}

void GameData::getUserRanking(ResultCallback callback) {
    send<rowOf("getUserRanking")>(std::move(callback));
}

void GameData::getUserRankingReward(ResultCallback callback) {
    send<rowOf("getUserRankingReward")>(std::move(callback));
}

void GameData::getProfile(ResultCallback callback, int32_t targetUserId) {
    send<rowOf("getProfile")>(std::move(callback), targetUserId);
}

void GameData::getHospitalCure(ResultCallback callback, MoneyType cureType) {
    // The body has a number slot, so the enum is sent as its numeric value. Renumbering MoneyType
    // would change what the server receives.
    send<rowOf("getHospitalCure")>(std::move(callback), static_cast<int32_t>(cureType));
}

void GameData::getBankDo(ResultCallback callback, int64_t coin) {
    // The amount is 64-bit and its slot is %lld, so 3000000000 fits although an int32_t ends at
    // 2147483647. The sign and size are passed on unchecked.
    send<rowOf("getBankDo")>(std::move(callback), coin);
}

void GameData::getOfficeSkillPointAdd(ResultCallback callback, int32_t count, int32_t addAttack,
                                      int32_t addDefense, int32_t addEnergy, int32_t addHealth,
                                      int32_t addStamina) {
    // Six numbers of one type, so only their order ties them to their names. The count is sent as
    // given and is not compared with the sum of the five additions.
    send<rowOf("getOfficeSkillPointAdd")>(std::move(callback), count, addAttack, addDefense,
                                          addEnergy, addHealth, addStamina);
}

// --- News ----------------------------------------------------------------------------------

void GameData::getNewsInfo(ResultCallback callback, int32_t targetId, int32_t type) {
    send<rowOf("getNewsInfo")>(std::move(callback), targetId, type);
}

void GameData::getNewsSend(ResultCallback callback, int32_t targetId, int32_t msgType,
                           const std::string& msg) {
    // The parameters arrive as type, then message, but the body has msg before msg_type, so they
    // change places here.
    send<rowOf("getNewsSend")>(std::move(callback), targetId, msg, msgType);
}

// --- Item shop -----------------------------------------------------------------------------

void GameData::getShopInfo(ResultCallback callback) {
    send<rowOf("getShopInfo")>(std::move(callback));
}

void GameData::getDoBuyItemProcInfo(ResultCallback callback, int32_t itemId) {
    // The row's format has a third slot after the item number, so this overload must pass a
    // fragment as well; with the item alone the values would not fit the format.
    send<rowOf("getDoBuyItemProcInfo")>(std::move(callback), itemId, RequestBody::fragment(""));
}

void GameData::getDoBuyItemProcInfo(ResultCallback callback, int32_t itemId,
                                    const std::string& newName) {
    // Picked when the third argument is text; it fills the tail slot with the "&un=" parameter.
    send<rowOf("getDoBuyItemProcInfo")>(std::move(callback), itemId,
                                        RequestBody::fragment(kNewNicknameSuffix, newName));
}

void GameData::getDoBuyItemProcInfo(ResultCallback callback, int32_t itemId, int32_t chrType) {
    // Picked when the third argument is a number, which goes out as "&chr=" and not as a name.
    send<rowOf("getDoBuyItemProcInfo")>(std::move(callback), itemId,
                                        RequestBody::fragment(kNewCharacterSuffix, chrType));
}

void GameData::getDoUseItemProcInfo(ResultCallback callback, int32_t itemId) {
    // Unlike a purchase, which has its own type kRequestTypeShopBuy, using an item goes out as
    // kRequestTypeCommon.
    send<rowOf("getDoUseItemProcInfo")>(std::move(callback), itemId);
}

// --- Army and missions ---------------------------------------------------------------------

void GameData::getMissionInfo(ResultCallback callback) {
    send<rowOf("getMissionInfo")>(std::move(callback));
}

void GameData::getDoMissionProcInfo(ResultCallback callback, int32_t missionId) {
    send<rowOf("getDoMissionProcInfo")>(std::move(callback), missionId);
}

void GameData::getLootUnitProc(DataCallback callback, int32_t type, int32_t missionId) {
    // The signature has the type first, the body the mission first. Both are int32_t, so the
    // compiler would not notice a swap: type 2 with mission 40 must give "mission_id=40&type=2".
    send<rowOf("getLootUnitProc")>(std::move(callback), missionId, type);
}

void GameData::getDragonInfo(ResultCallback callback) {
    // Despite the operation's name, the row asks for "unit/main" with kRequestTypeUnit.
    send<rowOf("getDragonInfo")>(std::move(callback));
}

void GameData::getUnitBuyInfo(DataCallback callback, const std::string& action) {
    // This action is a value inside the body and is unrelated to the row's own action, which is
    // the request path.
    send<rowOf("getUnitBuyInfo")>(std::move(callback), action);
}

void GameData::requestCombine(ResultCallback callback, const std::string& action) {
    // The body has the same shape as that of `getUnitBuyInfo`, but this row is a yes/no one, so
    // the callback kind differs.
    send<rowOf("requestCombine")>(std::move(callback), action);
}

void GameData::requestCombineRestore(ResultCallback callback) {
    send<rowOf("requestCombineRestore")>(std::move(callback));
}

// --- Economy -------------------------------------------------------------------------------

void GameData::getBuildingInfo(ResultCallback callback) {
    send<rowOf("getBuildingInfo")>(std::move(callback));
}

void GameData::getBuildingBuyInfo(DataCallback callback, const std::string& action) {
    // Buying answers as text, while `getBuildingInfo` is a yes/no request with its own type; the
    // two callbacks are not interchangeable.
    send<rowOf("getBuildingBuyInfo")>(std::move(callback), action);
}

void GameData::getWonderInfo(ResultCallback callback) {
    send<rowOf("getWonderInfo")>(std::move(callback));
}

void GameData::getWonderBuyInfo(DataCallback callback, const std::string& action) {
    send<rowOf("getWonderBuyInfo")>(std::move(callback), action);
}

// --- Player battles ------------------------------------------------------------------------

void GameData::getBattleStartInfo(ResultCallback callback, const std::string& enemyId) {
    // Played before the request is sent, so the sound does not wait for the server's answer or
    // depend on it.
    playEffect(kBattleStartEffect);
    // The overloads share one row and differ only in the fragment. The enemy id stays text all the
    // way.
    send<rowOf("getBattleStartInfo")>(std::move(callback),
                                      RequestBody::fragment(kAttackText, enemyId));
}

void GameData::getBattleStartInfo(ResultCallback callback, const std::string& enemyId,
                                  int32_t stamina) {
    playEffect(kBattleStartEffect);
    // Chosen by a numeric third argument, which adds the stamina parameter.
    send<rowOf("getBattleStartInfo")>(std::move(callback),
                                      RequestBody::fragment(kRaidText, enemyId, stamina));
}

void GameData::getBattleStartInfo(ResultCallback callback, const std::string& enemyId,
                                  const std::string& hitId) {
    playEffect(kBattleStartEffect);
    // Chosen by a text third argument, which adds hit_id in place of stamina.
    send<rowOf("getBattleStartInfo")>(std::move(callback),
                                      RequestBody::fragment(kHitText, enemyId, hitId));
}

void GameData::getBattleListInfo(ResultCallback callback) {
    send<rowOf("getBattleListInfo")>(std::move(callback));
}

void GameData::getBattleWantedListInfo(ResultCallback callback) {
    send<rowOf("getBattleWantedListInfo")>(std::move(callback));
}

void GameData::getBattleAllianceWantedListInfo(ResultCallback callback) {
    // Shares kRequestTypeWantedList with `getBattleWantedListInfo`, so the type alone does not
    // tell the two lists apart; the action does.
    send<rowOf("getBattleAllianceWantedListInfo")>(std::move(callback));
}

void GameData::getBattleWantedCount(DataCallback callback) {
    send<rowOf("getBattleWantedCount")>(std::move(callback));
}

void GameData::getBattleWantedIns(DataCallback callback, int32_t tid, int32_t r) {
    // Two numbers of one type: tid must stay ahead of r, as in the body.
    send<rowOf("getBattleWantedIns")>(std::move(callback), tid, r);
}

void GameData::getBattleAllianceRevengeIns(DataCallback callback, int32_t tid) {
    send<rowOf("getBattleAllianceRevengeIns")>(std::move(callback), tid);
}

// --- Bosses --------------------------------------------------------------------------------

void GameData::getBossSummonList(ResultCallback callback) {
    send<rowOf("getBossSummonList")>(std::move(callback));
}

void GameData::getBossWorldList(ResultCallback callback, int32_t level) {
    send<rowOf("getBossWorldList")>(std::move(callback), level);
}

void GameData::getBossSummonAllows(ResultCallback callback) {
    send<rowOf("getBossSummonAllows")>(std::move(callback));
}

void GameData::getBossSummon(ResultCallback callback, int32_t bid) {
    send<rowOf("getBossSummon")>(std::move(callback), bid);
}

void GameData::getBossJoin(ResultCallback callback, int32_t battleId) {
    // The one row with kRequestTypeBossJoin. The battle is named battle_id here, while
    // `getBossSummon` sends its number as bid.
    send<rowOf("getBossJoin")>(std::move(callback), battleId);
}

void GameData::getBossAttack(DataCallback callback, int32_t battleId, int32_t at, int32_t ap) {
    // Three int32_t values in a row, so a changed order would still compile and send them under
    // the wrong names.
    send<rowOf("getBossAttack")>(std::move(callback), battleId, at, ap);
}

void GameData::getBossDelete(DataCallback callback, int32_t battleId) {
    send<rowOf("getBossDelete")>(std::move(callback), battleId);
}

void GameData::getBattleChat(DataCallback callback, int32_t battleId, const std::string& msg) {
    send<rowOf("getBattleChat")>(std::move(callback), battleId, msg);
}

void GameData::getBattleJoinUsers(DataCallback callback, int32_t battleId, int32_t page,
                                  int32_t type) {
    // The battle comes first, then page and type, matching "battle_id=%d&page=%d&type=%d".
    send<rowOf("getBattleJoinUsers")>(std::move(callback), battleId, page, type);
}

// --- Team battle, clan war and arena -------------------------------------------------------

void GameData::getTeamBattleMain(ResultCallback callback) {
    send<rowOf("getTeamBattleMain")>(std::move(callback));
}

void GameData::getTeamBattleView(DataCallback callback, int32_t tbId) {
    send<rowOf("getTeamBattleView")>(std::move(callback), tbId);
}

void GameData::getTeamBattleJoinUsers(DataCallback callback, int32_t tbId, int32_t team,
                                      int32_t page) {
    // Team goes before page: battle 9, team 1, page 2 gives "tb_id=9&team=1&page=2".
    send<rowOf("getTeamBattleJoinUsers")>(std::move(callback), tbId, team, page);
}

void GameData::getTeamBattleChat(DataCallback callback, int32_t tbId, int32_t team,
                                 const std::string& msg) {
    send<rowOf("getTeamBattleChat")>(std::move(callback), tbId, team, msg);
}

void GameData::getTeamBattleProc(DataCallback callback, int32_t tbId) {
    send<rowOf("getTeamBattleProc")>(std::move(callback), tbId);
}

void GameData::getGuildWarMain(ResultCallback callback) {
    send<rowOf("getGuildWarMain")>(std::move(callback));
}

void GameData::getGuildWarView(DataCallback callback, int32_t cwId) {
    send<rowOf("getGuildWarView")>(std::move(callback), cwId);
}

void GameData::getGuildWarJoinUsers(DataCallback callback, int32_t cwId, int32_t clanId,
                                    int32_t page) {
    // Laid out like the team battle request, but the side is named by clan_id instead of team.
    send<rowOf("getGuildWarJoinUsers")>(std::move(callback), cwId, clanId, page);
}

void GameData::getGuildWarChat(DataCallback callback, int32_t cwId, int32_t clanId,
                               const std::string& msg) {
    send<rowOf("getGuildWarChat")>(std::move(callback), cwId, clanId, msg);
}

void GameData::getGuildWarProc(DataCallback callback, int32_t cwId) {
    send<rowOf("getGuildWarProc")>(std::move(callback), cwId);
}

void GameData::getTarvokMain(ResultCallback callback) {
    send<rowOf("getTarvokMain")>(std::move(callback));
}

void GameData::getTarvokView(DataCallback callback, int32_t tkId) {
    send<rowOf("getTarvokView")>(std::move(callback), tkId);
}

void GameData::getTarvokJoinUsers(DataCallback callback, int32_t tkId) {
    // Takes no page and no side, unlike the matching team battle and clan war requests.
    send<rowOf("getTarvokJoinUsers")>(std::move(callback), tkId);
}

void GameData::getTarvokChat(DataCallback callback, int32_t tkId, const std::string& msg) {
    send<rowOf("getTarvokChat")>(std::move(callback), tkId, msg);
}

void GameData::getTarvokProc(DataCallback callback, int32_t tkId, int32_t enemyId) {
    // The enemy id is a number here, whereas `getBattleStartInfo` takes it as text.
    send<rowOf("getTarvokProc")>(std::move(callback), tkId, enemyId);
}

// --- Alliances and the broadcast -----------------------------------------------------------

void GameData::getAllianceInfo(ResultCallback callback) {
    send<rowOf("getAllianceInfo")>(std::move(callback));
}

void GameData::getAllianceInvite(DataCallback callback, const std::string& insertCode) {
    send<rowOf("getAllianceInvite")>(std::move(callback), insertCode);
}

void GameData::getAllianceAcceptInfo(DataCallback callback, const std::string& acceptId) {
    // The id fills a text slot, so it is passed on as the string it came in.
    send<rowOf("getAllianceAcceptInfo")>(std::move(callback), acceptId);
}

void GameData::getAllianceAllAcceptInfo(DataCallback callback) {
    // Sends no id at all; the separate action, not a special id value, is what asks for accepting
    // all.
    send<rowOf("getAllianceAllAcceptInfo")>(std::move(callback));
}

void GameData::getAllianceRemoveInfo(DataCallback callback, const std::string& removeId) {
    send<rowOf("getAllianceRemoveInfo")>(std::move(callback), removeId);
}

void GameData::getAllianceBroadcast(ResultCallback callback, const std::string& comment) {
    // Listed with the alliances, but the action lies under "news/" and the type is
    // kRequestTypeNews.
    send<rowOf("getAllianceBroadcast")>(std::move(callback), comment);
}

// --- Player profile ----------------------------------------------------------------------------

void GameData::getOfficeHelloMsgSet(ResultCallback callback, const std::string& helloMsg) {
    send<rowOf("getOfficeHelloMsgSet")>(std::move(callback), helloMsg);
}

// --- Clan ----------------------------------------------------------------------------------

void GameData::getGuildInfo(ResultCallback callback) {
    send<rowOf("getGuildInfo")>(std::move(callback));
}

void GameData::getGuildChat(ResultCallback callback) {
    // Has the same type and body as `getGuildInfo` and `getGuildManage`, so only the action
    // separates the three.
    send<rowOf("getGuildChat")>(std::move(callback));
}

void GameData::getGuildManage(ResultCallback callback) {
    send<rowOf("getGuildManage")>(std::move(callback));
}

void GameData::addGuildChat(ResultCallback callback, int32_t msgType, const std::string& msg) {
    // Message and type change places, as in `getNewsSend`: the body has msg first and msg_type
    // second.
    send<rowOf("addGuildChat")>(std::move(callback), msg, msgType);
}

void GameData::getTargetGuildInfo(DataCallback callback, int32_t cid) {
    send<rowOf("getTargetGuildInfo")>(std::move(callback), cid);
}

void GameData::requestJoin(DataCallback callback, int32_t cid, const std::string& msg) {
    send<rowOf("requestJoin")>(std::move(callback), cid, msg);
}

void GameData::requestJoinCancel(DataCallback callback, int32_t cid) {
    send<rowOf("requestJoinCancel")>(std::move(callback), cid);
}

void GameData::createGuild(ResultCallback callback, const std::string& gn) {
    send<rowOf("createGuild")>(std::move(callback), gn);
}

void GameData::searchGuild(ResultCallback callback, const std::string& key) {
    send<rowOf("searchGuild")>(std::move(callback), key);
}

void GameData::getRecommandGuild(ResultCallback callback) {
    // The spelling "recommand" is part of the action sent to the server as well as of the lookup
    // name, so it cannot be corrected on this side alone.
    send<rowOf("getRecommandGuild")>(std::move(callback));
}

void GameData::getGuildRanking(ResultCallback callback) {
    send<rowOf("getGuildRanking")>(std::move(callback));
}

void GameData::getGuildRankingReward(ResultCallback callback) {
    send<rowOf("getGuildRankingReward")>(std::move(callback));
}

void GameData::requestJoinApprove(ResultCallback callback, int32_t tid, int32_t type) {
    send<rowOf("requestJoinApprove")>(std::move(callback), tid, type);
}

void GameData::requestChangeGrade(ResultCallback callback, int32_t tid, int32_t type) {
    // Same body and type as `requestJoinApprove`; only the action distinguishes them, so the row
    // name matters here.
    send<rowOf("requestChangeGrade")>(std::move(callback), tid, type);
}

void GameData::requestMandate(ResultCallback callback, int32_t tid) {
    send<rowOf("requestMandate")>(std::move(callback), tid);
}

void GameData::requestExpel(ResultCallback callback, int32_t tid) {
    // Goes out as kRequestTypeClan, like `requestMandate`, while leaving or disbanding the clan
    // uses kRequestTypeCommon.
    send<rowOf("requestExpel")>(std::move(callback), tid);
}

void GameData::requestSecession(ResultCallback callback) {
    send<rowOf("requestSecession")>(std::move(callback));
}

void GameData::requestDisband(ResultCallback callback) {
    send<rowOf("requestDisband")>(std::move(callback));
}

void GameData::requestGuildMsg(DataCallback callback, const std::string& msg, int32_t clanLogo) {
    // The logo slot is written %i, which for printf output means the same as the %d used in the
    // other rows.
    send<rowOf("requestGuildMsg")>(std::move(callback), msg, clanLogo);
}

void GameData::requestGuildDonation(DataCallback callback, const std::string& action) {
    send<rowOf("requestGuildDonation")>(std::move(callback), action);
}

void GameData::getGuildWonder(ResultCallback callback) {
    send<rowOf("getGuildWonder")>(std::move(callback));
}

void GameData::getGuildWonderBuyInfo(DataCallback callback, const std::string& action) {
    // The same kind of body as `getWonderBuyInfo`, but sent to the "clanwonder/" path, so the two
    // row names must not be mixed up.
    send<rowOf("getGuildWonderBuyInfo")>(std::move(callback), action);
}
