/*
 * Stands between the status bar and the player's JSON record. Reads for counting go through info()
 * and info64(), which always give a number, while the texts go through figure(), which can say
 * that there is none. Writes take another way: storedMember() finds the existing value inside the
 * user document and the setters overwrite it there. Nothing is cached, so each call sees the
 * current document.
 */
#include "scenes/TopUserInfoValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GameData.h"
#include "core/VtCommonUtils.h"
#include "core/VtLangHandler.h"

namespace {

// The stored member to write, or null when it (or g_user_info) is missing.
rapidjson::Value* storedMember(const char* member) {
    // The returned pointer leads into the live document, so it must be used at once and not kept:
    // replacing the document or changing its members can make it stale.
    rapidjson::Document& document = GameData::getInstance()->m_userDoc;
    if (!document.IsObject()) return nullptr;
    auto info = document.FindMember("g_user_info");
    if (info == document.MemberEnd() || !info->value.IsObject()) return nullptr;
    auto found = info->value.FindMember(member);
    return found == info->value.MemberEnd() ? nullptr : &found->value;
}

constexpr const char* kMissing = "-";

std::string figureText(const char* member) {
    const std::optional<int64_t> value = TopUserInfoValues::figure(member);
    return value ? std::to_string(*value) : kMissing;
}

}  // namespace

std::optional<int64_t> TopUserInfoValues::figure(const char* member) {
    const rapidjson::Value& value =
        GameData::getSubDictionary_json(GameData::getInstance()->userInfo(), member);
    // Only whole numbers within int64_t and strings pass. A fraction, a boolean, null or an object
    // counts as missing.
    if (!value.IsInt64() && !value.IsString()) return std::nullopt;
    return getInt64(value);
}

int32_t TopUserInfoValues::info(const char* member) {
    return getInt(GameData::getSubDictionary_json(GameData::getInstance()->userInfo(), member));
}

int64_t TopUserInfoValues::info64(const char* member) {
    return getInt64(GameData::getSubDictionary_json(GameData::getInstance()->userInfo(), member));
}

void TopUserInfoValues::setInfo(const char* member, int32_t value) {
    // Replaces the value's type as well: a number stored as text becomes a JSON integer.
    if (rapidjson::Value* stored = storedMember(member)) stored->SetInt(value);
}

void TopUserInfoValues::setInfo64(const char* member, int64_t value) {
    if (rapidjson::Value* stored = storedMember(member)) stored->SetInt64(value);
}

std::string TopUserInfoValues::levelText() {
    return VtLangHandler::valueForKey("Lv.") + " " + figureText("level");
}

std::string TopUserInfoValues::gaugeText(const char* value, const char* maximum) {
    return figureText(value) + "/" + figureText(maximum);
}

std::string TopUserInfoValues::amountText(const char* member) {
    const std::optional<int64_t> value = figure(member);
    return value ? VtCommonUtils::addCommas(*value, false) : kMissing;
}

std::string TopUserInfoValues::coinText() {
    const std::optional<int64_t> coin = figure("coin");
    return coin ? VtCommonUtils::numberFormat(*coin, true) : kMissing;
}

std::string TopUserInfoValues::experienceText() {
    return figureText("exp") + " / " + figureText("level_exp_end");
}

double TopUserInfoValues::experiencePercentage() {
    const double start = info("level_exp_start");
    // Subtracted as double, so that far-apart limits cannot overflow an int. With limits 100 and
    // 300 and an experience of 150 the result is 50 / 200 * 100 = 25 percent.
    const double width = static_cast<double>(info("level_exp_end")) - start;
    if (width == 0.0) return 0.0;
    const double percentage = (info("exp") - start) / width * 100.0;
    if (!std::isfinite(percentage)) return 0.0;
    // Experience below the start or beyond the end of the level gives an empty or a full bar.
    return std::clamp(percentage, 0.0, 100.0);
}
