#pragma once

#include "server/http/ActionAnswer.h"
#include "server/rules/RuleArea.h"
#include "server/rules/SocialLinks.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gameserver {

class PlayerRecord;
class RuleContext;

// Alliances between players, the player profile with its hello message and the bounties players
// put on one another (alliance/*, user/profile, office/office_update_hello_msg,
// battle/placing_reward). The links are AllianceLinks, the profile
// PlayerProfile.
class SocialRules {
public:
    // A bounty is a whole multiple of the target's level times this, in coin.
    static constexpr int64_t kBountyStep = 10000;
    // The longest hello message, in characters.
    static constexpr size_t kMaxHelloMsgLength = 100;

    static RuleArea area();

    // The user ids the player is allied with, in stored order.
    static std::vector<int64_t> allies(const PlayerRecord& record);

    // alliance/main: alliance_main_data.
    static ActionAnswer allianceMain(RuleContext& context);
    // alliance/invite_friend: insert_code, the ten digits of another player's code; refused
    // for an unknown or own code, a player already linked, and (kResultAllianceCount) once the
    // caller has AllianceLinks::kMaxLinks alliances and invitations sent.
    static ActionAnswer inviteFriend(RuleContext& context);
    // alliance/accept_alliance: accept_id, a player whose invitation the caller received.
    static ActionAnswer acceptAlliance(RuleContext& context);
    // alliance/accept_all_alliance: every invitation received, at least one; all or none.
    static ActionAnswer acceptAllAlliance(RuleContext& context);
    // alliance/remove_alliance: remove_id, a player the caller is linked with in any way.
    static ActionAnswer removeAlliance(RuleContext& context);
    // user/profile: target_user_id, the caller or another stored player: g_target_info.
    static ActionAnswer profile(RuleContext& context);
    // office/office_update_hello_msg: hello_msg, the player's greeting, trimmed, printable and
    // at most kMaxHelloMsgLength characters (empty clears it); kept as user_info.hello_msg and
    // answered as hello_msg.
    static ActionAnswer updateHelloMsg(RuleContext& context);
    // battle/placing_reward: a bounty of r coin on the player tid (not the caller), r a whole
    // multiple of tid's level x kBountyStep that fits 32 bits and the caller's coin
    // (kResultCoin). Kept in the world's "battle" state, "bounties": [{"hit_id", "target_id",
    // "sender_id", "reward_coin", "open"}, ...]. Answers the caller's figures as user_info.
    static ActionAnswer placingReward(RuleContext& context);

    // For tests: the caller's links become exactly these, oldest first, each with its other
    // side on the other stored player; the links it had before are dropped on both sides.
    // Refused when an id is the caller's, not stored, or named twice.
    static ActionAnswer setLinks(RuleContext& context, const SocialLinks& links);
};

}  // namespace gameserver
