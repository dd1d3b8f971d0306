#pragma once

#include "server/http/ActionAnswer.h"
#include "server/rules/RuleArea.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

class Catalogue;
class PlayerRecord;
class RuleContext;

// The start-up road and the player's own settings: home/login, user/setUserName, user/tutorial,
// user/main, user/setting and user/update_skill_point.
class PlayerRules {
public:
    static RuleArea area();

    // Nicknames: 1 to 16 characters after trimming, printable.
    static constexpr size_t kMaxNameLength = 16;
    // tutorial_step of a new player, of the tutorial's last step (on the home screen, whose end
    // the client reports with user/tutorial), and the step at which the tutorial is over.
    static constexpr int64_t kFirstTutorialStep = 1;
    static constexpr int64_t kLastTutorialStep = 3;
    static constexpr int64_t kTutorialDone = 4;
    // Nations a player can be born into; 101 to 103 are unlocked by shop items only.
    static constexpr int64_t kFirstNation = 1;
    static constexpr int64_t kLastNation = 8;

    // 0 for a device without a player (a new player), 1 for a known one.
    static ActionAnswer login(RuleContext& context);
    // Makes the player from the starting template with the nickname and class (text answer).
    // A player still at the first tutorial step may send it again (the tutorial's OK pressed
    // twice); afterwards it is refused.
    static ActionAnswer setUserName(RuleContext& context);
    // The end of the tutorial (text answer): kLastTutorialStep becomes kTutorialDone; refused
    // at any other step, changing nothing.
    static ActionAnswer tutorial(RuleContext& context);
    static ActionAnswer userMain(RuleContext& context);
    static ActionAnswer setting(RuleContext& context);
    static ActionAnswer updateSkillPoint(RuleContext& context);

    // What each level passed brings, as the level-up popup announces it.
    static constexpr int64_t kLevelUpSkillPoints = 3;
    static constexpr int64_t kLevelUpCash = 10;
    // The level at which a player still at the first tutorial step moves on to the battle step.
    static constexpr int64_t kBattleTutorialLevel = 3;

    // The experience at which `level` ends: player/levels.json, and past its last level the
    // last step again for every level more.
    static int64_t levelExpEnd(const Catalogue& catalogue, int64_t level);
    // Adds experience and passes every level it reaches (each with its skill points and cash,
    // level_exp_start and level_exp_end following); the levels passed.
    static int64_t gainExperience(const Catalogue& catalogue, PlayerRecord& record, int64_t exp);

    // A typed nickname made safe to keep, or nullopt when it is not acceptable.
    static std::optional<std::string> acceptableName(std::string_view typed);
    // Gives back every skill point spent since the starting template (the shop's skill reset).
    static void refundSkillPoints(const Catalogue& catalogue, PlayerRecord& record);
};

}  // namespace gameserver
