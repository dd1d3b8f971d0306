#pragma once

#include <cstdint>

// Every page and every tab of the main scene. Screens are created with their page index, tab bars
// are built from lists of them and the store keeps a history of them. Values without a name
// (2, 15, 16, 27, 35 to 37, 47, 49, 51, 52 and everything above 61) open no screen; neither do
// the tab-only values.
enum PageIndex : int32_t {
    kPageIndexHome = 0,
    kPageIndexMission = 1,
    // Recorded in the history as kPageIndexBattleList.
    kPageIndexBattle = 3,
    kPageIndexBattleList = 4,
    kPageIndexBattleResult = 5,
    kPageIndexBossSummonList = 6,
    kPageIndexBossWorldList = 7,
    kPageIndexBossSummonAllow = 8,
    kPageIndexBossBattle = 9,
    kPageIndexBossChat = 10,         // tab of the boss fight screen
    kPageIndexBossAttackCount = 11,  // tab of the boss fight screen
    kPageIndexBossReward = 12,       // tab of the boss fight screen
    kPageIndexUnit = 13,
    kPageIndexUnitCombine = 14,
    kPageIndexAlliance = 17,
    kPageIndexAllianceInvite = 18,
    kPageIndexAllianceBroadcast = 19,  // tab of the alliances screen
    kPageIndexBattleWanted = 20,
    kPageIndexAllianceRevenge = 21,
    kPageIndexTeamBattle = 22,
    kPageIndexTeamBattleView = 23,
    kPageIndexTeamBattleResult = 24,
    kPageIndexBuilding = 25,
    kPageIndexBank = 26,
    kPageIndexHospital = 28,
    kPageIndexProfile = 29,
    kPageIndexGuildMain = 30,
    kPageIndexGuildChat = 31,
    kPageIndexGuildSearch = 32,
    kPageIndexGuildManage = 33,
    kPageIndexGuildInfo = 34,
    kPageIndexOption = 38,
    kPageIndexHelp = 39,
    kPageIndexNewsBattle = 40,
    kPageIndexNewsBoss = 41,       // tab of the news screen
    kPageIndexNewsMsg = 42,        // tab of the news and profile screens
    kPageIndexNewsBroadcast = 43,  // tab of the news screen
    kPageIndexShopItem = 44,
    kPageIndexWorldMsg = 46,
    kPageIndexWonder = 48,
    kPageIndexGuildRanking = 50,
    kPageIndexGuildWonder = 53,
    kPageIndexGuildWar = 54,
    kPageIndexGuildWarView = 55,
    kPageIndexGuildWarResult = 56,
    kPageIndexTarvok = 57,
    kPageIndexTarvokView = 58,
    kPageIndexTarvokResult = 59,
    kPageIndexUnitFusion = 60,
    kPageIndexTransfer = 61,
};
