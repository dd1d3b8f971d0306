/*
 * Reads fields of the clan and user documents held by GameData, and of records passed in.
 */
#include "clan/ClanDocuments.h"

#include "core/GameData.h"
#include "ui/Common.h"

// Returns a reference, not a copy, so do not keep it past a change to m_clanDoc.
const rapidjson::Value& ClanDocuments::clanUserInfo() {
    return jsonMember(GameData::getInstance()->m_clanDoc, "clan_user_info");
}

int32_t ClanDocuments::userInt(const char* member) {
    const auto& info = jsonMember(GameData::getInstance()->m_userDoc, "g_user_info");
    return integer(info, member);
}

int32_t ClanDocuments::integer(const rapidjson::Value& record, const char* member) {
    return getInt(jsonMember(record, member));
}

std::string ClanDocuments::text(const rapidjson::Value& record, const char* member) {
    return GameData::getString_json(record, member);
}
