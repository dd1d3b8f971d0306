#pragma once

#include <cstdint>

// The kind of a game-server request: which stored document a yes/no answer goes into, or that a
// text answer is the caller's to parse. Written into GameData::m_requestType before every send.
enum RequestType : int32_t {
    kRequestTypeData = 0,
    kRequestTypeUser = 1,
    kRequestTypeUnit = 2,
    kRequestTypeBuilding = 3,
    kRequestTypeWonder = 4,
    kRequestTypeAlliance = 5,
    kRequestTypeNews = 6,
    kRequestTypeProfile = 8,
    kRequestTypeBattleList = 10,
    kRequestTypeWantedList = 11,
    kRequestTypeClan = 14,
    kRequestTypeMission = 15,
    kRequestTypeCommon = 16,
    kRequestTypeBossJoin = 17,
    kRequestTypeBattleProc = 19,
    kRequestTypeShop = 21,
    kRequestTypeShopBuy = 22,
};

// Types 0, 7, 18 and 20: the answer goes to the text callback unparsed.
constexpr bool isTextRequestType(int32_t type) {
    return type == 0 || type == 7 || type == 18 || type == 20;
}
