/*
 * Turns an action into a token: the time and the action's fields are written as plain text joined
 * by "::", which is then encoded and encrypted. The methods differ only in the text they write and
 * all hand it to tokenOf. As the text begins with the current time in seconds, the same action
 * gives another text a second later.
 */
#include "core/ActionToken.h"

#include "core/EncryptUtil.h"
#include "engine/Clock.h"

namespace {

// Cast because %lld in the formats below expects exactly a long long.
long long now() {
    return static_cast<long long>(engine::Clock::unixTime());
}

// The order is part of the token's form: a reader has to decrypt first and decode base64 second.
std::string tokenOf(const std::string& plainText) {
    return EncryptUtil::Encrypt(EncryptUtil::base64_encode(plainText));
}

}  // namespace

// At time 1000, "2", "7" and a count of 3 are written as 1000::buy::2::7::3.
std::string ActionToken::buy(const std::string& first, const std::string& second, int32_t count) {
    return tokenOf(EncryptUtil::string_format("%lld::buy::%s::%s::%d", now(), first.c_str(),
                                              second.c_str(), count));
}

std::string ActionToken::sell(const std::string& first, const std::string& second, int32_t count) {
    return tokenOf(EncryptUtil::string_format("%lld::sell::%s::%s::%d", now(), first.c_str(),
                                              second.c_str(), count));
}

// Writes the same text as the overload above when its strings hold the same numbers in plain
// decimal form.
std::string ActionToken::buy(int32_t unitType, int32_t unitId, int32_t count) {
    return tokenOf(
        EncryptUtil::string_format("%lld::buy::%d::%d::%d", now(), unitType, unitId, count));
}

std::string ActionToken::sell(int32_t unitType, int32_t unitId, int32_t count) {
    return tokenOf(
        EncryptUtil::string_format("%lld::sell::%d::%d::%d", now(), unitType, unitId, count));
}

std::string ActionToken::finish(int32_t wonderType, int32_t wonderId, int32_t count) {
    return tokenOf(
        EncryptUtil::string_format("%lld::finish::%d::%d::%d", now(), wonderType, wonderId, count));
}

std::string ActionToken::collect(int32_t wonderType, int32_t wonderId, int32_t count) {
    return tokenOf(EncryptUtil::string_format("%lld::collect::%d::%d::%d", now(), wonderType,
                                              wonderId, count));
}

std::string ActionToken::finish(const std::string& first, const std::string& second,
                                int32_t count) {
    return tokenOf(EncryptUtil::string_format("%lld::finish::%s::%s::%d", now(), first.c_str(),
                                              second.c_str(), count));
}

// Has no fields, so two donations within one second have the same plain text.
std::string ActionToken::donation() {
    return tokenOf(EncryptUtil::string_format("%lld::donation", now()));
}

// The time and the action stand once, followed by three fields for each unit in the order given:
// (1, 5, 2) and (3, 8, 1) at time 1000 give 1000::buy::1::5::2::3::8::1. An empty span leaves just
// 1000::buy.
std::string ActionToken::buyUnits(std::span<const UnitOrder> units) {
    std::string plain = EncryptUtil::string_format("%lld::buy", now());
    for (const UnitOrder& unit : units) {
        plain += EncryptUtil::string_format("::%d::%d::%d", unit.unitType, unit.unitId, unit.count);
    }
    return tokenOf(plain);
}

// Unlike the other tokens this one has no action word; the user's id follows the time directly.
// The two units are written in the order given, not sorted.
std::string ActionToken::combine(int32_t userId, int32_t firstUnit, int32_t secondUnit,
                                 int32_t payment) {
    return tokenOf(EncryptUtil::string_format("%lld::%d::%d::%d::%d", now(), userId, firstUnit,
                                              secondUnit, payment));
}
