#pragma once

#include "server/http/ActionAnswer.h"
#include "server/rules/ClanWorld.h"
#include "server/rules/RuleArea.h"
#include "server/world/PlayerRecord.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

class Catalogue;
class RuleContext;

// The clan: membership, administration, chat and donation (clan/*), on the clans of the shared
// world (ClanWorld). Each rule checks the caller's grade in the clan it acts on and every target
// against the stored world before it changes anything; a refusal changes nothing. The clan
// wonders (clanwonder/*) and the clan and player rankings with their tournaments (clan/ranking,
// clan/ranking_reward, user/ranking, user/ranking_reward) live in the same world.
class ClanRules {
public:
    // Founding a clan: a level above 15 and this much coin.
    static constexpr int64_t kFoundingLevel = 16;
    static constexpr int64_t kFoundingCoin = 50'000;
    static constexpr size_t kMaxNameLength = 16;
    // Characters a clan name may not hold (and that a search key may not hold).
    static constexpr std::string_view kRefusedNameCharacters = "\\,\"`%/";
    // Clan messages, greetings and chat lines.
    static constexpr size_t kMaxMessageLength = 100;
    static constexpr int64_t kSymbolCount = 53;
    // One donation a day.
    static constexpr int64_t kDonationInterval = 86'400;
    static constexpr size_t kChatLinesKept = 50;
    static constexpr size_t kSearchRows = 20;
    static constexpr size_t kRecommendedRows = 10;
    // What another clan's page offers the player (clan_join_status).
    enum JoinStatus : int64_t { kMayApply = 0, kHasClan = 1, kApplied = 2 };

    // What a grade may do in its clan; the rules check it, and tests walk it.
    enum class Right {
        kManage,
        kApprove,
        kChangeGrade,
        kMandate,
        kExpel,
        kDisband,
        kMessage,
        kLeave
    };
    static bool allows(Right right, int64_t grade);

    // Clan wonders: the one section of wonder_list, the top level, the builders' shop item.
    static constexpr int64_t kWonderType = 1;
    static constexpr int64_t kTopWonderLevel = 10;
    static constexpr int64_t kBuilderItem = 22;
    // Rankings: the best places listed, and who the tournaments reward.
    static constexpr size_t kRankedRows = 30;
    static constexpr size_t kRewardedClans = 10;
    static constexpr size_t kRewardedPlayers = 100;

    static RuleArea area();

    // g_clan_info of a player: the membership in their clan, or null without one.
    static rapidjson::Value clanInfo(RuleContext& context, int64_t userId,
                                     rapidjson::Document::AllocatorType& allocator);

    // The pages: the player's clan (or, without one, the clans applied to), with the chat, with
    // the applications (leader only), another clan, search and recommendations.
    static ActionAnswer main(RuleContext& context);
    static ActionAnswer chat(RuleContext& context);
    static ActionAnswer manage(RuleContext& context);
    static ActionAnswer info(RuleContext& context);
    static ActionAnswer search(RuleContext& context);
    static ActionAnswer recommend(RuleContext& context);

    // Membership.
    static ActionAnswer create(RuleContext& context);
    static ActionAnswer join(RuleContext& context);
    static ActionAnswer joinCancel(RuleContext& context);
    static ActionAnswer approve(RuleContext& context);
    static ActionAnswer secession(RuleContext& context);
    static ActionAnswer disband(RuleContext& context);

    // Administration and the members' own actions.
    static ActionAnswer changeGrade(RuleContext& context);
    static ActionAnswer mandate(RuleContext& context);
    static ActionAnswer expel(RuleContext& context);
    static ActionAnswer message(RuleContext& context);
    static ActionAnswer donation(RuleContext& context);
    static ActionAnswer chatSend(RuleContext& context);

    // Clan wonders (ClanRulesWonders.cpp): the caller's clan's wonders, and the leader's build,
    // upgrade and finish.
    static ActionAnswer wonderMain(RuleContext& context);
    static ActionAnswer wonderBuySell(RuleContext& context);
    // The cash that ends a step with `seconds` left now: ceil(20 x (seconds / 3600) ^ 0.8).
    static int64_t finishCash(int64_t seconds);

    // Rankings (ClanRulesRankings.cpp).
    static ActionAnswer clanRanking(RuleContext& context);
    static ActionAnswer clanRankingReward(RuleContext& context);
    static ActionAnswer userRanking(RuleContext& context);
    static ActionAnswer userRankingReward(RuleContext& context);

private:
    static constexpr std::string_view kArea = "clan";
    // The figures a founded clan starts with (data/clan/new_clan.json).
    static constexpr std::string_view kNewClanFixture = "new_clan";

    // The caller as a clan sees them: their record, the clan world, and their clan and roster
    // entry (both null without a clan).
    struct Caller {
        explicit Caller(RuleContext& context);
        PlayerRecord record;
        int64_t userId;
        ClanWorld world;
        rapidjson::Value* clan = nullptr;
        rapidjson::Value* entry = nullptr;
        int64_t grade() const;
    };

    static bool checkFixtures(const Catalogue& catalogue, std::string& error);
    static bool checkWonderFixture(const Catalogue& catalogue, std::string& error);

    static ActionAnswer refuse(std::string_view message);
    // A refusal when the caller has no clan or their grade lacks the right; nullopt otherwise.
    static std::optional<ActionAnswer> refusalOf(const Caller& caller, Right right);
    // The member `tid` of the caller's clan other than the caller, or null (with `refusal` set).
    static rapidjson::Value* targetMember(RuleContext& context, Caller& caller,
                                          std::optional<ActionAnswer>& refusal);
    // A typed text of at most kMaxMessageLength characters, printable, trimmed.
    static std::optional<std::string> typedMessage(RuleContext& context, std::string_view field);
    static bool acceptableName(std::string_view name);

    // The answer of the pages of the player's own clan: clan_user_info (null without a clan)
    // and clan_apply (the clans the player applied to).
    static rapidjson::Document clanPage(RuleContext& context, Caller& caller);
    static int64_t donationTime(RuleContext& context, const PlayerRecord& record);
};

}  // namespace gameserver
