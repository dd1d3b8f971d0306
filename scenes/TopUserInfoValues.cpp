#include "scenes/TopUserInfoValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GameData.h"
#include "core/VtLangHandler.h"

namespace {

const rapidjson::Value& userInfo() {
    return GameData::getSubDictionary_json(GameData::getInstance()->m_userDoc, "g_user_info");
}

// The stored member to write, or null when it (or g_user_info) is missing.
rapidjson::Value* storedMember(const char* member) {
    rapidjson::Document& document = GameData::getInstance()->m_userDoc;
    if (!document.IsObject()) return nullptr;
    auto info = document.FindMember("g_user_info");
    if (info == document.MemberEnd() || !info->value.IsObject()) return nullptr;
    auto found = info->value.FindMember(member);
    return found == info->value.MemberEnd() ? nullptr : &found->value;
}

}  // namespace

int32_t TopUserInfoValues::info(const char* member) {
    return getInt(GameData::getSubDictionary_json(userInfo(), member));
}

int64_t TopUserInfoValues::info64(const char* member) {
    return getInt64(GameData::getSubDictionary_json(userInfo(), member));
}

void TopUserInfoValues::setInfo(const char* member, int32_t value) {
    if (rapidjson::Value* stored = storedMember(member)) stored->SetInt(value);
}

void TopUserInfoValues::setInfo64(const char* member, int64_t value) {
    if (rapidjson::Value* stored = storedMember(member)) stored->SetInt64(value);
}

std::string TopUserInfoValues::levelText() {
    char text[128];
    std::snprintf(text, sizeof text, "%s %d", VtLangHandler::valueForKey("Lv.").c_str(),
                  info("level"));
    return text;
}

std::string TopUserInfoValues::gaugeText(const char* value, const char* maximum) {
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d", info(value), info(maximum));
    return text;
}

double TopUserInfoValues::experiencePercentage() {
    const double start = info("level_exp_start");
    const double width = static_cast<double>(info("level_exp_end")) - start;
    if (width == 0.0) return 0.0;
    const double percentage = (info("exp") - start) / width * 100.0;
    if (!std::isfinite(percentage)) return 0.0;
    return std::clamp(percentage, 0.0, 100.0);
}
