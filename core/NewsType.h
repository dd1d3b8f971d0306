#pragma once

#include <cstdint>

// The kind of a news item (its `news_type`), also the tab of the news screen that
// GameData::getNewsInfo asks for.
enum NewsType : int32_t {
    kNewsTypeMessage = 1,
    kNewsTypeBattle = 2,
    kNewsTypeBoss = 3,
    kNewsTypeBroadcast = 4,
};
