#pragma once

// The member names of the store's documents and of the records several screens read, as the
// game server writes them. Read them through these names, never through a spelled-out copy.
namespace GameDataKeys {

// Every answer and every stored document.
inline constexpr const char* kResultCode = "result_code";
inline constexpr const char* kResultMsg = "result_msg";

// m_userDoc.
namespace UserDoc {
inline constexpr const char* kUserInfo = "g_user_info";
inline constexpr const char* kClanInfo = "g_clan_info";
inline constexpr const char* kNotification = "notification";
inline constexpr const char* kBanner = "banner";
inline constexpr const char* kBannerNo = "banner_no";
inline constexpr const char* kTopLineNotice = "top_line_notice";
inline constexpr const char* kWorldMsg = "world_msg";
}  // namespace UserDoc

// The user document's `notification`: 1 or more puts an in-progress badge on the event's button.
namespace Notification {
inline constexpr const char* kBossBattle = "boss_battle";
inline constexpr const char* kTeamBattle = "team_battle";
inline constexpr const char* kGuildWar = "guild_war";
}  // namespace Notification

// One entry of the user document's `banner`.
namespace Banner {
inline constexpr const char* kImg = "img";
inline constexpr const char* kFile = "file";
inline constexpr const char* kType = "type";
inline constexpr const char* kLink = "link";
}  // namespace Banner

// One line of `top_line_notice` (grade, user_name, contents) or of `world_msg` (the last two).
namespace ChatLine {
inline constexpr const char* kGrade = "grade";
inline constexpr const char* kUserName = "user_name";
inline constexpr const char* kContents = "contents";
}  // namespace ChatLine

// The player record g_user_info.
namespace UserInfo {
inline constexpr const char* kUserId = "user_id";
inline constexpr const char* kUserName = "user_name";
inline constexpr const char* kUserCode = "user_code";
inline constexpr const char* kCsCode = "cs_code";
inline constexpr const char* kChrType = "chr_type";
inline constexpr const char* kNationId = "nation_id";
inline constexpr const char* kLevel = "level";
inline constexpr const char* kExp = "exp";
inline constexpr const char* kLevelExpStart = "level_exp_start";
inline constexpr const char* kLevelExpEnd = "level_exp_end";
inline constexpr const char* kRank = "rank";
inline constexpr const char* kTrophy = "trophy";
inline constexpr const char* kSkillPoint = "skill_point";
inline constexpr const char* kAtk = "atk";
inline constexpr const char* kDef = "def";
inline constexpr const char* kCoin = "coin";           // 64-bit
inline constexpr const char* kBankCoin = "bank_coin";  // 64-bit
inline constexpr const char* kCash = "cash";
inline constexpr const char* kOil = "oil";
inline constexpr const char* kIncome = "income";
inline constexpr const char* kUpkeep = "upkeep";
inline constexpr const char* kNetIncome = "net_income";
inline constexpr const char* kCoinTime = "coin_time";
inline constexpr const char* kHealth = "health";
inline constexpr const char* kMaxHealth = "max_health";
inline constexpr const char* kHealthTime = "health_time";
inline constexpr const char* kHealthInterval = "health_interval";
inline constexpr const char* kEnergy = "energy";
inline constexpr const char* kMaxEnergy = "max_energy";
inline constexpr const char* kEnergyTime = "energy_time";
inline constexpr const char* kEnergyInterval = "energy_interval";
inline constexpr const char* kStamina = "stamina";
inline constexpr const char* kMaxStamina = "max_stamina";
inline constexpr const char* kStaminaTime = "stamina_time";
inline constexpr const char* kStaminaInterval = "stamina_interval";
inline constexpr const char* kRadarTime = "radar_time";
inline constexpr const char* kRefillCoin = "refill_coin";  // 64-bit
inline constexpr const char* kTutorialStep = "tutorial_step";
inline constexpr const char* kNewsCount = "news_count";
inline constexpr const char* kFriendCount = "friend_count";
inline constexpr const char* kIsBattlePush = "is_battle_push";
inline constexpr const char* kIsNotiNews = "is_noti_news";
inline constexpr const char* kIsNotiFull = "is_noti_full";
inline constexpr const char* kWonderEffect = "wonder_effect";
}  // namespace UserInfo

// The bonuses by effect name in a `wonder_effect` (the player's, or the clan's two).
namespace WonderEffect {
inline constexpr const char* kUnitCombine = "UNIT_COMBINE";
inline constexpr const char* kUnitLootSuccess = "UNIT_LOOT_SUCCESS";
inline constexpr const char* kUnitBattle = "UNIT_BATTLE";
inline constexpr const char* kSkillAttack = "SKILL_ATTACK";
inline constexpr const char* kSkillDefense = "SKILL_DEFENSE";
inline constexpr const char* kCash = "CASH";
inline constexpr const char* kClanDonation = "CLAN_DONATION";
}  // namespace WonderEffect

// The clan record g_clan_info.
namespace ClanInfo {
inline constexpr const char* kClanId = "clan_id";
inline constexpr const char* kClanName = "clan_name";
inline constexpr const char* kClanLogo = "clan_logo";
inline constexpr const char* kGrade = "grade";
inline constexpr const char* kMasterUserId = "master_user_id";
inline constexpr const char* kClanCash = "clan_cash";
}  // namespace ClanInfo

// m_unitDoc.
namespace UnitDoc {
inline constexpr const char* kUnitList = "unit_list";
// In unit_list, beside the unit types: all units held, and the army's capacity.
inline constexpr const char* kUnitCount = "unit_count";
inline constexpr const char* kUserAllowedUnitCount = "user_allowed_unit_count";
// Beside unit_list: the combine prices, one object per grade keyed by the grade in decimal.
inline constexpr const char* kUnitCombineInfo = "unit_combine_info";
}  // namespace UnitDoc

// One grade of the unit document's `unit_combine_info`.
namespace CombineInfo {
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kCoinRate = "coin_rate";
inline constexpr const char* kCash = "cash";
inline constexpr const char* kCashRate = "cash_rate";
inline constexpr const char* kCoinOriginal = "coin_original";
inline constexpr const char* kCashOriginal = "cash_original";
inline constexpr const char* kOil = "oil";
inline constexpr const char* kOilOriginal = "oil_original";
inline constexpr const char* kRestoreCash = "restore_cash";
}  // namespace CombineInfo

// The answer of unit/buy_sell_proc.
namespace UnitTradeAnswer {
// An array; its first element is the record of the unit bought or sold.
inline constexpr const char* kUnitInfo = "unit_info";
// The new count of all units held.
inline constexpr const char* kUnitCount = "unit_count";
// The mode the buy and sell popup opens again in: 0 buy, 1 sell.
inline constexpr const char* kPopupType = "UnitBuyPopupType";
}  // namespace UnitTradeAnswer

// The answer of unit/combine and unit/restore, kept in m_commonDoc.
namespace CombineAnswer {
inline constexpr const char* kCombineResult = "combine_result";
inline constexpr const char* kUnitList = "unit_list";
}  // namespace CombineAnswer

// Its `combine_result`: the unit the result popup shows.
namespace CombineResult {
inline constexpr const char* kIsSuccess = "isSuccess";
inline constexpr const char* kUnitId = "unit_id";
inline constexpr const char* kUnitType = "unit_type";
}  // namespace CombineResult

// m_buildingDoc, m_wonderDoc (and the clan document's and the profile's lists).
inline constexpr const char* kBuildingList = "building_list";
inline constexpr const char* kWonderList = "wonder_list";

// m_allianceDoc.
namespace AllianceDoc {
inline constexpr const char* kAllianceMainData = "alliance_main_data";
inline constexpr const char* kAcceptWaitingCount = "accept_waiting_count";
inline constexpr const char* kFriendList = "friend_list";
}  // namespace AllianceDoc

// One ally of `friend_list`.
namespace AllyRow {
inline constexpr const char* kFriendId = "friend_id";
inline constexpr const char* kFriendName = "friend_name";
inline constexpr const char* kFriendType = "friend_type";
inline constexpr const char* kLevel = "level";
inline constexpr const char* kNationId = "nation_id";
}  // namespace AllyRow

// m_newsDoc.
namespace NewsDoc {
inline constexpr const char* kNewsData = "news_data";
inline constexpr const char* kNewsList = "news_list";
inline constexpr const char* kBossData = "boss_data";
}  // namespace NewsDoc

// m_profileDoc.
namespace ProfileDoc {
inline constexpr const char* kTargetInfo = "g_target_info";
inline constexpr const char* kUserInfo = "user_info";
inline constexpr const char* kUnitList = "unit_list";
inline constexpr const char* kBuildingList = "building_list";
inline constexpr const char* kWonderList = "wonder_list";
inline constexpr const char* kAchieve = "achieve";
}  // namespace ProfileDoc

// m_battleListDoc and m_wantedListDoc.
namespace BattleListDoc {
inline constexpr const char* kBattleList = "battle_list";
inline constexpr const char* kWantedCount = "wanted_count";
inline constexpr const char* kCoolTime = "cool_time";
}  // namespace BattleListDoc

// One row of a `battle_list`: an opponent, a wanted or an alliance-revenge target.
namespace OpponentRow {
inline constexpr const char* kUserId = "user_id";
inline constexpr const char* kUserName = "user_name";
inline constexpr const char* kLevel = "level";
inline constexpr const char* kNationId = "nation_id";
inline constexpr const char* kClanName = "clan_name";
inline constexpr const char* kClanLogo = "clan_logo";
inline constexpr const char* kFriendCount = "friend_count";
inline constexpr const char* kTrophy = "trophy";
inline constexpr const char* kHitId = "hit_id";
inline constexpr const char* kFriendName = "friend_name";
}  // namespace OpponentRow

// m_clanDoc.
namespace ClanDoc {
inline constexpr const char* kClanUserInfo = "clan_user_info";
inline constexpr const char* kClanMsg = "clan_msg";
inline constexpr const char* kWonderList = "wonder_list";
inline constexpr const char* kArrayApplyList = "array_apply_list";
inline constexpr const char* kClanApply = "clan_apply";
}  // namespace ClanDoc

// The clan document's `clan_user_info`, `clan_apply` and join requests.
namespace ClanRecord {
inline constexpr const char* kClanId = "clan_id";
inline constexpr const char* kClanLogo = "clan_logo";
inline constexpr const char* kClanName = "clan_name";
inline constexpr const char* kMasterUserId = "master_user_id";
inline constexpr const char* kMasterUserName = "master_user_name";
inline constexpr const char* kMsg = "msg";
inline constexpr const char* kMemberCount = "member_count";
inline constexpr const char* kMaxMemberCount = "max_member_count";
inline constexpr const char* kClanTrophy = "clan_trophy";
inline constexpr const char* kClanCash = "clan_cash";
inline constexpr const char* kDonationTime = "donation_time";
inline constexpr const char* kWonderEffect = "wonder_effect";
inline constexpr const char* kClanUsers = "clan_users";
}  // namespace ClanRecord

// m_missionDoc.
namespace MissionDoc {
inline constexpr const char* kMissionMainData = "mission_main_data";
inline constexpr const char* kMissionList = "mission_list";
inline constexpr const char* kMissionType = "mission_type";
inline constexpr const char* kTypeName = "type_name";
inline constexpr const char* kMinLevel = "min_level";
}  // namespace MissionDoc

// One mission row of `mission_list` (and a mission run's `mission_info`).
namespace MissionRow {
inline constexpr const char* kMissionId = "mission_id";
inline constexpr const char* kMissionType = "mission_type";
inline constexpr const char* kMissionName = "mission_name";
inline constexpr const char* kMinLevel = "min_level";
inline constexpr const char* kProgress = "progress";
inline constexpr const char* kProgressMax = "progress_max";
}  // namespace MissionRow

// m_commonDoc: the members of whichever type-16 answer came last (and of the earlier ones).
namespace CommonDoc {
inline constexpr const char* kScoutInfo = "scout_info";
inline constexpr const char* kEnemyInfo = "enemy_info";
inline constexpr const char* kUserInfo = "user_info";
inline constexpr const char* kItemInfo = "item_info";
inline constexpr const char* kTeamBattleInfo = "team_battle_info";
inline constexpr const char* kClanWarInfo = "clan_war_info";
inline constexpr const char* kTarvokInfo = "tarvok_info";
inline constexpr const char* kMyArenaInfo = "my_arena_info";
inline constexpr const char* kAllArenaInfo = "all_arena_info";
inline constexpr const char* kTeamBattleDetail = "team_battle_detail";
inline constexpr const char* kClanWarDetail = "clan_war_detail";
inline constexpr const char* kTarvokDetail = "tarvok_detail";
inline constexpr const char* kUserTeamBattleInfo = "user_team_battle_info";
inline constexpr const char* kUserClanWarInfo = "user_clan_war_info";
inline constexpr const char* kUserTarvokInfo = "user_tarvok_info";
inline constexpr const char* kClanWarRanking = "clan_war_ranking";
inline constexpr const char* kBattlePoint = "battle_point";
inline constexpr const char* kMaxBattlePoint = "max_battle_point";
inline constexpr const char* kPointTime = "point_time";
inline constexpr const char* kTeamBattleRewardData = "team_battle_reward_data";
inline constexpr const char* kClanWarRewardData = "clan_war_reward_data";
inline constexpr const char* kTarvokRewardData = "tarvok_reward_data";
inline constexpr const char* kArrayBossAllowList = "array_boss_allow_list";
inline constexpr const char* kMaxLevel = "max_level";
inline constexpr const char* kKillDate = "kill_date";
inline constexpr const char* kArrayBossJoinList = "array_boss_join_list";
inline constexpr const char* kGuildArray = "guild_array";
inline constexpr const char* kClanList = "clan_list";
inline constexpr const char* kMyclanList = "myclan_list";
inline constexpr const char* kMyclanRank = "myclan_rank";
inline constexpr const char* kEndTime = "end_time";
inline constexpr const char* kUserList = "user_list";
inline constexpr const char* kMyList = "my_list";
inline constexpr const char* kMyRank = "my_rank";
inline constexpr const char* kEndTimeUser = "end_time_user";
inline constexpr const char* kGuildRewardList = "guild_reward_list";
inline constexpr const char* kUserRewardList = "user_reward_list";
inline constexpr const char* kClanUser = "clan_user";
inline constexpr const char* kType = "type";
inline constexpr const char* kUserId = "user_id";
inline constexpr const char* kGrade = "grade";
inline constexpr const char* kMissionInfo = "mission_info";
inline constexpr const char* kMissionData = "mission_data";
inline constexpr const char* kRewardCoin = "reward_coin";
inline constexpr const char* kRewardExp = "reward_exp";
inline constexpr const char* kLevelUp = "level_up";
inline constexpr const char* kAllRankMaster = "all_rank_master";
inline constexpr const char* kAchieveLevelUp = "achieve_level_up";
inline constexpr const char* kCombineResult = "combine_result";
inline constexpr const char* kUnitList = "unit_list";
inline constexpr const char* kUserInfoRecord = "g_user_info";
}  // namespace CommonDoc

// m_bossJoinDoc.
namespace BossJoinDoc {
inline constexpr const char* kBossInfo = "boss_info";
inline constexpr const char* kBattleMyInfo = "battle_my_info";
inline constexpr const char* kBattleJoinUsers = "battle_join_users";
inline constexpr const char* kBattleJoinUsersCount = "battle_join_users_count";
inline constexpr const char* kReward = "reward";
inline constexpr const char* kSummonReward = "summon_reward";
}  // namespace BossJoinDoc

// The boss join document's `boss_info` and `battle_my_info`.
namespace BossFight {
inline constexpr const char* kBattleId = "battle_id";
inline constexpr const char* kBossId = "boss_id";
inline constexpr const char* kBossName = "boss_name";
inline constexpr const char* kUnitType = "unit_type";
inline constexpr const char* kGrade = "grade";
inline constexpr const char* kPlus = "plus";
inline constexpr const char* kHp = "hp";
inline constexpr const char* kType = "type";
inline constexpr const char* kUserName = "user_name";
inline constexpr const char* kDamage = "damage";
inline constexpr const char* kAttackCount = "attack_count";
inline constexpr const char* kDamageRank = "damage_rank";
inline constexpr const char* kDamageRankRate = "damage_rank_rate";
inline constexpr const char* kAttackCountRank = "attack_count_rank";
inline constexpr const char* kAttackCountRankRate = "attack_count_rank_rate";
}  // namespace BossFight

// m_battleProcDoc.
namespace BattleProcDoc {
inline constexpr const char* kBattleResult = "battle_result";
inline constexpr const char* kAchieveLevelUp = "achieve_level_up";
inline constexpr const char* kTeamBattleResult = "team_battle_result";
inline constexpr const char* kClanWarResult = "clan_war_result";
inline constexpr const char* kTarvokResult = "tarvok_result";
inline constexpr const char* kUserTeamBattleInfo = "user_team_battle_info";
inline constexpr const char* kUserClanWarInfo = "user_clan_war_info";
inline constexpr const char* kUserTarvokInfo = "user_tarvok_info";
inline constexpr const char* kBattlePoint = "battle_point";
}  // namespace BattleProcDoc

// A player battle's `battle_result`.
namespace BattleResult {
inline constexpr const char* kIsWin = "is_win";
inline constexpr const char* kHitCoinReward = "hit_coin_reward";
inline constexpr const char* kCoinReward = "coin_reward";
inline constexpr const char* kExpReward = "exp_reward";
inline constexpr const char* kOilReward = "oil_reward";
inline constexpr const char* kUseStamina = "use_stamina";
inline constexpr const char* kUserHealthDamage = "user_health_damage";
inline constexpr const char* kEnemyHealthDamage = "enemy_health_damage";
inline constexpr const char* kUserTrophyChange = "user_trophy_change";
inline constexpr const char* kLostUnitId = "lost_unit_id";
inline constexpr const char* kLostUnitName = "lost_unit_name";
inline constexpr const char* kEnemyId = "enemy_id";
inline constexpr const char* kHitId = "hit_id";
inline constexpr const char* kUserBattleInfo = "user_battle_info";
inline constexpr const char* kEnemyBattleInfo = "enemy_battle_info";
}  // namespace BattleResult

// m_shopDoc and m_shopBuyDoc.
namespace ShopDoc {
inline constexpr const char* kShopData = "shop_data";
inline constexpr const char* kUserInfo = "g_user_info";
inline constexpr const char* kIsUnit = "is_unit";
inline constexpr const char* kLottoUnit = "lotto_unit";
}  // namespace ShopDoc

// Shared records.

// One unit of `unit_list` (by unit type, then unit id, both decimal texts); also a unit drawn
// from a unit box (`lotto_unit`).
namespace UnitRecord {
inline constexpr const char* kUnitId = "unit_id";
inline constexpr const char* kUnitType = "unit_type";
inline constexpr const char* kUnitName = "unit_name";
inline constexpr const char* kGrade = "grade";
inline constexpr const char* kPlus = "plus";
inline constexpr const char* kAttack = "attack";
inline constexpr const char* kDefense = "defense";
inline constexpr const char* kUpkeep = "upkeep";
inline constexpr const char* kUnitCount = "unit_count";
inline constexpr const char* kMinLevel = "min_level";
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kCash = "cash";
inline constexpr const char* kOil = "oil";
inline constexpr const char* kResoldCoin = "resold_coin";
}  // namespace UnitRecord

// One entry of `news_list`, `clan_msg` or a chat answer's `battle_msg_list`.
namespace NewsItem {
inline constexpr const char* kBattleMsgList = "battle_msg_list";
inline constexpr const char* kSenderId = "sender_id";
inline constexpr const char* kSenderName = "sender_name";
inline constexpr const char* kNationId = "nation_id";
inline constexpr const char* kNewsType = "news_type";  // a NewsType
inline constexpr const char* kCreateDatetime = "create_datetime";
inline constexpr const char* kComment = "comment";
// A JSON object written as text.
inline constexpr const char* kNewsData = "news_data";
// In news_data: battle news.
inline constexpr const char* kIsWin = "isWin";
inline constexpr const char* kLevel = "level";
inline constexpr const char* kUseStamina = "use_stamina";
inline constexpr const char* kHealth = "health";
inline constexpr const char* kXp = "xp";
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kOil = "oil";
inline constexpr const char* kEnemyTrophyChange = "enemy_trophy_change";
// In news_data: boss news.
inline constexpr const char* kBossId = "boss_id";
inline constexpr const char* kReward = "reward";
}  // namespace NewsItem

// One entry of `battle_join_users` (boss fights, event views, join-user answers).
namespace JoinUserRow {
inline constexpr const char* kUserId = "user_id";
inline constexpr const char* kUserName = "user_name";
inline constexpr const char* kLevel = "level";
inline constexpr const char* kNationId = "nation_id";
inline constexpr const char* kDamage = "damage";
inline constexpr const char* kAttackCount = "attack_count";
inline constexpr const char* kPoint = "point";
inline constexpr const char* kLocation = "location";  // arena rows
}  // namespace JoinUserRow

// One tier of a boss's `reward` or `summon_reward` or of an event's reward list.
namespace RewardTierRow {
inline constexpr const char* kIndex = "index";
inline constexpr const char* kGems = "gems";
inline constexpr const char* kUnitGrade = "unit_grade";
inline constexpr const char* kUnitCount = "unit_count";
inline constexpr const char* kOil = "oil";  // arena rows
}  // namespace RewardTierRow

// One entry of a `wonder_list`.
namespace WonderRecord {
inline constexpr const char* kWonderId = "wonder_id";
inline constexpr const char* kWonderType = "wonder_type";
inline constexpr const char* kWonderLevel = "wonder_level";
inline constexpr const char* kWonderName = "wonder_name";
inline constexpr const char* kDescription = "description";
inline constexpr const char* kMinLevel = "min_level";
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kCash = "cash";
inline constexpr const char* kEffectValue = "effect_value";
inline constexpr const char* kIsProgress = "is_progress";
inline constexpr const char* kStartTime = "start_time";
inline constexpr const char* kEndTime = "end_time";
inline constexpr const char* kCollectTime = "collect_time";
inline constexpr const char* kUpgradeTime = "upgrade_time";
inline constexpr const char* kMinTrophy = "min_trophy";  // clan wonders
}  // namespace WonderRecord

// One entry of a `building_list`.
namespace BuildingRecord {
inline constexpr const char* kBuildingId = "building_id";
inline constexpr const char* kBuildingType = "building_type";
inline constexpr const char* kBuildingName = "building_name";
inline constexpr const char* kBuildingCount = "building_count";
inline constexpr const char* kMinLevel = "min_level";
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kResoldCoin = "resold_coin";
inline constexpr const char* kPlusPoint = "plus_point";
}  // namespace BuildingRecord

// One entry of the shop document's `shop_data` (the purchase answer's one record).
namespace ShopItemRecord {
inline constexpr const char* kItemId = "item_id";
inline constexpr const char* kItemName = "item_name";
inline constexpr const char* kItemDescription = "item_description";
inline constexpr const char* kPrice = "price";
inline constexpr const char* kPriceOrigin = "price_origin";
inline constexpr const char* kDiscountRate = "discount_rate";
inline constexpr const char* kItemCount = "item_count";
inline constexpr const char* kItemFlag = "item_flag";
inline constexpr const char* kEffectType = "effect_type";
}  // namespace ShopItemRecord

// One entry of `achieve_level_up` or of the profile's `achieve`.
namespace AchievementRecord {
inline constexpr const char* kAchieveId = "achieve_id";
inline constexpr const char* kAchieveName = "achieve_name";
inline constexpr const char* kLevel = "level";
inline constexpr const char* kPoint = "point";
}  // namespace AchievementRecord

}  // namespace GameDataKeys
