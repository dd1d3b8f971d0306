// The clan rules of a clan's own life: the leader's grade changes, hand-over and expulsion, the
// clan message, the daily donation and the chat.

#include "server/rules/ClanAnswer.h"
#include "server/rules/ClanRules.h"
#include "server/rules/RuleContext.h"
#include "server/world/JsonTools.h"

#include <array>

namespace gameserver {

namespace {

// The two values also serve as the bounds of the request's type field. The 0 between them is no
// change at all and has to be refused separately.
constexpr int64_t kPromote = 1;
constexpr int64_t kRelegate = -1;
// The only message type of the clan chat.
constexpr int64_t kChatMessageType = 1;
constexpr std::string_view kDonationVerb = "donation";

// The grade changes there are: the change asked for, the grade it starts from and the one it
// gives.
struct GradeChange {
    int64_t type;
    int64_t from;
    int64_t to;
};
// No row starts from or leads to kLeader, so leadership cannot be given or taken by a grade
// change; mandate does that.
constexpr std::array<GradeChange, 2> kGradeChanges = {{
    {kPromote, ClanWorld::kMember, ClanWorld::kElder},
    {kRelegate, ClanWorld::kElder, ClanWorld::kMember},
}};

}  // namespace

// Finds the table row that fits both the requested change and the target's present grade. Type 1
// on a member gives an elder, while type 1 on an elder fits no row and is refused.
ActionAnswer ClanRules::changeGrade(RuleContext& context) {
    const auto type = context.integerField("type", kRelegate, kPromote);
    if (!type || *type == 0) return RuleContext::invalidParameter("type");
    Caller caller(context);
    if (auto refusal = refusalOf(caller, Right::kChangeGrade)) return *refusal;
    // A separate variable from the one in the if above, whose scope has ended. targetMember fills
    // it whenever it returns null.
    std::optional<ActionAnswer> refusal;
    auto* target = targetMember(context, caller, refusal);
    if (!target) return *refusal;
    const int64_t grade = JsonTools::integer(*target, "grade");
    const GradeChange* change = nullptr;
    for (const auto& row : kGradeChanges) {
        if (row.type == *type && row.from == grade) change = &row;
    }
    if (!change) return refuse("Only a member can be promoted, and only an elder relegated");
    // The target lives in the world's document, so its values take the world's allocator and those
    // of the answer take the answer's.
    JsonTools::setInteger(*target, "grade", change->to, caller.world.allocator());

    auto answer = JsonTools::answer(kResultOk, "");
    JsonTools::setInteger(answer, "user_id", JsonTools::integer(*target, "user_id"),
                          answer.GetAllocator());
    JsonTools::setInteger(answer, "grade", change->to, answer.GetAllocator());
    return context.commit(caller.record, answer);
}

// Swaps roles in one go: the target becomes leader and the caller an elder, who may then leave
// through secession.
ActionAnswer ClanRules::mandate(RuleContext& context) {
    Caller caller(context);
    if (auto refusal = refusalOf(caller, Right::kMandate)) return *refusal;
    std::optional<ActionAnswer> refusal;
    auto* target = targetMember(context, caller, refusal);
    if (!target) return *refusal;
    auto& allocator = caller.world.allocator();
    // Both roster grades and master_user_id describe the same leadership and have to change
    // together. Rights are read from the grades, so a partial change would leave two leaders or
    // none.
    JsonTools::setInteger(*target, "grade", ClanWorld::kLeader, allocator);
    JsonTools::setInteger(*caller.entry, "grade", ClanWorld::kElder, allocator);
    JsonTools::setInteger(*caller.clan, "master_user_id", JsonTools::integer(*target, "user_id"),
                          allocator);
    const auto answer = clanPage(context, caller);
    return context.commit(caller.record, answer);
}

ActionAnswer ClanRules::expel(RuleContext& context) {
    Caller caller(context);
    if (auto refusal = refusalOf(caller, Right::kExpel)) return *refusal;
    std::optional<ActionAnswer> refusal;
    auto* target = targetMember(context, caller, refusal);
    if (!target) return *refusal;
    // The id is read from the target before the entry is removed. From here on target must not be
    // used, since it pointed into the roster.
    ClanWorld::removeMember(*caller.clan, JsonTools::integer(*target, "user_id"));
    caller.entry = ClanWorld::member(*caller.clan, caller.userId);  // the roster moved
    const auto answer = clanPage(context, caller);
    return context.commit(caller.record, answer);
}

// Text and logo are both required and both written, so changing one means sending the other again.
// Elders may do this as well as the leader.
ActionAnswer ClanRules::message(RuleContext& context) {
    const auto text = typedMessage(context, "msg");
    if (!text) return RuleContext::invalidParameter("msg");
    const auto logo = context.integerField("clan_logo", 1, kSymbolCount);
    if (!logo) return RuleContext::invalidParameter("clan_logo");
    Caller caller(context);
    if (auto refusal = refusalOf(caller, Right::kMessage)) return *refusal;
    auto& allocator = caller.world.allocator();
    JsonTools::setText(*caller.clan, "msg", *text, allocator);
    JsonTools::setInteger(*caller.clan, "clan_logo", *logo, allocator);
    const auto answer = JsonTools::answer(kResultOk, "The clan message has been changed");
    return context.commit(caller.record, answer);
}

// The action must hold exactly a positive integer and the verb. The integer is only checked: the
// sum comes from the clan's wonder_effect and not from the request.
ActionAnswer ClanRules::donation(RuleContext& context) {
    const auto fields = context.actionFields();
    if (!fields || fields->size() != 2 || !RuleContext::integerText((*fields)[0], 1, INT64_MAX) ||
        (*fields)[1] != kDonationVerb) {
        return RuleContext::invalidParameter("action");
    }
    Caller caller(context);
    if (!caller.clan) return refuse("You are not in a clan");
    // donationTime stops at the full interval, so anything below it means that the wait is still
    // running.
    if (donationTime(context, caller.record) < kDonationInterval) {
        return refuse("You have donated to your clan today already");
    }
    const auto* effects = JsonTools::member(*caller.clan, "wonder_effect");
    // A clan with no wonder_effect object counts as 0 and is refused below, before any cash is
    // touched.
    const int64_t figure = effects ? JsonTools::integer(*effects, "CLAN_DONATION") : 0;
    if (figure <= 0) return refuse("Your clan takes no donations yet");
    const int64_t cash = caller.record.info("cash");
    // Cash equal to the figure is enough and leaves the player with 0.
    if (cash < figure) return ActionAnswer::failure(kResultCash, "Not enough cash");

    auto& allocator = caller.world.allocator();
    // All checks are done by now. With a figure of 20 and 50 cash, the player keeps 30, and both
    // the clan's cash and the member's donation total rise by 20.
    caller.record.setInfo("cash", cash - figure);
    JsonTools::setInteger(*caller.clan, "clan_cash",
                          JsonTools::integer(*caller.clan, "clan_cash") + figure, allocator);
    JsonTools::setInteger(*caller.entry, "donation_cash",
                          JsonTools::integer(*caller.entry, "donation_cash") + figure, allocator);
    // The time is kept in the player's record and not in the roster entry, so the wait follows the
    // player into another clan. It therefore takes the record's allocator.
    JsonTools::setInteger(caller.record.area(kArea), "donated_at", context.now,
                          caller.record.allocator());

    auto answer = context.userAnswer(caller.record);
    JsonTools::setInteger(answer, "clan_cash", JsonTools::integer(*caller.clan, "clan_cash"),
                          answer.GetAllocator());
    return context.commit(caller.record, answer);
}

// Any member may write, whatever their grade, so only the clan is tested and not a right.
ActionAnswer ClanRules::chatSend(RuleContext& context) {
    const auto line = typedMessage(context, "msg");
    if (!line || line->empty()) return RuleContext::invalidParameter("msg");
    // Both bounds are the same, so the field must be present and equal to 1.
    const auto type = context.integerField("msg_type", kChatMessageType, kChatMessageType);
    if (!type) return RuleContext::invalidParameter("msg_type");
    Caller caller(context);
    if (!caller.clan) return refuse("You are not in a clan");
    // Added before the answer is built, so the chat returned already includes the new line. The
    // last argument hands over the limit of 50 kept lines.
    caller.world.addChatLine(*caller.clan, caller.userId, context.now, *line, kChatLinesKept);
    auto answer = clanPage(context, caller);
    auto& allocator = answer.GetAllocator();
    JsonTools::set(answer, "clan_msg", ClanAnswer(context.store, allocator).chatLines(*caller.clan),
                   allocator);
    return context.commit(caller.record, answer);
}

}  // namespace gameserver
