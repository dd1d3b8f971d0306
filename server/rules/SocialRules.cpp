/*
 * Answers the alliance, profile, hello message and bounty actions, which area() publishes through
 * the kRules table. The alliance handlers share one path: read the field, find the existing link
 * with AllianceLinks::linkWith, refuse what does not fit, change the link, and let commitLinks
 * build the fresh alliance data and save. allianceMain and profile only read. placingReward also
 * writes to the world's battle state, so its refusals come before the first change. setLinks is
 * not in the table; it replaces the caller's links as a whole.
 */
#include "server/rules/SocialRules.h"

#include "server/rules/AllianceLinks.h"
#include "server/rules/BattleBoard.h"
#include "server/rules/ClanRules.h"
#include "server/rules/PlayerProfile.h"
#include "server/rules/RuleContext.h"
#include "server/world/JsonTools.h"
#include "server/world/PlayerRecord.h"
#include "server/world/PlayerStore.h"
#include "server/world/Utf8Text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>

namespace gameserver {

namespace {

using Kind = AllianceLinks::Kind;

// The array takes its size from its rows, so a new action needs a row here and a handler of the
// same signature.
constexpr std::array kRules = {
    Rule{"alliance/main", true, &SocialRules::allianceMain},
    Rule{"alliance/invite_friend", true, &SocialRules::inviteFriend},
    Rule{"alliance/accept_alliance", true, &SocialRules::acceptAlliance},
    Rule{"alliance/accept_all_alliance", true, &SocialRules::acceptAllAlliance},
    Rule{"alliance/remove_alliance", true, &SocialRules::removeAlliance},
    Rule{"user/profile", true, &SocialRules::profile},
    Rule{"office/office_update_hello_msg", true, &SocialRules::updateHelloMsg},
    Rule{"battle/placing_reward", true, &SocialRules::placingReward},
};

constexpr size_t kCodeLength = 10;

ActionAnswer refused(std::string_view message) {
    return ActionAnswer::failure(kResultRefused, message);
}

// Shared by the invitation and both ways of accepting, so that a full list gets the same result
// code from each.
ActionAnswer tooManyLinks() {
    return ActionAnswer::failure(kResultAllianceCount, "You have no room for another alliance");
}

// The caller's alliance data after a change, saved with it.
ActionAnswer commitLinks(RuleContext& context, PlayerRecord& record, std::string_view message) {
    // The link must already be changed in the record when this is called, since the data sent back
    // is read from it.
    auto answer = JsonTools::answer(kResultOk, message);
    JsonTools::set(answer, "alliance_main_data",
                   AllianceLinks::mainData(context, record, answer.GetAllocator()),
                   answer.GetAllocator());
    return context.commit(record, answer);
}

// Compares characters with '0' and '9' directly, so signs, spaces and digits of other scripts
// fail. The code stays text, which keeps any leading zeros.
bool isCode(std::string_view text) {
    return text.size() == kCodeLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The stored player whose alliance code this is.
std::optional<int64_t> playerOfCode(const PlayerStore& store, std::string_view code) {
    // Codes are not decoded: each stored player's code is worked out from the user id and
    // compared, so the cost grows with the number of players. States without user_info or without
    // a positive id are passed over.
    for (const auto& [device, state] : store.players()) {
        const auto* info = JsonTools::member(state, "user_info");
        if (!info) continue;
        const int64_t userId = JsonTools::integer(*info, "user_id");
        if (userId > 0 && PlayerRecord::userCode(userId) == code) return userId;
    }
    return std::nullopt;
}

// The other player an id field names, as text of a positive id.
std::optional<int64_t> friendIdField(const RuleContext& context, std::string_view name) {
    // The id arrives as text and may use the full 64-bit range, unlike the 32-bit ids that profile
    // and placingReward accept. Missing, malformed and non-positive values all come back empty.
    const auto text = context.textField(name);
    if (!text) return std::nullopt;
    return RuleContext::integerText(*text, 1, INT64_MAX);
}

// Used for message text only, so a player who cannot be found gets a neutral wording instead of an
// error.
std::string nameOf(RuleContext& context, int64_t userId) {
    const PlayerRecord* other = context.otherPlayer(userId);
    return other ? other->infoText("user_name") : std::string("the player");
}

}  // namespace

RuleArea SocialRules::area() {
    return {"social", kRules, &PlayerProfile::checkFixtures};
}

// --- Alliances ----------------------------------------------------------------------------------

std::vector<int64_t> SocialRules::allies(const PlayerRecord& record) {
    return AllianceLinks::ids(record, Kind::Ally);
}

ActionAnswer SocialRules::allianceMain(RuleContext& context) {
    const PlayerRecord record(*context.storedPlayer());
    auto answer = JsonTools::answer(kResultOk, "");
    JsonTools::set(answer, "alliance_main_data",
                   AllianceLinks::mainData(context, record, answer.GetAllocator()),
                   answer.GetAllocator());
    return ActionAnswer::json(answer);
}

ActionAnswer SocialRules::inviteFriend(RuleContext& context) {
    const auto code = context.textField("insert_code");
    // The form is checked first, so the search through the stored players runs only for ten
    // digits.
    if (!code || !isCode(*code)) {
        return ActionAnswer::failure(kResultInvalidParameter, "An alliance code has ten digits");
    }
    PlayerRecord record(*context.storedPlayer());
    const auto target = playerOfCode(context.store, *code);
    if (!target) return refused("No player has this alliance code");
    if (*target == record.info("user_id")) return refused("This is your own alliance code");
    // Runs before the room check, so a player with a full list who repeats an invitation still
    // learns how the two are already linked.
    if (const auto link = AllianceLinks::linkWith(record, *target)) {
        return refused(*link == Kind::Received ? "This player has already invited you"
                       : *link == Kind::Ally   ? "You are already allied with this player"
                                               : "You have already invited this player");
    }
    // The count takes in alliances and invitations sent, so the invitation made below uses up a
    // place at once, before it is accepted.
    if (AllianceLinks::countedLinks(record) >= AllianceLinks::kMaxLinks) return tooManyLinks();
    AllianceLinks::link(context, record, Kind::Sent, *target);
    return commitLinks(context, record, "Your invitation was sent to " + nameOf(context, *target));
}

ActionAnswer SocialRules::acceptAlliance(RuleContext& context) {
    const auto inviter = friendIdField(context, "accept_id");
    if (!inviter) return RuleContext::invalidParameter("accept_id");
    PlayerRecord record(*context.storedPlayer());
    // linkWith gives an optional, and an empty one also differs from Received. One test therefore
    // refuses strangers, allies and players the caller invited.
    if (AllianceLinks::linkWith(record, *inviter) != Kind::Received) {
        return refused("This player has not invited you");
    }
    // An invitation received takes no place in the count until it is accepted, so room has to be
    // checked here as well.
    if (AllianceLinks::countedLinks(record) >= AllianceLinks::kMaxLinks) return tooManyLinks();
    AllianceLinks::link(context, record, Kind::Ally, *inviter);
    return commitLinks(context, record, "You are now allied with " + nameOf(context, *inviter));
}

ActionAnswer SocialRules::acceptAllAlliance(RuleContext& context) {
    PlayerRecord record(*context.storedPlayer());
    // Held as a separate list, so the loop below and the message's number are not affected by the
    // links changing.
    const auto inviters = AllianceLinks::ids(record, Kind::Received);
    if (inviters.empty()) return refused("There is no invitation to accept");
    // Tested for the whole group before the first link is made: with two places free, three
    // invitations are refused together and none is accepted.
    if (AllianceLinks::countedLinks(record) + inviters.size() > AllianceLinks::kMaxLinks) {
        return tooManyLinks();
    }
    for (const int64_t inviter : inviters)
        AllianceLinks::link(context, record, Kind::Ally, inviter);
    return commitLinks(context, record,
                       "You accepted " + std::to_string(inviters.size()) +
                           (inviters.size() == 1 ? " invitation" : " invitations"));
}

ActionAnswer SocialRules::removeAlliance(RuleContext& context) {
    const auto other = friendIdField(context, "remove_id");
    if (!other) return RuleContext::invalidParameter("remove_id");
    PlayerRecord record(*context.storedPlayer());
    // The kind found here selects both the list to unlink from and the message, so ending,
    // declining and withdrawing share this handler.
    const auto link = AllianceLinks::linkWith(record, *other);
    if (!link) return refused("You have no alliance or invitation with this player");
    AllianceLinks::unlink(context, record, *link, *other);
    // link still holds the kind from before the removal, which is what the wording depends on.
    return commitLinks(context, record,
                       *link == Kind::Ally       ? "The alliance has ended"
                       : *link == Kind::Received ? "The invitation was declined"
                                                 : "The invitation was withdrawn");
}

ActionAnswer SocialRules::setLinks(RuleContext& context, const SocialLinks& links) {
    PlayerRecord record(*context.storedPlayer());
    const int64_t ownId = record.info("user_id");
    // One set serves the three lists, so an id is refused whether it is repeated in one list or
    // stands in two. With 7 in received and again in allies, the second insert fails.
    std::set<int64_t> named;
    for (const auto* list : {&links.received, &links.allies, &links.sent}) {
        for (const int64_t id : *list) {
            // The whole request is checked before anything is unlinked, so a refused call leaves
            // the old links in place.
            if (id == ownId || !context.otherPlayer(id) || !named.insert(id).second) {
                return refused("A link names the player, an unknown player or one twice");
            }
        }
    }
    // The old links go first, so a player who was an ally can come back as a sent or received
    // invitation without holding two links.
    for (const Kind kind : AllianceLinks::kKinds) {
        for (const int64_t id : AllianceLinks::ids(record, kind)) {
            AllianceLinks::unlink(context, record, kind, id);
        }
    }
    const std::pair<Kind, const std::vector<int64_t>*> wanted[] = {
        {Kind::Received, &links.received}, {Kind::Ally, &links.allies}, {Kind::Sent, &links.sent}};
    // Linking in the order given keeps each list oldest first.
    for (const auto& [kind, ids] : wanted) {
        for (const int64_t id : *ids) AllianceLinks::link(context, record, kind, id);
    }
    return commitLinks(context, record, "");
}

// --- Profile and bounty ---------------------------------------------------------------------

ActionAnswer SocialRules::profile(RuleContext& context) {
    const auto targetId = context.integerField("target_user_id", 1, INT32_MAX);
    if (!targetId) return RuleContext::invalidParameter("target_user_id");
    // Must outlive target, which points to it when players ask for their own profile.
    const PlayerRecord caller(*context.storedPlayer());
    // The caller's own id is answered from the record at hand; otherPlayer is asked only about
    // somebody else.
    const PlayerRecord* target =
        *targetId == caller.info("user_id") ? &caller : context.otherPlayer(*targetId);
    if (!target) return refused("There is no such player");
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    // Built with the answer's allocator, as it becomes part of the same document.
    const rapidjson::Value clan = ClanRules::clanInfo(context, *targetId, allocator);
    JsonTools::set(answer, "g_target_info",
                   PlayerProfile::targetInfo(context.catalogue, *target, clan, allocator),
                   allocator);
    return ActionAnswer::json(answer);
}

ActionAnswer SocialRules::updateHelloMsg(RuleContext& context) {
    // Only a missing field is refused here; an empty message goes on and clears the greeting.
    const auto typed = context.textField("hello_msg");
    if (!typed) return RuleContext::invalidParameter("hello_msg");
    // A copy: an empty view may have no characters to point at, and the record needs some.
    const std::string message(Utf8Text::trimmed(*typed));
    // Measured after trimming, so spaces around the text do not use up the limit. The limit is in
    // characters, not bytes: 100 letters of two bytes each still fit.
    if (!Utf8Text::isPrintable(message) || Utf8Text::length(message) > kMaxHelloMsgLength) {
        return RuleContext::invalidParameter("hello_msg");
    }
    PlayerRecord record(*context.storedPlayer());
    record.setInfoText("hello_msg", message);
    auto answer = JsonTools::answer(kResultOk, "");
    // Sends back the trimmed text, which may differ from what the player typed.
    JsonTools::setText(answer, "hello_msg", message, answer.GetAllocator());
    return context.commit(record, answer);
}

ActionAnswer SocialRules::placingReward(RuleContext& context) {
    const auto targetId = context.integerField("tid", 1, INT32_MAX);
    if (!targetId) return RuleContext::invalidParameter("tid");
    // The lower limit is the smallest bounty there can be, the one for a level 1 target.
    const auto reward = context.integerField("r", kBountyStep, INT32_MAX);
    if (!reward) return RuleContext::invalidParameter("r");
    PlayerRecord record(*context.storedPlayer());
    if (*targetId == record.info("user_id")) return refused("You cannot put a bounty on yourself");
    const PlayerRecord* target = context.otherPlayer(*targetId);
    if (!target) return refused("There is no such player");
    // At level 12 the step is 120000, so 240000 is accepted and 250000 is not. Counting a level
    // below 1 as 1 keeps the step from being 0, which the remainder below could not divide by.
    const int64_t step = std::max<int64_t>(target->info("level"), 1) * kBountyStep;
    if (*reward % step != 0) {
        return refused("A bounty on this player is a multiple of " + std::to_string(step));
    }
    const int64_t coin = record.info("coin");
    // The whole of the caller's coin may be staked, leaving 0.
    if (*reward > coin) return ActionAnswer::failure(kResultCoin, "Not enough coin");
    record.setInfo("coin", coin - *reward);

    // This is a reference to the shared battle state, not a working copy, so every refusal has to
    // come before the bounty is added.
    rapidjson::Document& world = context.world(BattleBoard::kArea);
    auto& allocator = world.GetAllocator();
    // Built with the world's allocator, because the bounty list keeps it after the answer is gone.
    rapidjson::Value bounty(rapidjson::kObjectType);
    // The id is taken while the new bounty is still outside the list.
    JsonTools::setInteger(bounty, "hit_id", BattleBoard::nextHitId(world), allocator);
    JsonTools::setInteger(bounty, "target_id", *targetId, allocator);
    JsonTools::setInteger(bounty, "sender_id", record.info("user_id"), allocator);
    JsonTools::setInteger(bounty, "reward_coin", *reward, allocator);
    bounty.AddMember("open", true, allocator);
    BattleBoard::list(world, BattleBoard::kBounties).PushBack(std::move(bounty), allocator);

    // The answer is a document of its own with its own allocator, separate from the world's used
    // above.
    auto answer = JsonTools::answer(kResultOk, "Your bounty is posted");
    JsonTools::set(answer, "user_info", context.userInfo(record, answer.GetAllocator()),
                   answer.GetAllocator());
    return context.commit(record, answer);
}

}  // namespace gameserver
