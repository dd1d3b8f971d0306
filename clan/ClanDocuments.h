#pragma once

#include <cstdint>
#include <string>

#include "core/Json.h"

// What the clan screens read of the documents they draw from.
class ClanDocuments {
public:
    // clan_user_info of the clan document (the shared null when missing).
    static const rapidjson::Value& clanUserInfo();
    // A member of the user document's g_user_info, read with getInt.
    static int32_t userInt(const char* member);
    // A member of a record, read with getInt / as text ("" unless a string).
    static int32_t integer(const rapidjson::Value& record, const char* member);
    static std::string text(const rapidjson::Value& record, const char* member);
};
