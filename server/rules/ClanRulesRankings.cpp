// The clan and player rankings (clan/ranking, user/ranking) and the standings of their running
// tournaments (clan/ranking_reward, user/ranking_reward), made from the clan world and every
// stored player: clans by their members' trophies, players by their own.

#include "server/rules/ClanRules.h"

#include "server/rules/ClanAnswer.h"
#include "server/rules/RankingBoard.h"
#include "server/rules/RuleContext.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"
#include "server/world/PlayerStore.h"

#include <functional>
#include <string>

namespace gameserver {

namespace {

// Reads every stored player afresh at each call, with or without a clan, so the board reflects the
// trophies at that moment.
RankingBoard playerBoard(const PlayerStore& store) {
    std::vector<RankingBoard::Entry> entries;
    for (const auto& [device, state] : store.players()) {
        const PlayerRecord player(state);
        entries.push_back({player.info("user_id"), player.info("trophy")});
    }
    return RankingBoard(std::move(entries));
}

// The member name is a parameter because clan answers use end_time and player answers
// end_time_user.
void setTournamentEnd(rapidjson::Document& answer, const char* member, int64_t now) {
    JsonTools::setInteger(answer, member, RankingBoard::secondsToTournamentEnd(now),
                          answer.GetAllocator());
}

// Pairs each clan's id with the trophies that ClanAnswer works out for it. The board keeps ids and
// no pointers, so rows are made later by looking the clan up again.
RankingBoard clanBoard(const ClanAnswer& clans, ClanWorld& world) {
    std::vector<RankingBoard::Entry> entries;
    for (const auto& clan : world.clans().GetArray()) {
        entries.push_back({JsonTools::integer(clan, "clan_id"), clans.trophies(clan)});
    }
    return RankingBoard(std::move(entries));
}

// A player's row with their clan, or null clan_name and clan_id without one.
rapidjson::Value rankedPlayerRow(const ClanAnswer& clans, ClanWorld& world, int64_t userId,
                                 rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value row = clans.playerRow(userId);
    // Replaces the number by its text, so 1200 is sent as "1200". The ranks added by the callers
    // stay numbers.
    JsonTools::setText(row, "trophy", std::to_string(JsonTools::integer(row, "trophy")), allocator);
    const auto* clan = world.clanOf(userId);
    // Both values start as JSON null and are written either way, so the row has the same members
    // with and without a clan. clan_logo differs: it falls back to 0.
    rapidjson::Value name;
    rapidjson::Value id;
    if (clan) {
        // Passing the allocator makes the value copy the characters, so the row does not depend on
        // the clan's own string.
        name.SetString(JsonTools::text(*clan, "clan_name").c_str(), allocator);
        id.SetInt64(JsonTools::integer(*clan, "clan_id"));
    }
    JsonTools::set(row, "clan_name", std::move(name), allocator);
    JsonTools::set(row, "clan_id", std::move(id), allocator);
    JsonTools::setInteger(row, "clan_logo", clan ? JsonTools::integer(*clan, "clan_logo") : 0,
                          allocator);
    return row;
}

// The members a ranking answer names: the best rows, the own window, the own rank and the
// seconds to the tournament's end.
struct RankingMembers {
    const char* list;
    const char* window;
    const char* rank;
    const char* end;
};
// The two sets keep fillRanking free of names, so both rankings share its steps and differ only in
// these keys and in the row maker.
constexpr RankingMembers kClanRankingMembers{"clan_list", "myclan_list", "myclan_rank", "end_time"};
constexpr RankingMembers kUserRankingMembers{"user_list", "my_list", "my_rank", "end_time_user"};

// The best rows of the board, the window around `rank` (empty for rank 0), the rank and the
// tournament's end; rowOf makes the row of an entry's id.
void fillRanking(rapidjson::Document& answer, const RankingBoard& board, size_t rank,
                 const RankingMembers& members, int64_t now,
                 const std::function<rapidjson::Value(int64_t)>& rowOf) {
    auto& allocator = answer.GetAllocator();
    // Takes positions counted from 0, with end left out: rows(0, 30) covers places 1 to 30. The
    // caller must keep end within the board's size.
    const auto rows = [&](size_t first, size_t end) {
        rapidjson::Value list(rapidjson::kArrayType);
        for (size_t i = first; i < end; ++i) list.PushBack(rowOf(board.entries()[i].id), allocator);
        return list;
    };
    // With fewer than 30 entries the whole board is listed; without this limit the loop would read
    // past its end.
    JsonTools::set(answer, members.list,
                   rows(0, std::min(board.entries().size(), ClanRules::kRankedRows)), allocator);
    const auto window = board.windowAround(rank);
    JsonTools::set(answer, members.window, rows(window.first, window.end), allocator);
    // A rank of 0 is sent as it is and means no place on the board.
    JsonTools::setInteger(answer, members.rank, static_cast<int64_t>(rank), allocator);
    setTournamentEnd(answer, members.end, now);
}

}  // namespace

// Ranks all clans of the world, full or not, and shows the window around the caller's own.
ActionAnswer ClanRules::clanRanking(RuleContext& context) {
    Caller caller(context);
    auto answer = JsonTools::answer(kResultOk, "");
    const ClanAnswer clans(context.store, answer.GetAllocator());
    const RankingBoard board = clanBoard(clans, caller.world);
    // Without a clan the rank is 0, so the own window comes back empty while the best clans are
    // still listed.
    const size_t rank = caller.clan ? board.rankOf(JsonTools::integer(*caller.clan, "clan_id")) : 0;
    // The lookup can be dereferenced because the ids on the board were taken from this same world,
    // which does not change in between.
    fillRanking(answer, board, rank, kClanRankingMembers, context.now,
                [&](int64_t clanId) { return clans.guildRow(*caller.world.clan(clanId)); });
    return ActionAnswer::json(answer);
}

// Here the caller is ranked by their own id, so having no clan does not affect their place, only
// the clan members of their row.
ActionAnswer ClanRules::userRanking(RuleContext& context) {
    Caller caller(context);
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    const ClanAnswer clans(context.store, allocator);
    const RankingBoard board = playerBoard(context.store);
    // The row maker holds references to locals. That works because fillRanking calls it before
    // returning and does not keep it.
    fillRanking(
        answer, board, board.rankOf(caller.userId), kUserRankingMembers, context.now,
        [&](int64_t userId) { return rankedPlayerRow(clans, caller.world, userId, allocator); });
    return ActionAnswer::json(answer);
}

// Lists the standings only: nothing is granted or stored. The result is one flat array, clan after
// clan. A clan in second place with three members gives three rows with clan_rank 2 and user_rank
// 1, 2 and 3.
ActionAnswer ClanRules::clanRankingReward(RuleContext& context) {
    Caller caller(context);
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    const ClanAnswer clans(context.store, allocator);
    const RankingBoard board = clanBoard(clans, caller.world);
    rapidjson::Value rows(rapidjson::kArrayType);
    const size_t rewarded = std::min(board.entries().size(), kRewardedClans);
    // Places count from 1 and entries from 0, hence the place - 1 in the lookup.
    for (size_t place = 1; place <= rewarded; ++place) {
        const auto& clan = *caller.world.clan(board.entries()[place - 1].id);
        // Each clan's members, best first, numbered within the clan.
        std::vector<RankingBoard::Entry> members;
        for (const auto& member : ClanWorld::list(clan, "members").GetArray()) {
            const int64_t userId = JsonTools::integer(member, "user_id");
            const auto* state = context.store.findByUserId(userId);
            // A member whose player is not found in the store counts with 0 trophies and still
            // gets a row.
            members.push_back({userId, state ? PlayerRecord(*state).info("trophy") : 0});
        }
        // The same board type orders the members inside one clan, so user_rank here is a place
        // within the clan and not among all players.
        const RankingBoard roster(std::move(members));
        for (size_t i = 0; i < roster.entries().size(); ++i) {
            auto row = rankedPlayerRow(clans, caller.world, roster.entries()[i].id, allocator);
            JsonTools::setInteger(row, "user_rank", static_cast<int64_t>(i + 1), allocator);
            JsonTools::setInteger(row, "clan_rank", static_cast<int64_t>(place), allocator);
            rows.PushBack(std::move(row), allocator);
        }
    }
    JsonTools::set(answer, "guild_reward_list", std::move(rows), allocator);
    setTournamentEnd(answer, "end_time", context.now);
    return ActionAnswer::json(answer);
}

// Here user_rank is the place among all stored players, up to 100. The caller serves only to reach
// the clan world; their own rank is not part of this answer.
ActionAnswer ClanRules::userRankingReward(RuleContext& context) {
    Caller caller(context);
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    const ClanAnswer clans(context.store, allocator);
    const RankingBoard board = playerBoard(context.store);
    rapidjson::Value rows(rapidjson::kArrayType);
    // With fewer than 100 players, each of them is listed.
    const size_t rewarded = std::min(board.entries().size(), kRewardedPlayers);
    for (size_t i = 0; i < rewarded; ++i) {
        auto row = rankedPlayerRow(clans, caller.world, board.entries()[i].id, allocator);
        JsonTools::setInteger(row, "user_rank", static_cast<int64_t>(i + 1), allocator);
        rows.PushBack(std::move(row), allocator);
    }
    JsonTools::set(answer, "user_reward_list", std::move(rows), allocator);
    setTournamentEnd(answer, "end_time_user", context.now);
    return ActionAnswer::json(answer);
}

}  // namespace gameserver
