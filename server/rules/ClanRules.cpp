/*
 * Serves the read-only clan pages and holds the helpers shared by the other clan rules. A request
 * path is matched to a static method through the table that area() hands out. Each page builds a
 * Caller, which ties the player's record to the shared clan world, reads that world and shapes the
 * JSON through ClanAnswer. The pages here return their answer directly, while rules that change
 * something go through the same Caller and the refusal helpers, then finish with context.commit.
 * Checks come before any use of caller.clan, because it is null for a player without a clan.
 */
#include "server/rules/ClanRules.h"

#include "server/rules/ClanAnswer.h"
#include "server/rules/GameRules.h"
#include "server/rules/RuleContext.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerStore.h"
#include "server/world/Utf8Text.h"

#include <algorithm>
#include <array>
#include <vector>

namespace gameserver {

namespace {

// Who holds each right: the leader, the elders, the members.
struct RightRow {
    ClanRules::Right right;
    bool leader;
    bool elder;
    bool member;
    // Sent by refusalOf as the answer's message when the grade lacks this right.
    const char* refusal;
};
constexpr const char* kLeaderOnly = "Only the clan leader may do this";
// One row is needed for each value of Right, since rightRow looks rows up by value and not by
// position. The leader holds every right but kLeave, so a clan cannot lose its leader by
// secession.
constexpr std::array<RightRow, 8> kRights = {{
    {ClanRules::Right::kManage, true, false, false, kLeaderOnly},
    {ClanRules::Right::kApprove, true, false, false, kLeaderOnly},
    {ClanRules::Right::kChangeGrade, true, false, false, kLeaderOnly},
    {ClanRules::Right::kMandate, true, false, false, kLeaderOnly},
    {ClanRules::Right::kExpel, true, false, false, kLeaderOnly},
    {ClanRules::Right::kDisband, true, false, false, kLeaderOnly},
    {ClanRules::Right::kMessage, true, true, false,
     "Only the clan leader and the elders may change the clan message"},
    {ClanRules::Right::kLeave, false, true, true,
     "The clan leader cannot leave the clan; hand the leadership over first"},
}};

// Dereferences the search result directly, so a Right without a row in kRights would read past the
// table. A new enum value needs its row in the same change.
const RightRow& rightRow(ClanRules::Right right) {
    return *std::find_if(kRights.begin(), kRights.end(),
                         [right](const RightRow& row) { return row.right == right; });
}

// The path is the key and need not match the method's name: clan/msg runs message and
// clan/recommand runs recommend. The array's size is deduced from the rows, so adding one needs no
// count, unlike kRights.
constexpr std::array kRules = {
    Rule{"clan/main", true, &ClanRules::main},
    Rule{"clan/chat", true, &ClanRules::chat},
    Rule{"clan/manage", true, &ClanRules::manage},
    Rule{"clan/info", true, &ClanRules::info},
    Rule{"clan/search", true, &ClanRules::search},
    Rule{"clan/recommand", true, &ClanRules::recommend},
    Rule{"clan/create", true, &ClanRules::create},
    Rule{"clan/join", true, &ClanRules::join},
    Rule{"clan/joincancel", true, &ClanRules::joinCancel},
    Rule{"clan/approve", true, &ClanRules::approve},
    Rule{"clan/secession", true, &ClanRules::secession},
    Rule{"clan/disband", true, &ClanRules::disband},
    Rule{"clan/changegrade", true, &ClanRules::changeGrade},
    Rule{"clan/mandate", true, &ClanRules::mandate},
    Rule{"clan/expel", true, &ClanRules::expel},
    Rule{"clan/msg", true, &ClanRules::message},
    Rule{"clan/donation", true, &ClanRules::donation},
    Rule{"clan/chat_send", true, &ClanRules::chatSend},
    Rule{"clanwonder/main", true, &ClanRules::wonderMain},
    Rule{"clanwonder/buy_sell_proc", true, &ClanRules::wonderBuySell},
    Rule{"clan/ranking", true, &ClanRules::clanRanking},
    Rule{"clan/ranking_reward", true, &ClanRules::clanRankingReward},
    Rule{"user/ranking", true, &ClanRules::userRanking},
    Rule{"user/ranking_reward", true, &ClanRules::userRankingReward},
};

// Changes A to Z only. Bytes of multi-byte UTF-8 characters fall outside that range and pass
// through unchanged.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares byte by byte after folding ASCII case, so the key "rag" is found in "DRAGONS", while
// accented letters match only in the same case. An empty key would match any text that is not
// empty; search refuses such a key beforehand.
bool containsIgnoringCase(std::string_view text, std::string_view key) {
    return std::search(text.begin(), text.end(), key.begin(), key.end(),
                       [](char a, char b) { return lowerAscii(a) == lowerAscii(b); }) != text.end();
}

}  // namespace

// The player must be stored already, as the pointer is dereferenced at once. The order of the
// members in the struct matters: userId is read from record, clan is looked up with world and
// userId, and entry needs clan. Reordering the fields would initialise some from values not yet
// set.
ClanRules::Caller::Caller(RuleContext& context)
    : record(*context.storedPlayer()),
      userId(record.info("user_id")),
      world(context.world(kArea)),
      clan(world.clanOf(userId)),
      entry(clan ? ClanWorld::member(*clan, userId) : nullptr) {}

// Gives 0 without a roster entry, a grade for which allows() has no case.
int64_t ClanRules::Caller::grade() const {
    return entry ? JsonTools::integer(*entry, "grade") : 0;
}

// A grade outside the three known ones, including the 0 of a player without a clan, has no rights.
bool ClanRules::allows(Right right, int64_t grade) {
    const RightRow& row = rightRow(right);
    switch (grade) {
        case ClanWorld::kLeader:
            return row.leader;
        case ClanWorld::kElder:
            return row.elder;
        case ClanWorld::kMember:
            return row.member;
        default:
            return false;
    }
}

RuleArea ClanRules::area() {
    return {kArea, kRules, &ClanRules::checkFixtures};
}

// Stops at the first problem and leaves its text in error, beginning with the path of the file
// when the fault is found here.
bool ClanRules::checkFixtures(const Catalogue& catalogue, std::string& error) {
    if (!checkWonderFixture(catalogue, error)) return false;
    if (!catalogue.checkObject(kArea, kNewClanFixture, "wonder_effect", error)) return false;
    const auto* newClan = catalogue.fixture(kArea, kNewClanFixture);
    // create copies this fixture for each new clan and adds the founder straight away, so the clan
    // must have room for at least one member.
    if (JsonTools::integer(*newClan, "max_member_count") < 1) {
        error = catalogue.fixturePath(kArea, kNewClanFixture).string() +
                ": \"max_member_count\" must be a positive integer";
        return false;
    }
    // Player fixtures may carry a clan world of their own under "world". Those without one are
    // skipped, the others must pass ClanWorld's check.
    for (const auto& name : catalogue.fixtureNames(GameRules::kPlayersFolder)) {
        const auto* world =
            JsonTools::member(*catalogue.fixture(GameRules::kPlayersFolder, name), "world");
        const auto* clans = world ? JsonTools::member(*world, kArea) : nullptr;
        if (!clans) continue;
        if (std::string problem = ClanWorld::problem(*clans); !problem.empty()) {
            error =
                catalogue.fixturePath(GameRules::kPlayersFolder, name).string() + ": " + problem;
            return false;
        }
    }
    return true;
}

// The value is built with the allocator passed in, so it can be placed in the document which owns
// that allocator and must not outlive it.
rapidjson::Value ClanRules::clanInfo(RuleContext& context, int64_t userId,
                                     rapidjson::Document::AllocatorType& allocator) {
    ClanWorld world(context.world(kArea));
    const auto* clan = world.clanOf(userId);
    if (!clan) return rapidjson::Value();
    return ClanAnswer(context.store, allocator).membership(*clan, userId);
}

ActionAnswer ClanRules::refuse(std::string_view message) {
    return ActionAnswer::failure(kResultRefused, message);
}

// The clan is tested first, so a player without one is told so and not that their grade is too
// low. A nullopt result also guarantees that caller.clan is set, which the calling rules rely on
// when they dereference it.
std::optional<ActionAnswer> ClanRules::refusalOf(const Caller& caller, Right right) {
    if (!caller.clan) return refuse("You are not in a clan");
    if (!allows(right, caller.grade())) return refuse(rightRow(right).refusal);
    return std::nullopt;
}

// The pointer leads into the clan's roster, so it is good only until the roster changes. Whenever
// null is returned, refusal has been filled, and callers dereference it without a further test.
rapidjson::Value* ClanRules::targetMember(RuleContext& context, Caller& caller,
                                          std::optional<ActionAnswer>& refusal) {
    const auto tid = context.integerField("tid", 1, INT32_MAX);
    if (!tid) {
        refusal = RuleContext::invalidParameter("tid");
        return nullptr;
    }
    auto* target = caller.clan ? ClanWorld::member(*caller.clan, *tid) : nullptr;
    // A caller naming their own id gets the same refusal as for a stranger, which keeps a leader
    // from regrading or expelling themselves.
    if (!target || *tid == caller.userId) {
        refusal = refuse("That player is not another member of your clan");
        return nullptr;
    }
    return target;
}

// Has no test of its own for empty text: join and chatSend add one, message does not. The trimmed
// view points into the local typed, so the result is a copy.
std::optional<std::string> ClanRules::typedMessage(RuleContext& context, std::string_view field) {
    const auto typed = context.textField(field);
    if (!typed) return std::nullopt;
    const std::string_view text = Utf8Text::trimmed(*typed);
    // The length is taken after trimming, so surrounding blanks do not count towards the limit of
    // 100.
    if (!Utf8Text::isPrintable(text) || Utf8Text::length(text) > kMaxMessageLength) {
        return std::nullopt;
    }
    return std::string(text);
}

// Shared by create and search, so a key that could not be a clan name is refused as well. Callers
// trim first.
bool ClanRules::acceptableName(std::string_view name) {
    return !name.empty() && Utf8Text::isPrintable(name) &&
           Utf8Text::length(name) <= kMaxNameLength &&
           name.find_first_of(kRefusedNameCharacters) == std::string_view::npos;
}

// Seconds since the last donation, held between 0 and 86,400. A donation 1,000 seconds ago gives
// 1,000 and donation() refuses; one made two days ago gives 86,400 and it accepts. A stored time
// later than now gives 0.
int64_t ClanRules::donationTime(RuleContext& context, const PlayerRecord& record) {
    const auto* donated = JsonTools::member(record.area(kArea), "donated_at");
    if (!donated || !donated->IsInt64()) return kDonationInterval;  // never donated
    return std::clamp<int64_t>(context.now - donated->GetInt64(), 0, kDonationInterval);
}

// Reads the world as it stands at the call, so rules that change the clan call it after their
// changes to show the new state.
rapidjson::Document ClanRules::clanPage(RuleContext& context, Caller& caller) {
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    const ClanAnswer clans(context.store, allocator);
    // Stays a JSON null without a clan, and the member is still written to the answer.
    rapidjson::Value info;
    if (caller.clan) info = clans.clanUserInfo(*caller.clan, donationTime(context, caller.record));
    JsonTools::set(answer, "clan_user_info", std::move(info), allocator);
    rapidjson::Value applied(rapidjson::kArrayType);
    for (const auto& clan : caller.world.clans().GetArray()) {
        if (ClanWorld::application(clan, caller.userId)) {
            applied.PushBack(clans.appliedClanRow(clan), allocator);
        }
    }
    JsonTools::set(answer, "clan_apply", std::move(applied), allocator);
    return answer;
}

ActionAnswer ClanRules::main(RuleContext& context) {
    Caller caller(context);
    return ActionAnswer::json(clanPage(context, caller));
}

// Without a clan, clan_msg is an empty array and not null.
ActionAnswer ClanRules::chat(RuleContext& context) {
    Caller caller(context);
    auto answer = clanPage(context, caller);
    auto& allocator = answer.GetAllocator();
    rapidjson::Value lines(rapidjson::kArrayType);
    if (caller.clan) lines = ClanAnswer(context.store, allocator).chatLines(*caller.clan);
    JsonTools::set(answer, "clan_msg", std::move(lines), allocator);
    return ActionAnswer::json(answer);
}

ActionAnswer ClanRules::manage(RuleContext& context) {
    Caller caller(context);
    if (auto refusal = refusalOf(caller, Right::kManage)) return *refusal;
    auto answer = clanPage(context, caller);
    auto& allocator = answer.GetAllocator();
    // The refusal check above has established that caller.clan is set.
    JsonTools::set(answer, "array_apply_list",
                   ClanAnswer(context.store, allocator).applicationRows(*caller.clan), allocator);
    return ActionAnswer::json(answer);
}

ActionAnswer ClanRules::info(RuleContext& context) {
    const auto clanId = context.integerField("cid", 1, INT32_MAX);
    if (!clanId) return RuleContext::invalidParameter("cid");
    Caller caller(context);
    const auto* clan = caller.world.clan(*clanId);
    if (!clan) return refuse("There is no such clan");
    int64_t status = kMayApply;
    // Membership is tested before applications, so a player with any clan gets kHasClan, also when
    // looking at their own.
    if (caller.clan) {
        status = kHasClan;
    } else if (ClanWorld::application(*clan, caller.userId)) {
        status = kApplied;
    }
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    JsonTools::setInteger(answer, "clan_join_status", status, allocator);
    JsonTools::set(answer, "clan_user_info",
                   ClanAnswer(context.store, allocator).clanUserInfo(*clan, std::nullopt),
                   allocator);
    return ActionAnswer::json(answer);
}

ActionAnswer ClanRules::search(RuleContext& context) {
    const auto typed = context.textField("key");
    // A missing key becomes an empty one, which acceptableName refuses. The view points into
    // typed, which lives until the method returns.
    const std::string_view key = typed ? Utf8Text::trimmed(*typed) : std::string_view();
    if (!acceptableName(key)) return RuleContext::invalidParameter("key");
    Caller caller(context);
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    const ClanAnswer clans(context.store, allocator);
    rapidjson::Value rows(rapidjson::kArrayType);
    for (const auto& clan : caller.world.clans().GetArray()) {
        // Results come in the world's order and stop at 20 rows, without a sign that more clans
        // matched.
        if (rows.Size() >= kSearchRows) break;
        if (containsIgnoringCase(JsonTools::text(clan, "clan_name"), key)) {
            rows.PushBack(clans.guildRow(clan), allocator);
        }
    }
    JsonTools::set(answer, "guild_array", std::move(rows), allocator);
    return ActionAnswer::json(answer);
}

ActionAnswer ClanRules::recommend(RuleContext& context) {
    Caller caller(context);
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    const ClanAnswer clans(context.store, allocator);
    // Clans with room, other than the player's own, the strongest first.
    std::vector<std::pair<int64_t, const rapidjson::Value*>> open;
    for (const auto& clan : caller.world.clans().GetArray()) {
        // Compares addresses, which works because caller.clan points at an element of the very
        // array walked here.
        if (&clan != caller.clan && !ClanWorld::isFull(clan)) {
            open.emplace_back(clans.trophies(clan), &clan);
        }
    }
    // The trophies were worked out once per clan above, not at each comparison. Clans with equal
    // trophies keep the world's order, so repeated calls list them alike.
    std::stable_sort(open.begin(), open.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    rapidjson::Value rows(rapidjson::kArrayType);
    for (const auto& [trophies, clan] : open) {
        if (rows.Size() >= kRecommendedRows) break;
        rows.PushBack(clans.guildRow(*clan), allocator);
    }
    JsonTools::set(answer, "guild_array", std::move(rows), allocator);
    return ActionAnswer::json(answer);
}

}  // namespace gameserver
