/*
 * Calls GameData's request operations against the fixture's game server and compares the POST that
 * the server logged with a hand-written expectation, field by field and in order. One shared
 * table, operationCases(), drives two tests: the first matches it against the client's
 * RequestTable and the server's RouteTable without sending anything, the second calls each row and
 * follows the answer to a callback or a document. The other tests cover what one sample call per
 * operation cannot show: further argument forms, tokens, typed text, large amounts, the battle
 * sound and a chained login. Tests that send prepare the server first, then call, wait for the
 * callback, and only then read the log or the documents.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/ActionToken.h"
#include "core/GameData.h"
#include "core/RequestTable.h"
#include "engine/Clock.h"
#include "server/http/RouteTable.h"
#include "tests/core/RequestTestFixture.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;
using requesttest::RequestTest;
using testsupport::jsonText;

// expectPosted() appends these after the operation's own fields and compares the whole list, so
// their order counts as much as their values.
const Fields kTail = {{"device_os", "a"}, {"device_lang", "0"}, {"app_version", "1.5"}};

// Both kinds of callback; a row's call passes the one its operation takes.
struct Callbacks {
    // Taken by the rows whose type is not kRequestTypeData; it receives only a bool, and the
    // answer itself has to be looked up in a document.
    GameData::ResultCallback yes;
    // Taken by the kRequestTypeData rows; it receives the answer as a string, and the documents
    // stay as they were.
    GameData::DataCallback text;
};

// One row: the expected request on one side, the call that should produce it on the other. The
// values are written twice, in fields and in call, so a change to a sample value has to be made in
// both places.
struct OperationCase {
    // Key for RequestTable::find() and the label in failure traces. It must be unique among the
    // rows, which the first test checks through a set.
    const char* operation;
    // The path below /tarvok2/. It also serves as the key for RouteTable::find() and for the
    // server's overrides, so it has no leading slash.
    const char* action;
    // kRequestTypeData: a text answer.
    RequestType type;
    // The fields between the device parameter and the common tail, in order.
    Fields fields;
    // The operations differ in their parameters, so each row wraps its own call in a lambda. That
    // gives the tests one signature to loop over.
    std::function<void(GameData&, const Callbacks&)> call;
};

// Marks the text rows: where it stands as the type, the call passes c.text, and in the other rows
// it passes c.yes. The second test fails if a row mixes the two.
constexpr RequestType kData = kRequestTypeData;

// Every request operation with sample values: distinct numbers, so that a value in the wrong
// field shows.
// clang-format off
const std::vector<OperationCase>& operationCases() {
    // Built on the first call and kept for the rest of the run, so both tests read the same rows
    // through the returned reference. Argument order and body order are separate matters:
    // getLootUnitProc(c.text, 1, 42) has to post mission_id=42 and then type=1, and getNewsSend
    // takes the message type before the text but posts msg before msg_type. Some samples also try
    // a boundary: coin is -500, a join approval has type -1, and getTarvokProc passes 0, which
    // must still be posted as enemy_id=0.
    static const std::vector<OperationCase> cases = {
        // Start and player.
        {"getJoinInfo", "home/login", kRequestTypeCommon, {},
         [](GameData& g, const Callbacks& c) { g.getJoinInfo(c.yes); }},
        {"getUserInfo", "user/main", kRequestTypeUser, {},
         [](GameData& g, const Callbacks& c) { g.getUserInfo(c.yes); }},
        {"setUserSettingInfo", "user/setting", kRequestTypeUser, {{"type", "5"}, {"value", "1"}},
         [](GameData& g, const Callbacks& c) { g.setUserSettingInfo(c.yes, 5, 1); }},
        {"updateUserName", "user/setUserName", kData, {{"username", "Vell"}, {"chr_type", "3"}},
         [](GameData& g, const Callbacks& c) { g.updateUserName(c.text, "Vell", 3); }},
        {"setTutorialEnd", "user/tutorial", kData, {},
         [](GameData& g, const Callbacks& c) { g.setTutorialEnd(c.text); }},
        {"getWorldMsg", "user/worldmsg", kRequestTypeNews, {{"page", "1"}, {"msg", "hello"}},
         [](GameData& g, const Callbacks& c) { g.getWorldMsg(c.yes, 1, "hello"); }},
        {"getTargetBattleInfo", "user/scout", kRequestTypeCommon, {{"target_id", "77"}, {"type", "atk"}},
         [](GameData& g, const Callbacks& c) { g.getTargetBattleInfo(77, "atk", c.yes); }},
        {"getUserRanking", "user/ranking", kRequestTypeCommon, {},
         [](GameData& g, const Callbacks& c) { g.getUserRanking(c.yes); }},
        {"getUserRankingReward", "user/ranking_reward", kRequestTypeCommon, {},
         [](GameData& g, const Callbacks& c) { g.getUserRankingReward(c.yes); }},
        {"getProfile", "user/profile", kRequestTypeProfile, {{"target_user_id", "901"}},
         [](GameData& g, const Callbacks& c) { g.getProfile(c.yes, 901); }},
        {"getHospitalCure", "user/hospital", kRequestTypeUser, {{"cure_type", "1"}},
         [](GameData& g, const Callbacks& c) { g.getHospitalCure(c.yes, GameData::MoneyType{1}); }},
        {"getBankDo", "user/bank", kRequestTypeUser, {{"coin", "-500"}},
         [](GameData& g, const Callbacks& c) { g.getBankDo(c.yes, -500); }},
        {"getOfficeSkillPointAdd", "user/update_skill_point", kRequestTypeUser, {{"count", "10"}, {"add_attack", "1"}, {"add_defense", "2"}, {"add_energy", "3"}, {"add_health", "4"}, {"add_stamina", "5"}},
         [](GameData& g, const Callbacks& c) { g.getOfficeSkillPointAdd(c.yes, 10, 1, 2, 3, 4, 5); }},
        // News.
        {"getNewsInfo", "news/main", kRequestTypeNews, {{"target_id", "7"}, {"type", "2"}},
         [](GameData& g, const Callbacks& c) { g.getNewsInfo(c.yes, 7, 2); }},
        {"getNewsSend", "news/news_send", kRequestTypeNews, {{"target_id", "7"}, {"msg", "hi there"}, {"msg_type", "1"}},
         [](GameData& g, const Callbacks& c) { g.getNewsSend(c.yes, 7, 1, "hi there"); }},
        // Item shop.
        {"getShopInfo", "shop/main", kRequestTypeShop, {},
         [](GameData& g, const Callbacks& c) { g.getShopInfo(c.yes); }},
        {"getDoBuyItemProcInfo", "shop/buy_item", kRequestTypeShopBuy, {{"item_id", "14"}, {"un", "Nova"}},
         [](GameData& g, const Callbacks& c) { g.getDoBuyItemProcInfo(c.yes, 14, "Nova"); }},
        {"getDoUseItemProcInfo", "shop/use_item", kRequestTypeCommon, {{"item_id", "6"}},
         [](GameData& g, const Callbacks& c) { g.getDoUseItemProcInfo(c.yes, 6); }},
        // Army and missions.
        {"getMissionInfo", "mission/main", kRequestTypeMission, {},
         [](GameData& g, const Callbacks& c) { g.getMissionInfo(c.yes); }},
        {"getDoMissionProcInfo", "mission/mission_do_proc", kRequestTypeCommon, {{"mission_id", "42"}},
         [](GameData& g, const Callbacks& c) { g.getDoMissionProcInfo(c.yes, 42); }},
        {"getLootUnitProc", "mission/loot_unit_proc", kData, {{"mission_id", "42"}, {"type", "1"}},
         [](GameData& g, const Callbacks& c) { g.getLootUnitProc(c.text, 1, 42); }},
        {"getDragonInfo", "unit/main", kRequestTypeUnit, {},
         [](GameData& g, const Callbacks& c) { g.getDragonInfo(c.yes); }},
        {"getUnitBuyInfo", "unit/buy_sell_proc", kData, {{"action", "A1B2"}},
         [](GameData& g, const Callbacks& c) { g.getUnitBuyInfo(c.text, "A1B2"); }},
        {"requestCombine", "unit/combine", kRequestTypeCommon, {{"action", "C3D4"}},
         [](GameData& g, const Callbacks& c) { g.requestCombine(c.yes, "C3D4"); }},
        {"requestCombineRestore", "unit/restore", kRequestTypeCommon, {},
         [](GameData& g, const Callbacks& c) { g.requestCombineRestore(c.yes); }},
        // Economy.
        {"getBuildingInfo", "building/main", kRequestTypeBuilding, {},
         [](GameData& g, const Callbacks& c) { g.getBuildingInfo(c.yes); }},
        {"getBuildingBuyInfo", "building/buy_sell_proc", kData, {{"action", "E5F6"}},
         [](GameData& g, const Callbacks& c) { g.getBuildingBuyInfo(c.text, "E5F6"); }},
        {"getWonderInfo", "wonder/main", kRequestTypeWonder, {},
         [](GameData& g, const Callbacks& c) { g.getWonderInfo(c.yes); }},
        {"getWonderBuyInfo", "wonder/buy_sell_proc", kData, {{"action", "0A0B"}},
         [](GameData& g, const Callbacks& c) { g.getWonderBuyInfo(c.text, "0A0B"); }},
        // Player battles.
        {"getBattleStartInfo", "battle/battle_proc", kRequestTypeBattleProc, {{"enemy_id", "123"}, {"stamina", "50"}},
         [](GameData& g, const Callbacks& c) { g.getBattleStartInfo(c.yes, "123", 50); }},
        {"getBattleListInfo", "battle/battle_list", kRequestTypeBattleList, {},
         [](GameData& g, const Callbacks& c) { g.getBattleListInfo(c.yes); }},
        {"getBattleWantedListInfo", "battle/wanted_list", kRequestTypeWantedList, {},
         [](GameData& g, const Callbacks& c) { g.getBattleWantedListInfo(c.yes); }},
        {"getBattleAllianceWantedListInfo", "battle/alliance_wanted_list", kRequestTypeWantedList, {},
         [](GameData& g, const Callbacks& c) { g.getBattleAllianceWantedListInfo(c.yes); }},
        {"getBattleWantedCount", "battle/wanted_list_count", kData, {},
         [](GameData& g, const Callbacks& c) { g.getBattleWantedCount(c.text); }},
        {"getBattleWantedIns", "battle/placing_reward", kData, {{"tid", "55"}, {"r", "3000"}},
         [](GameData& g, const Callbacks& c) { g.getBattleWantedIns(c.text, 55, 3000); }},
        {"getBattleAllianceRevengeIns", "battle/alliance_revenge_ins", kData, {{"tid", "56"}},
         [](GameData& g, const Callbacks& c) { g.getBattleAllianceRevengeIns(c.text, 56); }},
        // Bosses.
        {"getBossSummonList", "battle/boss_summon_list", kRequestTypeCommon, {},
         [](GameData& g, const Callbacks& c) { g.getBossSummonList(c.yes); }},
        {"getBossWorldList", "battle/boss_world_list", kRequestTypeCommon, {{"level", "4"}},
         [](GameData& g, const Callbacks& c) { g.getBossWorldList(c.yes, 4); }},
        {"getBossSummonAllows", "battle/boss_summon_allows", kRequestTypeCommon, {},
         [](GameData& g, const Callbacks& c) { g.getBossSummonAllows(c.yes); }},
        {"getBossSummon", "battle/boss_summon", kRequestTypeCommon, {{"bid", "8"}},
         [](GameData& g, const Callbacks& c) { g.getBossSummon(c.yes, 8); }},
        {"getBossJoin", "battle/boss_join", kRequestTypeBossJoin, {{"battle_id", "31"}},
         [](GameData& g, const Callbacks& c) { g.getBossJoin(c.yes, 31); }},
        {"getBossAttack", "battle/boss_attack", kData, {{"battle_id", "31"}, {"at", "2"}, {"ap", "3"}},
         [](GameData& g, const Callbacks& c) { g.getBossAttack(c.text, 31, 2, 3); }},
        {"getBossDelete", "battle/boss_delete", kData, {{"battle_id", "32"}},
         [](GameData& g, const Callbacks& c) { g.getBossDelete(c.text, 32); }},
        {"getBattleChat", "battle/boss_chat", kData, {{"battle_id", "33"}, {"msg", ""}},
         [](GameData& g, const Callbacks& c) { g.getBattleChat(c.text, 33, ""); }},
        {"getBattleJoinUsers", "battle/boss_join_users", kData, {{"battle_id", "34"}, {"page", "2"}, {"type", "1"}},
         [](GameData& g, const Callbacks& c) { g.getBattleJoinUsers(c.text, 34, 2, 1); }},
        // Team battle, clan war and arena.
        {"getTeamBattleMain", "teambattle/main", kRequestTypeCommon, {},
         [](GameData& g, const Callbacks& c) { g.getTeamBattleMain(c.yes); }},
        {"getTeamBattleView", "teambattle/view", kData, {{"tb_id", "61"}},
         [](GameData& g, const Callbacks& c) { g.getTeamBattleView(c.text, 61); }},
        {"getTeamBattleJoinUsers", "teambattle/join_users", kData, {{"tb_id", "61"}, {"team", "2"}, {"page", "3"}},
         [](GameData& g, const Callbacks& c) { g.getTeamBattleJoinUsers(c.text, 61, 2, 3); }},
        {"getTeamBattleChat", "teambattle/chat", kData, {{"tb_id", "61"}, {"team", "2"}, {"msg", "go"}},
         [](GameData& g, const Callbacks& c) { g.getTeamBattleChat(c.text, 61, 2, "go"); }},
        {"getTeamBattleProc", "teambattle/battle_proc", kData, {{"tb_id", "61"}},
         [](GameData& g, const Callbacks& c) { g.getTeamBattleProc(c.text, 61); }},
        {"getGuildWarMain", "clanwar/main", kRequestTypeCommon, {},
         [](GameData& g, const Callbacks& c) { g.getGuildWarMain(c.yes); }},
        {"getGuildWarView", "clanwar/view", kData, {{"cw_id", "71"}},
         [](GameData& g, const Callbacks& c) { g.getGuildWarView(c.text, 71); }},
        {"getGuildWarJoinUsers", "clanwar/join_users", kData, {{"cw_id", "71"}, {"clan_id", "9"}, {"page", "2"}},
         [](GameData& g, const Callbacks& c) { g.getGuildWarJoinUsers(c.text, 71, 9, 2); }},
        {"getGuildWarChat", "clanwar/chat", kData, {{"cw_id", "71"}, {"clan_id", "9"}, {"msg", "go"}},
         [](GameData& g, const Callbacks& c) { g.getGuildWarChat(c.text, 71, 9, "go"); }},
        {"getGuildWarProc", "clanwar/battle_proc", kData, {{"cw_id", "71"}},
         [](GameData& g, const Callbacks& c) { g.getGuildWarProc(c.text, 71); }},
        {"getTarvokMain", "tarvok/main", kRequestTypeCommon, {},
         [](GameData& g, const Callbacks& c) { g.getTarvokMain(c.yes); }},
        {"getTarvokView", "tarvok/view", kData, {{"tk_id", "81"}},
         [](GameData& g, const Callbacks& c) { g.getTarvokView(c.text, 81); }},
        {"getTarvokJoinUsers", "tarvok/join_users", kData, {{"tk_id", "81"}},
         [](GameData& g, const Callbacks& c) { g.getTarvokJoinUsers(c.text, 81); }},
        {"getTarvokChat", "tarvok/chat", kData, {{"tk_id", "81"}, {"msg", "go"}},
         [](GameData& g, const Callbacks& c) { g.getTarvokChat(c.text, 81, "go"); }},
        {"getTarvokProc", "tarvok/battle_proc", kData, {{"tk_id", "81"}, {"enemy_id", "0"}},
         [](GameData& g, const Callbacks& c) { g.getTarvokProc(c.text, 81, 0); }},
        // Alliances and the broadcast.
        {"getAllianceInfo", "alliance/main", kRequestTypeAlliance, {},
         [](GameData& g, const Callbacks& c) { g.getAllianceInfo(c.yes); }},
        {"getAllianceInvite", "alliance/invite_friend", kData, {{"insert_code", "QX7-22"}},
         [](GameData& g, const Callbacks& c) { g.getAllianceInvite(c.text, "QX7-22"); }},
        {"getAllianceAcceptInfo", "alliance/accept_alliance", kData, {{"accept_id", "1201"}},
         [](GameData& g, const Callbacks& c) { g.getAllianceAcceptInfo(c.text, "1201"); }},
        {"getAllianceAllAcceptInfo", "alliance/accept_all_alliance", kData, {},
         [](GameData& g, const Callbacks& c) { g.getAllianceAllAcceptInfo(c.text); }},
        {"getAllianceRemoveInfo", "alliance/remove_alliance", kData, {{"remove_id", "1202"}},
         [](GameData& g, const Callbacks& c) { g.getAllianceRemoveInfo(c.text, "1202"); }},
        // Player profile.
        {"getOfficeHelloMsgSet", "office/office_update_hello_msg", kRequestTypeCommon, {{"hello_msg", "well met & more"}},
         [](GameData& g, const Callbacks& c) { g.getOfficeHelloMsgSet(c.yes, "well met & more"); }},
        {"getAllianceBroadcast", "news/broadcast_message", kRequestTypeNews, {{"comment", "to all"}},
         [](GameData& g, const Callbacks& c) { g.getAllianceBroadcast(c.yes, "to all"); }},
        // Clan.
        {"getGuildInfo", "clan/main", kRequestTypeClan, {},
         [](GameData& g, const Callbacks& c) { g.getGuildInfo(c.yes); }},
        {"getGuildChat", "clan/chat", kRequestTypeClan, {},
         [](GameData& g, const Callbacks& c) { g.getGuildChat(c.yes); }},
        {"getGuildManage", "clan/manage", kRequestTypeClan, {},
         [](GameData& g, const Callbacks& c) { g.getGuildManage(c.yes); }},
        {"addGuildChat", "clan/chat_send", kRequestTypeClan, {{"msg", "hey"}, {"msg_type", "1"}},
         [](GameData& g, const Callbacks& c) { g.addGuildChat(c.yes, 1, "hey"); }},
        {"getTargetGuildInfo", "clan/info", kData, {{"cid", "19"}},
         [](GameData& g, const Callbacks& c) { g.getTargetGuildInfo(c.text, 19); }},
        {"requestJoin", "clan/join", kData, {{"cid", "19"}, {"msg", "let me in"}},
         [](GameData& g, const Callbacks& c) { g.requestJoin(c.text, 19, "let me in"); }},
        {"requestJoinCancel", "clan/joincancel", kData, {{"cid", "19"}},
         [](GameData& g, const Callbacks& c) { g.requestJoinCancel(c.text, 19); }},
        {"createGuild", "clan/create", kRequestTypeClan, {{"gn", "Iron Wolves"}},
         [](GameData& g, const Callbacks& c) { g.createGuild(c.yes, "Iron Wolves"); }},
        {"searchGuild", "clan/search", kRequestTypeCommon, {{"key", "wolf"}},
         [](GameData& g, const Callbacks& c) { g.searchGuild(c.yes, "wolf"); }},
        {"getRecommandGuild", "clan/recommand", kRequestTypeCommon, {},
         [](GameData& g, const Callbacks& c) { g.getRecommandGuild(c.yes); }},
        {"getGuildRanking", "clan/ranking", kRequestTypeCommon, {},
         [](GameData& g, const Callbacks& c) { g.getGuildRanking(c.yes); }},
        {"getGuildRankingReward", "clan/ranking_reward", kRequestTypeCommon, {},
         [](GameData& g, const Callbacks& c) { g.getGuildRankingReward(c.yes); }},
        {"requestJoinApprove", "clan/approve", kRequestTypeCommon, {{"tid", "301"}, {"type", "-1"}},
         [](GameData& g, const Callbacks& c) { g.requestJoinApprove(c.yes, 301, -1); }},
        {"requestChangeGrade", "clan/changegrade", kRequestTypeCommon, {{"tid", "302"}, {"type", "1"}},
         [](GameData& g, const Callbacks& c) { g.requestChangeGrade(c.yes, 302, 1); }},
        {"requestMandate", "clan/mandate", kRequestTypeClan, {{"tid", "303"}},
         [](GameData& g, const Callbacks& c) { g.requestMandate(c.yes, 303); }},
        {"requestExpel", "clan/expel", kRequestTypeClan, {{"tid", "304"}},
         [](GameData& g, const Callbacks& c) { g.requestExpel(c.yes, 304); }},
        {"requestSecession", "clan/secession", kRequestTypeCommon, {},
         [](GameData& g, const Callbacks& c) { g.requestSecession(c.yes); }},
        {"requestDisband", "clan/disband", kRequestTypeCommon, {},
         [](GameData& g, const Callbacks& c) { g.requestDisband(c.yes); }},
        {"requestGuildMsg", "clan/msg", kData, {{"msg", "welcome"}, {"clan_logo", "12"}},
         [](GameData& g, const Callbacks& c) { g.requestGuildMsg(c.text, "welcome", 12); }},
        {"requestGuildDonation", "clan/donation", kData, {{"action", "ABCD"}},
         [](GameData& g, const Callbacks& c) { g.requestGuildDonation(c.text, "ABCD"); }},
        {"getGuildWonder", "clanwonder/main", kRequestTypeClan, {},
         [](GameData& g, const Callbacks& c) { g.getGuildWonder(c.yes); }},
        {"getGuildWonderBuyInfo", "clanwonder/buy_sell_proc", kData, {{"action", "EF01"}},
         [](GameData& g, const Callbacks& c) { g.getGuildWonderBuyInfo(c.text, "EF01"); }},
    };
    // A new operation needs a row here as well as one in RequestTable and a route on the server,
    // and the row count in the first test has to grow with it.
    return cases;
}
// clang-format on

class GameDataRequestsTest : public RequestTest {
protected:
    // The one request the server got for an operation, after it was called.
    gameserver::RequestLogEntry onlyRequest() {
        // The log holds whatever arrived since it was last cleared, so tests that call this in a
        // loop clear it at the start of each pass. Otherwise the second pass would find two
        // entries and fail the size check.
        const auto log = requestsAfter(1);
        EXPECT_EQ(log.size(), 1u);
        // front() on an empty vector is undefined, so an empty log yields a blank entry. The
        // failure is already recorded by the check above, and the caller's comparisons then fail
        // on the blank values.
        return log.empty() ? gameserver::RequestLogEntry{} : log.front();
    }

    // POST /tarvok2/<action> with the device parameter, `fields` and the common tail.
    void expectPosted(const gameserver::RequestLogEntry& request, const std::string& action,
                      const Fields& fields) {
        // Non-fatal like most checks here, so that one wrong request reports all its differences
        // at once.
        EXPECT_EQ(request.method, "POST");
        // For the action "user/bank" the path has to be "/tarvok2/user/bank".
        EXPECT_EQ(request.path, "/tarvok2/" + action);
        // The field list means something only for a form body. A failed ASSERT returns from this
        // helper alone, which is why it has to be void, and the calling test carries on.
        ASSERT_TRUE(request.bodyIsForm) << request.body;
        // Built in body order. For getBankDo(c.yes, -500) the result is device, coin=-500,
        // device_os=a, device_lang=0, app_version=1.5. The device value is asked of GameData at
        // this moment, so the device must not change between the call and this check.
        Fields expected = {{"device", GameData::getParamDevice()}};
        expected.insert(expected.end(), fields.begin(), fields.end());
        expected.insert(expected.end(), kTail.begin(), kTail.end());
        // Comparing whole vectors catches a missing, additional, repeated or misplaced field as
        // well as a wrong value. The raw body is printed because the parsed fields alone would not
        // show an encoding mistake.
        EXPECT_EQ(request.fields, expected) << request.body;
        // The line above compares the device parameter as it was sent; this one compares the text
        // the server made of it.
        EXPECT_EQ(request.device, requesttest::kDeviceText);
    }
};

// Compares three lists in both directions: the cases here, the client's rows and the server's
// routes. No request is sent, so a mismatch here points to the tables and not to the transfer.
TEST_F(GameDataRequestsTest, TheTableHoldsEveryOperationOnceAndAgreesWithTheServersRoutes) {
    // A set drops repeated names, and the size check after the loop relies on that.
    std::set<std::string> tested;
    for (const OperationCase& operation : operationCases()) {
        SCOPED_TRACE(operation.operation);
        tested.insert(operation.operation);
        // Looked up by operation name, while the server's route below is looked up by action. The
        // ASSERT is needed because the row is dereferenced next.
        const RequestRow* row = RequestTable::find(operation.operation);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->action, operation.action);
        EXPECT_EQ(row->type, operation.type);
        // Compares two conditions, so it fails both for a data row without a text answer and for a
        // text answer on a row of another type.
        EXPECT_EQ(row->answer == AnswerKind::kText, operation.type == kRequestTypeData);

        // Client and server must agree on the action, or the client would post to a path that the
        // server does not route.
        const gameserver::ActionRoute* route = gameserver::RouteTable::find(operation.action);
        ASSERT_NE(route, nullptr);
        // The route holds the type as a plain number, so the client's enum is cast before the two
        // are compared.
        EXPECT_EQ(route->requestType, static_cast<int>(row->type));
        // Each side has its own AnswerKind enum, and the two cannot be compared directly. Reducing
        // each to "is it text?" gives two bools that can.
        EXPECT_EQ(route->kind == gameserver::AnswerKind::Text, row->answer == AnswerKind::kText);
    }
    // With 89 rows, one name used twice would leave 88 in the set.
    EXPECT_EQ(tested.size(), operationCases().size()) << "an operation is listed twice";
    // The loop showed that each case has a row in the table. This is the other direction: a row in
    // RequestTable without a case makes the two sets differ.
    std::set<std::string> inTable;
    for (const RequestRow& row : RequestTable::rows()) inTable.insert(std::string(row.operation));
    EXPECT_EQ(inTable, tested);
    // The set comparison cannot see an operation that RequestTable lists twice, but the number of
    // rows can. The figure is kept by hand and changes whenever an operation is added or removed.
    EXPECT_EQ(RequestTable::rows().size(), 89u);
    // An unknown name gives null and not some default row, so callers can tell that the operation
    // does not exist.
    EXPECT_EQ(RequestTable::find("getNothing"), nullptr);
}

// Each operation posts its fields in the body's order, then the tail; a yes/no answer lands in
// the row's document only and the callback gets true; a text answer goes to the callback as it
// came and no document changes.
TEST_F(GameDataRequestsTest, EveryOperationPostsItsFieldsAndTakesItsAnswer) {
    // All the rows run inside one test, on one store and one server, so each pass has to set up
    // its own starting state and undo its override at the end.
    for (const OperationCase& operation : operationCases()) {
        SCOPED_TRACE(operation.operation);
        resetStore();
        useHostDevice();
        // The probe carries the row's own action, for example
        // {"result_code":0,"probe":"shop/main"}. An answer left over from another row can
        // therefore not pass for this one.
        const std::string answer =
            std::string(R"({"result_code":0,"probe":")") + operation.action + "\"}";
        // Leaves only this pass's request for onlyRequest() to find.
        server->clearLog();
        // A canned answer keeps the test free of game rules: sample ids such as 77 or 901 need not
        // exist on the server.
        server->setOverride(operation.action, gameserver::RouteOverride::cannedText(answer));
        // Taken after the reset and before the call, so any difference found later comes from this
        // one operation.
        const std::vector<std::string> before = documentTexts();

        // Counters and not flags, so that a callback run twice shows up, as does one of the wrong
        // kind.
        int yesCalls = 0;
        bool outcome = false;
        int textCalls = 0;
        std::string text;
        // Both callbacks write to locals of this pass through references, so the pass has to wait
        // for the answer before those locals go out of scope.
        const Callbacks callbacks{[&](bool ok) {
                                      ++yesCalls;
                                      outcome = ok;
                                  },
                                  [&](const std::string& raw) {
                                      ++textCalls;
                                      text = raw;
                                  }};
        GameData* store = GameData::getInstance();
        // Both callbacks are handed over, and the row's lambda picks the one its operation
        // accepts.
        operation.call(*store, callbacks);
        // Read as soon as the call returns and before the wait, so the operation itself has to
        // record its type.
        EXPECT_EQ(store->m_requestType, operation.type);
        // Waits for either kind. If the wrong callback ran, the wait still ends and the counts
        // below tell what happened, where waiting for the expected kind alone would just time out.
        ASSERT_TRUE(waitFor([&] { return yesCalls + textCalls > 0; }));

        expectPosted(onlyRequest(), operation.action, operation.fields);
        if (operation.type == kRequestTypeData) {
            EXPECT_EQ(textCalls, 1);
            EXPECT_EQ(yesCalls, 0);
            // Compared as a string: the callback has to get the answer's exact characters, not a
            // parsed and rewritten form.
            EXPECT_EQ(text, answer);
            // The snapshot covers the fixture's whole list of documents, so a text answer that was
            // also stored in one of them fails here.
            EXPECT_EQ(documentTexts(), before);
        } else {
            EXPECT_EQ(yesCalls, 1);
            EXPECT_EQ(textCalls, 0);
            // True although the canned result_code is 0; the login chain below also gets true with
            // a code of 1. A caller that cares about the code has to read it from the document.
            EXPECT_TRUE(outcome);
            // Several types of request may be sent in a session, so the document is chosen by the
            // row's type. The pointer is checked because it is dereferenced next.
            const rapidjson::Document* document = store->documentFor(operation.type);
            ASSERT_NE(document, nullptr);
            // jsonText() gives JSON text, in which a string keeps its quotes. The expected value
            // is therefore "shop/main" with the quotes included.
            EXPECT_EQ(jsonText(GameData::getSubDictionary_json(*document, "probe")),
                      std::string("\"") + operation.action + "\"");
            // Only the row's own document changed.
            std::vector<std::string> after = documentTexts();
            // Compares the two snapshots position by position, which needs documentTexts() to list
            // the documents in the same order each time. An answer stored in its own document
            // gives 1; one that also landed in a second document gives 2.
            size_t changed = 0;
            for (size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i] ? 1 : 0;
            EXPECT_EQ(changed, 1u);
        }
        // The server outlives this pass, so the action goes back to its normal handling before the
        // next row.
        server->clearOverride(operation.action);
    }
}

// The other forms of the two operations whose body carries a piece built from their values.
TEST_F(GameDataRequestsTest, TheShopPurchaseAndBattleStartFormsBuildTheirPieces) {
    // The number and type of the arguments select the form. For the shop, (c, 3) posts item_id
    // alone, (c, 15, 4) adds chr=4, and the table's call with a string adds un instead. For the
    // battle, a string third argument becomes hit_id, while the table's number 50 becomes stamina.
    // Changing an argument's type can therefore silently change the body.
    const struct {
        // Labels the trace. The action would not do, since two forms share each one.
        const char* name;
        const char* action;
        Fields fields;
        std::function<void(GameData&, GameData::ResultCallback)> call;
    } cases[] = {
        {"an item alone",
         "shop/buy_item",
         {{"item_id", "3"}},
         [](GameData& g, GameData::ResultCallback c) { g.getDoBuyItemProcInfo(c, 3); }},
        {"a new character class",
         "shop/buy_item",
         {{"item_id", "15"}, {"chr", "4"}},
         [](GameData& g, GameData::ResultCallback c) { g.getDoBuyItemProcInfo(c, 15, 4); }},
        {"an attack",
         "battle/battle_proc",
         {{"enemy_id", "123"}},
         [](GameData& g, GameData::ResultCallback c) { g.getBattleStartInfo(c, "123"); }},
        {"a bounty attack",
         "battle/battle_proc",
         {{"enemy_id", "123"}, {"hit_id", "9"}},
         [](GameData& g, GameData::ResultCallback c) { g.getBattleStartInfo(c, "123", "9"); }},
    };
    for (const auto& form : cases) {
        SCOPED_TRACE(form.name);
        // Needed on each pass, because consecutive forms post to the same action and their
        // requests would otherwise add up.
        server->clearLog();
        // A bare result_code is enough here, since only the request is examined and not what
        // becomes of the answer.
        server->setOverride(form.action,
                            gameserver::RouteOverride::cannedText(R"({"result_code":0})"));
        bool answered = false;
        // The bool is ignored; the callback serves only to show that the exchange is over.
        form.call(*GameData::getInstance(), [&](bool) { answered = true; });
        ASSERT_TRUE(waitFor([&] { return answered; }));
        expectPosted(onlyRequest(), form.action, form.fields);
    }
}

TEST_F(GameDataRequestsTest, TheServerDeciphersTheDeviceAndAnActionToken) {
    // The clock is set before the token is made, because the token carries the time. With a
    // running clock the expected text below could not be written down.
    engine::Clock::setUnixTime(1700000000);
    server->setOverride("unit/buy_sell_proc",
                        gameserver::RouteOverride::cannedText(R"({"result_code":0})"));
    bool answered = false;
    // The token comes from ActionToken::buy() and not from a fixed sample like "A1B2" in the
    // table, so the server has something real to decipher.
    GameData::getInstance()->getUnitBuyInfo([&](const std::string&) { answered = true; },
                                            ActionToken::buy(3, 12, 5));
    ASSERT_TRUE(waitFor([&] { return answered; }));
    const auto request = onlyRequest();
    // Written out here, where expectPosted() uses kDeviceText, so a changed constant does not go
    // unnoticed.
    EXPECT_EQ(request.device, "desktop host 1.0");
    // This is the server's deciphered reading of the posted action parameter, not the route. The
    // parts are joined by "::" in the order time, kind, then the three arguments: buy(3, 12, 5) at
    // 1700000000 gives 1700000000::buy::3::12::5.
    EXPECT_EQ(request.action, "1700000000::buy::3::12::5");
}

// What the player types reaches the server as the one field it was typed into.
TEST_F(GameDataRequestsTest, TypedTextArrivesAsOneField) {
    server->setOverride("news/news_send",
                        gameserver::RouteOverride::cannedText(R"({"result_code":0})"));
    server->setOverride("user/setUserName",
                        gameserver::RouteOverride::cannedText(R"({"result_code":0})"));
    int answers = 0;
    GameData* store = GameData::getInstance();
    // Uses the characters that mean something in a form body: & separates fields, = ends a name,
    // and a bare + is read back as a space. The last character is two bytes in UTF-8, which must
    // arrive as the same two bytes.
    store->getNewsSend([&](bool) { ++answers; }, 7, 1, "a&b=c d+\xC3\xA9");
    // The second request goes out only after the first is answered, so log[0] and log[1] have a
    // known order.
    ASSERT_TRUE(waitFor([&] { return answers == 1; }));
    // Posted without encoding, this name would be cut to "Vell" and would add a chr_type=9 ahead
    // of the real chr_type=2.
    store->updateUserName([&](const std::string&) { ++answers; }, "Vell&chr_type=9", 2);
    ASSERT_TRUE(waitFor([&] { return answers == 2; }));

    const auto log = requestsAfter(2);
    // Fatal, because the entries are read by index below.
    ASSERT_EQ(log.size(), 2u);
    expectPosted(log[0], "news/news_send",
                 {{"target_id", "7"}, {"msg", "a&b=c d+\xC3\xA9"}, {"msg_type", "1"}});
    // The parsed fields only prove that the value survives the round trip; this looks at the bytes
    // sent. & becomes %26, = becomes %3D, the space becomes +, the plus becomes %2B, and the
    // accented letter becomes %C3%A9. The & on both sides shows that the value ends where the next
    // field begins.
    EXPECT_NE(log[0].body.find("&msg=a%26b%3Dc+d%2B%C3%A9&"), std::string::npos) << log[0].body;
    expectPosted(log[1], "user/setUserName", {{"username", "Vell&chr_type=9"}, {"chr_type", "2"}});
}

TEST_F(GameDataRequestsTest, TheBankSendsSigned64BitAmounts) {
    server->setOverride("user/bank", gameserver::RouteOverride::cannedText(R"({"result_code":0})"));
    // The negative amount would show a conversion to unsigned. The large one exceeds 4294967295,
    // so cutting it to 32 bits would post 705032704.
    const int64_t amounts[] = {-500, 5000000000};
    for (int64_t amount : amounts) {
        SCOPED_TRACE(amount);
        // Without this the second amount would find two requests in the log.
        server->clearLog();
        bool answered = false;
        GameData::getInstance()->getBankDo([&](bool) { answered = true; }, amount);
        ASSERT_TRUE(waitFor([&] { return answered; }));
        // Compares the decimal text, so a sign, a separator or an exponent in the wrong place
        // would count as a difference.
        EXPECT_EQ(onlyRequest().field("coin"), std::to_string(amount));
    }
}

// The battle sound plays before the request, also when the transfer then fails, and only while
// the sound setting is on; the request goes either way.
TEST_F(GameDataRequestsTest, TheBattleStartPlaysItsSoundWhenSoundIsOn) {
    using Op = engine::RecordingAudioEngine::Op;
    // The two expectations depend on different inputs: plays follows soundOn, outcome follows
    // transferFails. The second row is the one that separates them, with a sound played for a
    // request that fails.
    const struct {
        const char* name;
        bool soundOn;
        bool transferFails;
        bool plays;
        bool outcome;
    } cases[] = {
        {"sound on", true, false, true, true},
        {"sound on, the transfer fails", true, true, true, false},
        {"sound off", false, false, false, true},
    };
    for (const auto& battle : cases) {
        SCOPED_TRACE(battle.name);
        // Has to come before the call, since the operation decides about the sound while it runs.
        GameData::setIsSound(battle.soundOn);
        // Drops the effects recorded in the pass before, so the count below belongs to this
        // battle.
        audio().clearCalls();
        server->clearLog();
        // A dropped connection makes the transfer itself fail, whereas an answer with result_code
        // 0 still counts as success.
        server->setOverride("battle/battle_proc",
                            battle.transferFails
                                ? gameserver::RouteOverride::dropConnection()
                                : gameserver::RouteOverride::cannedText(R"({"result_code":0})"));
        int calls = 0;
        // Starts as the opposite of the expected value, so the comparison below can hold only
        // through what the callback wrote.
        bool outcome = !battle.outcome;
        GameData::getInstance()->getBattleStartInfo(
            [&](bool ok) {
                ++calls;
                outcome = ok;
            },
            "123");
        // Played by the time the operation returns, before any answer could arrive.
        const auto played = audio().callsOf(Op::PlayEffect);
        // Fatal, because front() is read next. With sound off the list has to be empty, not merely
        // hold another effect.
        ASSERT_EQ(played.size(), battle.plays ? 1u : 0u);
        if (battle.plays) {
            EXPECT_EQ(played.front().path, "sound/effect/battle_industrial.mp3");
        }

        ASSERT_TRUE(waitFor([&] { return calls > 0; }));
        // A failed transfer still runs the callback, with false, so a caller waiting for it is not
        // left hanging.
        EXPECT_EQ(outcome, battle.outcome);
        // Sent once, dropped connection or not: a POST never goes out again on its own.
        const auto sent = requestsAfter(1);
        // The failing pass also expects one entry, so the server has to log the request before it
        // drops the connection.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent.front().field("enemy_id"), "123");
    }
}

// The start-up road: login, then from its callback the user, then the shop.
TEST_F(GameDataRequestsTest, ALoginChainFillsTheCommonUserAndShopDocuments) {
    // No overrides in this test: the server's own routes answer, so the player has to exist
    // beforehand, under the same device text that the client sends.
    ASSERT_TRUE(server->createPlayer(requesttest::kDeviceText, "Vell", 3));
    GameData* store = GameData::getInstance();
    std::vector<std::string> steps;
    // Each request starts inside the callback of the one before, so an operation has to accept a
    // new call at that point. The chain goes on after a failure too, which means three steps
    // arrive either way and the list names the one that failed.
    store->getJoinInfo([&](bool ok) {
        steps.push_back(ok ? "login" : "login failed");
        store->getUserInfo([&](bool ok) {
            steps.push_back(ok ? "user" : "user failed");
            store->getShopInfo([&](bool ok) { steps.push_back(ok ? "shop" : "shop failed"); });
        });
    });
    ASSERT_TRUE(waitFor([&] { return steps.size() == 3; }));
    // Checks the order along with the success of each step.
    EXPECT_EQ(steps, (std::vector<std::string>{"login", "user", "shop"}));

    // Read after the user and shop answers have come in, so those must not have overwritten the
    // login's document.
    EXPECT_EQ(getInt(GameData::getSubDictionary_json(store->m_commonDoc, "result_code")), 1);

    // A reference into the store's document, usable only until another answer replaces that
    // document. No further request is sent below.
    const rapidjson::Value& user = GameData::getSubDictionary_json(store->m_userDoc, "g_user_info");
    rapidjson::Document stored;
    // An unknown player yields the text "null", which parses to a value that is no object, and the
    // ASSERT below then stops the test with a clear failure. Parse() copies the strings it keeps,
    // so the temporary text may go away after this statement.
    stored.Parse(server->userInfo(requesttest::kDeviceText).value_or("null").c_str());
    ASSERT_TRUE(stored.IsObject());
    // Compares the client's copy with the server's own record. Both go through jsonText(), so a
    // number sent as a string, 3 against "3", counts as a difference.
    for (const char* member : {"user_id", "user_name", "chr_type", "level", "coin", "cash"}) {
        SCOPED_TRACE(member);
        EXPECT_EQ(jsonText(GameData::getSubDictionary_json(user, member)),
                  jsonText(GameData::getSubDictionary_json(stored, member)));
    }
    // The loop would also pass if both sides were wrong in the same way; this ties the name to the
    // one given to createPlayer().
    EXPECT_EQ(jsonText(GameData::getSubDictionary_json(user, "user_name")), "\"Vell\"");
    EXPECT_TRUE(GameData::getSubDictionary_json(store->m_userDoc, "top_line_notice").IsArray());

    const rapidjson::Value& shop = GameData::getSubDictionary_json(store->m_shopDoc, "shop_data");
    // Type and size are checked fatally first, since shop[0] is valid only on an array with at
    // least one element.
    ASSERT_TRUE(shop.IsArray());
    ASSERT_FALSE(shop.Empty());
    EXPECT_EQ(jsonText(GameData::getSubDictionary_json(shop[0], "item_name")), "\"Energy Refill\"");
}

}  // namespace
