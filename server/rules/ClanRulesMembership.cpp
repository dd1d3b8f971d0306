// The clan rules that change who is in which clan: founding, applying, answering applications,
// leaving and disbanding.

#include "server/rules/ClanAnswer.h"
#include "server/rules/ClanRules.h"
#include "server/rules/RuleContext.h"
#include "server/world/Catalogue.h"
#include "server/world/JsonTools.h"
#include "server/world/Utf8Text.h"

namespace gameserver {

namespace {

// Values of the request's type field. Right is a scoped enum, so plain kApprove in this file means
// this constant and not the right of the same name.
constexpr int64_t kApprove = 1;
constexpr int64_t kDecline = -1;

}  // namespace

// Every check, the price included, comes before the first change to the world, so a refusal leaves
// neither a half-made clan nor a charge.
ActionAnswer ClanRules::create(RuleContext& context) {
    const auto typed = context.textField("gn");
    if (!typed) return RuleContext::invalidParameter("gn");
    // Trimmed before it is checked, compared and stored, so blanks around a name cannot make it
    // count as a different one.
    const std::string name(Utf8Text::trimmed(*typed));
    if (!acceptableName(name)) {
        return refuse("A clan name has 1 to 16 characters, none of them \\ , \" ` % or /");
    }
    Caller caller(context);
    if (caller.clan) return refuse("You are in a clan already");
    if (caller.record.info("level") < kFoundingLevel) {
        return refuse("Clans are founded from level 16");
    }
    if (caller.world.clanNamed(name)) return refuse("That clan name is taken");
    const int64_t coin = caller.record.info("coin");
    if (coin < kFoundingCoin) return ActionAnswer::failure(kResultCoin, "Not enough coin");

    // A deep copy made with the world's allocator. The fixture in the catalogue stays as it was
    // for the next clan, and the copy can be moved into the world's document.
    rapidjson::Value clan(*context.catalogue.fixture(kArea, kNewClanFixture),
                          caller.world.allocator());
    auto& allocator = caller.world.allocator();
    JsonTools::setInteger(clan, "clan_id", caller.world.nextClanId(), allocator);
    JsonTools::setText(clan, "clan_name", name, allocator);
    JsonTools::setInteger(clan, "master_user_id", caller.userId, allocator);
    // From here on the stored clan must be used, as the local value has been moved from. Adding
    // the founder to the local one would be lost.
    caller.clan = &caller.world.addClan(std::move(clan));
    caller.world.addMember(*caller.clan, caller.userId, ClanWorld::kLeader);
    // The founder now has a clan, so their applications to others are withdrawn; the page built
    // below then lists none.
    caller.world.removeApplicationsOf(caller.userId);
    // Exactly 50,000 coin is enough: 60,000 leaves 10,000 and 50,000 leaves 0.
    caller.record.setInfo("coin", coin - kFoundingCoin);

    auto answer = clanPage(context, caller);
    JsonTools::set(answer, "g_user_info", context.userInfo(caller.record, answer.GetAllocator()),
                   answer.GetAllocator());
    return context.commit(caller.record, answer);
}

// A player may have applications at several clans at once; only a second one to the same clan is
// refused. The greeting must not be empty.
ActionAnswer ClanRules::join(RuleContext& context) {
    const auto clanId = context.integerField("cid", 1, INT32_MAX);
    if (!clanId) return RuleContext::invalidParameter("cid");
    const auto greeting = typedMessage(context, "msg");
    if (!greeting || greeting->empty()) return RuleContext::invalidParameter("msg");
    Caller caller(context);
    if (caller.clan) return refuse("You are in a clan already");
    auto* clan = caller.world.clan(*clanId);
    if (!clan) return refuse("There is no such clan");
    if (ClanWorld::application(*clan, caller.userId)) {
        return refuse("You have applied to this clan already");
    }
    // Tested again in approve, since the clan can fill up while the application waits.
    if (ClanWorld::isFull(*clan)) return refuse("The clan is full");
    caller.world.addApplication(*clan, caller.userId, *greeting);
    const auto answer = JsonTools::answer(kResultOk, "Your application has been sent");
    return context.commit(caller.record, answer);
}

ActionAnswer ClanRules::joinCancel(RuleContext& context) {
    const auto clanId = context.integerField("cid", 1, INT32_MAX);
    if (!clanId) return RuleContext::invalidParameter("cid");
    Caller caller(context);
    auto* clan = caller.world.clan(*clanId);
    // An unknown clan and a missing application get the same refusal, as in both cases there is
    // nothing to withdraw.
    if (!clan || !ClanWorld::application(*clan, caller.userId)) {
        return refuse("You have no application to this clan");
    }
    ClanWorld::removeApplication(*clan, caller.userId);
    const auto answer = JsonTools::answer(kResultOk, "Your application has been withdrawn");
    return context.commit(caller.record, answer);
}

ActionAnswer ClanRules::approve(RuleContext& context) {
    const auto applicant = context.integerField("tid", 1, INT32_MAX);
    if (!applicant) return RuleContext::invalidParameter("tid");
    const auto type = context.integerField("type", kDecline, kApprove);
    // The range from -1 to 1 lets 0 through, which is neither decision.
    if (!type || *type == 0) return RuleContext::invalidParameter("type");
    Caller caller(context);
    if (auto refusal = refusalOf(caller, Right::kApprove)) return *refusal;
    // Needed for both decisions, so a leader cannot add a player who never applied.
    if (!ClanWorld::application(*caller.clan, *applicant)) {
        return refuse("That player has not applied to your clan");
    }
    if (*type == kApprove) {
        // Neither refusal removes the application, so it can be approved later once there is room.
        if (ClanWorld::isFull(*caller.clan)) return refuse("Your clan is full");
        if (caller.world.clanOf(*applicant)) return refuse("That player is in a clan already");
        caller.world.addMember(*caller.clan, *applicant, ClanWorld::kMember);
        // Joining ends the applicant's applications everywhere, whereas a decline below removes
        // only the one to this clan.
        caller.world.removeApplicationsOf(*applicant);
    } else {
        ClanWorld::removeApplication(*caller.clan, *applicant);
    }
    auto answer = JsonTools::answer(kResultOk, "");
    auto& allocator = answer.GetAllocator();
    JsonTools::set(answer, "clan_user", ClanAnswer(context.store, allocator).playerRow(*applicant),
                   allocator);
    JsonTools::setInteger(answer, "type", *type, allocator);
    return context.commit(caller.record, answer);
}

// The leader is refused through kLeave and has to use mandate or disband first. After the removal
// caller.entry no longer stands for a member, and the answer does not use it.
ActionAnswer ClanRules::secession(RuleContext& context) {
    Caller caller(context);
    if (auto refusal = refusalOf(caller, Right::kLeave)) return *refusal;
    ClanWorld::removeMember(*caller.clan, caller.userId);
    const auto answer = JsonTools::answer(kResultOk, "You have left the clan");
    return context.commit(caller.record, answer);
}

ActionAnswer ClanRules::disband(RuleContext& context) {
    Caller caller(context);
    if (auto refusal = refusalOf(caller, Right::kDisband)) return *refusal;
    // The id is read before the clan goes. Afterwards caller.clan and caller.entry point at
    // removed data, so clanPage must not be called with this caller.
    caller.world.removeClan(JsonTools::integer(*caller.clan, "clan_id"));
    const auto answer = JsonTools::answer(kResultOk, "The clan has been disbanded");
    return context.commit(caller.record, answer);
}

}  // namespace gameserver
