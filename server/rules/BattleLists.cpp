/*
 * Builds the battle screen's lists as JSON answers without changing the store. Each list starts
 * from the asking player's record, filters stored players, fixture opponents or postings, and
 * turns what is left into rows of a common shape. battleList builds its rows directly in the
 * answer's allocator, while the two wanted lists build theirs in a separate document that
 * listAnswer copies from. That difference decides which values may be moved and which must be
 * copied, since a rapidjson value does not own the memory its allocator gave it.
 */
#include "server/rules/BattleLists.h"

#include "server/rules/BattleBoard.h"
#include "server/rules/ClanRules.h"
#include "server/rules/RuleContext.h"
#include "server/rules/SocialRules.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"
#include "server/world/PlayerStore.h"
#include "server/world/RandomSource.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace gameserver {

namespace {

using Allocator = JsonTools::Allocator;

void setId(rapidjson::Value& row, std::string_view name, int64_t id, Allocator& allocator) {
    JsonTools::setText(row, name, std::to_string(id), allocator);
}

// A stored player as the lists show a player.
rapidjson::Value playerRow(const PlayerRecord& player, Allocator& allocator) {
    // The figures keep the same names in the row as in the player's info, so one loop serves both
    // sides. The strings are placed in the allocator given, which must outlive the row.
    rapidjson::Value row(rapidjson::kObjectType);
    setId(row, "user_id", player.info("user_id"), allocator);
    JsonTools::setText(row, "user_name", player.infoText("user_name"), allocator);
    for (const char* figure : {"level", "nation_id", "friend_count", "trophy"}) {
        JsonTools::setInteger(row, figure, player.info(figure), allocator);
    }
    return row;
}

// An opponent row: a stored player with its clan (null without one), or a fixture's opponent.
rapidjson::Value opponentRow(RuleContext& context, const PlayerRecord& player,
                             Allocator& allocator) {
    rapidjson::Value row = playerRow(player, allocator);
    const rapidjson::Value clan = ClanRules::clanInfo(context, player.info("user_id"), allocator);
    // A clan_id above zero is the sign of a clan. Without one the name is still sent, as an
    // explicit null, so rows have the same members either way.
    if (JsonTools::integer(clan, "clan_id") > 0) {
        JsonTools::setText(row, "clan_name", JsonTools::text(clan, "clan_name"), allocator);
    } else {
        JsonTools::set(row, "clan_name", rapidjson::Value(), allocator);
    }
    JsonTools::setInteger(row, "clan_logo", JsonTools::integer(clan, "clan_logo"), allocator);
    return row;
}

rapidjson::Value fixtureRow(const rapidjson::Value& opponent, Allocator& allocator) {
    // A deep copy, because the row is changed below and the fixture is shared by all requests. It
    // also puts the row in the answer's allocator, like the rows of stored players.
    rapidjson::Value row(opponent, allocator);
    // Replaces the fixture's numeric id with decimal text, matching the rows of playerRow.
    setId(row, "user_id", JsonTools::integer(opponent, "user_id"), allocator);
    if (!JsonTools::member(row, "clan_name")) {
        JsonTools::set(row, "clan_name", rapidjson::Value(), allocator);
    }
    return row;
}

bool near(int64_t level, int64_t own, int64_t range) {
    // Both ends count: an own level of 10 with a range of 3 accepts levels 7 to 13.
    return level >= own - range && level <= own + range;
}

// Picks up to `count` of the rows, in an order drawn from the random source.
rapidjson::Value drawn(std::vector<rapidjson::Value> rows, size_t count, RandomSource& random,
                       Allocator& allocator) {
    // Shuffles from the back, swapping each place with one drawn from those up to and including
    // it, so index(i) must yield 0 to i - 1. The whole vector is shuffled before the cut, which
    // lets rows from the end of the vector, such as the fixture opponents, reach the list too.
    // With no rows or just one, nothing is drawn.
    for (size_t i = rows.size(); i > 1; --i) {
        // rapidjson refuses to take a value's place from itself.
        const size_t other = random.index(i);
        if (other != i - 1) std::swap(rows[i - 1], rows[other]);
    }
    rapidjson::Value list(rapidjson::kArrayType);
    // Moving passes on the row's pointers without copying, so the rows must have been built with
    // this same allocator.
    for (size_t i = 0; i < rows.size() && i < count; ++i)
        list.PushBack(std::move(rows[i]), allocator);
    return list;
}

int64_t openBounties(const rapidjson::Value& world) {
    const auto* bounties = JsonTools::member(world, BattleBoard::kBounties);
    // The world is read-only here, so BattleBoard::list(), which would create a missing array,
    // cannot be used; no list simply counts as no bounties.
    if (!bounties || !bounties->IsArray()) return 0;
    return std::count_if(bounties->Begin(), bounties->End(), &BattleBoard::isOpenBounty);
}

const rapidjson::Value& battleWorld(RuleContext& context) {
    return context.store.world(std::string(BattleBoard::kArea));
}

rapidjson::Document listAnswer(RuleContext& context, const PlayerRecord& record,
                               rapidjson::Value rows) {
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    // The rows live in the caller's document, which is destroyed when the action returns. The deep
    // copy into the answer's own allocator keeps the answer from pointing into freed memory.
    JsonTools::set(answer, "battle_list", rapidjson::Value(rows, allocator), allocator);
    JsonTools::set(answer, "g_user_info", context.userInfo(record, allocator), allocator);
    return answer;
}

}  // namespace

ActionAnswer BattleLists::battleList(RuleContext& context) {
    const PlayerRecord record(*context.storedPlayer());
    const int64_t ownId = record.info("user_id");
    const int64_t ownLevel = record.info("level");
    const int64_t range = BattleBoard::figure(context.catalogue, "level_range");
    auto answer = JsonTools::answer(kResultOk, "");
    // The rows share this allocator, so the drawn ones can be moved into the answer; those not
    // drawn keep their memory until the answer is destroyed.
    auto& allocator = answer.GetAllocator();
    std::vector<rapidjson::Value> rows;
    for (const auto& [device, state] : context.store.players()) {
        const PlayerRecord player(state);
        // The player is left out by user id, since its own level would otherwise always pass the
        // range test.
        if (player.info("user_id") == ownId || !near(player.info("level"), ownLevel, range)) {
            continue;
        }
        rows.push_back(opponentRow(context, player, allocator));
    }
    for (const auto& opponent : BattleBoard::opponents(context.catalogue).GetArray()) {
        if (near(JsonTools::integer(opponent, "level"), ownLevel, range)) {
            rows.push_back(fixtureRow(opponent, allocator));
        }
    }
    // A negative size would turn into a huge count when cast to size_t and let every row through,
    // so it is raised to 0 first.
    const auto size = static_cast<size_t>(
        std::max<int64_t>(BattleBoard::figure(context.catalogue, "list_size"), 0));
    JsonTools::set(answer, "battle_list", drawn(std::move(rows), size, context.random, allocator),
                   allocator);
    JsonTools::setInteger(answer, "wanted_count", openBounties(battleWorld(context)), allocator);
    return ActionAnswer::json(answer);
}

ActionAnswer BattleLists::wantedListCount(RuleContext& context) {
    auto answer = JsonTools::answer(kResultOk, "");
    JsonTools::setInteger(answer, "wanted_count", openBounties(battleWorld(context)),
                          answer.GetAllocator());
    return ActionAnswer::json(answer);
}

ActionAnswer BattleLists::wantedList(RuleContext& context) {
    const PlayerRecord record(*context.storedPlayer());
    // Holds the memory of the rows until listAnswer has copied them, so it must stay alive until
    // the return statement is done.
    rapidjson::Document rowsDocument;
    auto& allocator = rowsDocument.GetAllocator();
    rapidjson::Value rows(rapidjson::kArrayType);
    const auto* bounties = JsonTools::member(battleWorld(context), BattleBoard::kBounties);
    if (bounties && bounties->IsArray()) {
        for (const auto& bounty : bounties->GetArray()) {
            const auto* target =
                context.store.findByUserId(JsonTools::integer(bounty, "target_id"));
            // The row is built from the target's record, so a bounty whose target is not found in
            // the store is left out. A sender that is not found only leaves its name empty.
            if (!BattleBoard::isOpenBounty(bounty) || !target) continue;
            rapidjson::Value row = playerRow(PlayerRecord(*target), allocator);
            const auto* sender =
                context.store.findByUserId(JsonTools::integer(bounty, "sender_id"));
            JsonTools::setText(row, "sender_name",
                               sender ? PlayerRecord(*sender).infoText("user_name") : "",
                               allocator);
            JsonTools::setInteger(row, "reward_coin", JsonTools::integer(bounty, "reward_coin"),
                                  allocator);
            setId(row, "hit_id", JsonTools::integer(bounty, "hit_id"), allocator);
            rows.PushBack(std::move(row), allocator);
        }
    }
    return ActionAnswer::json(listAnswer(context, record, std::move(rows)));
}

ActionAnswer BattleLists::allianceWantedList(RuleContext& context) {
    const PlayerRecord record(*context.storedPlayer());
    // Taken once from the asking player's record, before the loop, as the same ids are searched
    // for every posting.
    const std::vector<int64_t> allies = SocialRules::allies(record);
    rapidjson::Document rowsDocument;
    auto& allocator = rowsDocument.GetAllocator();
    rapidjson::Value rows(rapidjson::kArrayType);
    const auto* postings = JsonTools::member(battleWorld(context), BattleBoard::kRevenge);
    if (postings && postings->IsArray()) {
        for (const auto& posting : postings->GetArray()) {
            const int64_t posterId = JsonTools::integer(posting, "poster_id");
            const auto* poster = context.store.findByUserId(posterId);
            const auto* target =
                context.store.findByUserId(JsonTools::integer(posting, "target_id"));
            // The null tests must come before the row is built, because both the target and the
            // poster are dereferenced there. The request must also come from an ally of the asking
            // player.
            if (!BattleBoard::isOpenRevenge(posting, context.now) || !poster || !target ||
                std::find(allies.begin(), allies.end(), posterId) == allies.end()) {
                continue;
            }
            rapidjson::Value row = playerRow(PlayerRecord(*target), allocator);
            JsonTools::setText(row, "friend_name", PlayerRecord(*poster).infoText("user_name"),
                               allocator);
            setId(row, "hit_id", JsonTools::integer(posting, "hit_id"), allocator);
            // A posting at 1000 seen at 4600 gives 3600. The isOpenRevenge test above keeps the
            // figure between 0 and kRevengeSeconds - 1.
            JsonTools::setInteger(row, "cool_time",
                                  context.now - JsonTools::integer(posting, "posted_at"),
                                  allocator);
            rows.PushBack(std::move(row), allocator);
        }
    }
    return ActionAnswer::json(listAnswer(context, record, std::move(rows)));
}

}  // namespace gameserver
