/*
 * Holds the fixed list of module and action pairs, each with an answer kind and a request type,
 * and finds a row from the text "module/action". The list is a compile-time constant that lives as
 * long as the program, so the pointers and spans handed out stay valid and need no lock. Looking
 * up a name splits it at the first slash, and ActionRoute::name joins the two parts again in the
 * same form.
 */
#include "server/http/RouteTable.h"

#include <array>

namespace gameserver {

namespace {

// Short forms for the third column of the table below; the fourth column takes one of the request
// types.
constexpr AnswerKind Y = AnswerKind::YesNo;
constexpr AnswerKind T = AnswerKind::Text;

// Request types of the documents the client stores yes/no answers into.
constexpr int kData = 0;
// The numbers have gaps (7, 9, 12, 13, 18 and 20 are not named here), so take a new one from the
// client's numbering and not by counting on.
constexpr int kUser = 1;
constexpr int kUnit = 2;
constexpr int kBuilding = 3;
constexpr int kWonder = 4;
// Given to wonder/main; clanwonder/main has kClan instead.
constexpr int kAlliance = 5;
// The type follows the document and not the module: user/worldmsg has this one too, next to the
// rows of the news module.
constexpr int kNews = 6;
constexpr int kProfile = 8;
constexpr int kBattleList = 10;
// Shared by battle/wanted_list and battle/alliance_wanted_list.
constexpr int kWantedList = 11;
constexpr int kClan = 14;
constexpr int kMission = 15;
// Used by rows of many modules, among them home, shop, battle and clan, so a request type alone
// does not tell which route was asked for.
constexpr int kCommon = 16;
constexpr int kBossJoin = 17;
// Belongs to battle/battle_proc; the battle_proc rows of teambattle, clanwar and tarvok answer
// with text and have kData.
constexpr int kBattleProc = 19;
constexpr int kShop = 21;
constexpr int kShopBuy = 22;

// The array takes its size from the rows, so a new row needs no count changed. Each text row has
// kData and each yes/no row another type, a pairing that a new row should keep. A pair must not
// appear twice, because the search stops at the first match and the second row would not be
// reached.
constexpr std::array kActions = {
    // Start and player.
    ActionRoute{"home", "login", Y, kCommon},
    ActionRoute{"user", "main", Y, kUser},
    ActionRoute{"user", "setting", Y, kUser},
    ActionRoute{"user", "setUserName", T, kData},
    ActionRoute{"user", "tutorial", T, kData},
    ActionRoute{"user", "worldmsg", Y, kNews},
    ActionRoute{"user", "scout", Y, kCommon},
    ActionRoute{"user", "ranking", Y, kCommon},
    ActionRoute{"user", "ranking_reward", Y, kCommon},
    ActionRoute{"user", "profile", Y, kProfile},
    ActionRoute{"user", "hospital", Y, kUser},
    ActionRoute{"user", "bank", Y, kUser},
    ActionRoute{"user", "update_skill_point", Y, kUser},
    // News.
    ActionRoute{"news", "main", Y, kNews},
    ActionRoute{"news", "news_send", Y, kNews},
    // Item shop.
    ActionRoute{"shop", "main", Y, kShop},
    ActionRoute{"shop", "buy_item", Y, kShopBuy},
    ActionRoute{"shop", "use_item", Y, kCommon},
    // Army and missions.
    ActionRoute{"mission", "main", Y, kMission},
    ActionRoute{"mission", "mission_do_proc", Y, kCommon},
    ActionRoute{"mission", "loot_unit_proc", T, kData},
    ActionRoute{"unit", "main", Y, kUnit},
    ActionRoute{"unit", "buy_sell_proc", T, kData},
    ActionRoute{"unit", "combine", Y, kCommon},
    ActionRoute{"unit", "restore", Y, kCommon},
    // Economy.
    ActionRoute{"building", "main", Y, kBuilding},
    ActionRoute{"building", "buy_sell_proc", T, kData},
    ActionRoute{"wonder", "main", Y, kWonder},
    ActionRoute{"wonder", "buy_sell_proc", T, kData},
    // Player battles.
    ActionRoute{"battle", "battle_proc", Y, kBattleProc},
    ActionRoute{"battle", "battle_list", Y, kBattleList},
    ActionRoute{"battle", "wanted_list", Y, kWantedList},
    ActionRoute{"battle", "alliance_wanted_list", Y, kWantedList},
    ActionRoute{"battle", "wanted_list_count", T, kData},
    ActionRoute{"battle", "placing_reward", T, kData},
    ActionRoute{"battle", "alliance_revenge_ins", T, kData},
    // Bosses.
    ActionRoute{"battle", "boss_summon_list", Y, kCommon},
    ActionRoute{"battle", "boss_world_list", Y, kCommon},
    ActionRoute{"battle", "boss_summon_allows", Y, kCommon},
    ActionRoute{"battle", "boss_summon", Y, kCommon},
    ActionRoute{"battle", "boss_join", Y, kBossJoin},
    ActionRoute{"battle", "boss_attack", T, kData},
    ActionRoute{"battle", "boss_delete", T, kData},
    ActionRoute{"battle", "boss_chat", T, kData},
    ActionRoute{"battle", "boss_join_users", T, kData},
    // Team battle, clan war and arena.
    ActionRoute{"teambattle", "main", Y, kCommon},
    ActionRoute{"teambattle", "view", T, kData},
    ActionRoute{"teambattle", "join_users", T, kData},
    ActionRoute{"teambattle", "chat", T, kData},
    ActionRoute{"teambattle", "battle_proc", T, kData},
    ActionRoute{"clanwar", "main", Y, kCommon},
    ActionRoute{"clanwar", "view", T, kData},
    ActionRoute{"clanwar", "join_users", T, kData},
    ActionRoute{"clanwar", "chat", T, kData},
    ActionRoute{"clanwar", "battle_proc", T, kData},
    ActionRoute{"tarvok", "main", Y, kCommon},
    ActionRoute{"tarvok", "view", T, kData},
    ActionRoute{"tarvok", "join_users", T, kData},
    ActionRoute{"tarvok", "chat", T, kData},
    ActionRoute{"tarvok", "battle_proc", T, kData},
    // Alliances and the broadcast.
    ActionRoute{"alliance", "main", Y, kAlliance},
    ActionRoute{"alliance", "invite_friend", T, kData},
    ActionRoute{"alliance", "accept_alliance", T, kData},
    ActionRoute{"alliance", "accept_all_alliance", T, kData},
    ActionRoute{"alliance", "remove_alliance", T, kData},
    ActionRoute{"news", "broadcast_message", Y, kNews},
    // Player profile.
    ActionRoute{"office", "office_update_hello_msg", Y, kCommon},
    // Clan.
    ActionRoute{"clan", "main", Y, kClan},
    ActionRoute{"clan", "chat", Y, kClan},
    ActionRoute{"clan", "manage", Y, kClan},
    ActionRoute{"clan", "chat_send", Y, kClan},
    ActionRoute{"clan", "info", T, kData},
    ActionRoute{"clan", "join", T, kData},
    ActionRoute{"clan", "joincancel", T, kData},
    ActionRoute{"clan", "create", Y, kClan},
    ActionRoute{"clan", "search", Y, kCommon},
    ActionRoute{"clan", "recommand", Y, kCommon},
    ActionRoute{"clan", "ranking", Y, kCommon},
    ActionRoute{"clan", "ranking_reward", Y, kCommon},
    ActionRoute{"clan", "approve", Y, kCommon},
    ActionRoute{"clan", "changegrade", Y, kCommon},
    ActionRoute{"clan", "mandate", Y, kClan},
    ActionRoute{"clan", "expel", Y, kClan},
    ActionRoute{"clan", "secession", Y, kCommon},
    ActionRoute{"clan", "disband", Y, kCommon},
    ActionRoute{"clan", "msg", T, kData},
    ActionRoute{"clan", "donation", T, kData},
    ActionRoute{"clanwonder", "main", Y, kClan},
    ActionRoute{"clanwonder", "buy_sell_proc", T, kData},
};

}  // namespace

std::string ActionRoute::name() const {
    // A row with "user" and "main" gives "user/main", which RouteTable::find accepts.
    std::string text(module);
    text += '/';
    text += action;
    return text;
}

std::span<const ActionRoute> RouteTable::actions() {
    // A view of the table itself, in the order of the rows, without a copy.
    return kActions;
}

const ActionRoute* RouteTable::find(std::string_view name) {
    const size_t slash = name.find('/');
    // A name without a slash, such as "server_check.php", is no action and gives nullptr.
    if (slash == std::string_view::npos) return nullptr;
    const std::string_view module = name.substr(0, slash);
    // Later slashes stay in the action: "user/main/x" looks for the action "main/x", which no row
    // has.
    const std::string_view action = name.substr(slash + 1);
    // Iterates by reference because the address of the row is returned; with a copy it would point
    // to a dead local.
    for (const auto& route : kActions) {
        // Both parts must match, since actions such as "main" and "chat" occur under several
        // modules. Case counts: "user/setUserName" is found, "user/setusername" is not.
        if (route.module == module && route.action == action) return &route;
    }
    return nullptr;
}

}  // namespace gameserver
