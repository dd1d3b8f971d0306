/*
 * Finds the builder item in the shop data and works out its next price in floating point, clamped
 * before it becomes an integer.
 */
#include "core/BuilderPrice.h"

#include <cmath>
#include <limits>

#include "core/GameData.h"

namespace {

// A double as a 64-bit integer, truncated, at the limits when it lies beyond them.
int64_t clampedToInt64(double value) {
    constexpr double kLimit = 9223372036854775807.0;  // rounds to 2^63, outside the range
    // Infinity times a zero price gives NaN, which has no integer value.
    if (std::isnan(value)) return 0;
    if (value >= kLimit) return std::numeric_limits<int64_t>::max();
    if (value <= -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

}  // namespace

BuilderPrice::Offer BuilderPrice::offerOf(const rapidjson::Value& shopData) {
    Offer offer;
    if (!shopData.IsArray()) return offer;
    for (const rapidjson::Value& item : shopData.GetArray()) {
        if (GameData::getInt_json(item, "item_id") != kItemId) continue;
        offer.count = GameData::getInt_json(item, "item_count");
        offer.cost = priceOf(GameData::getInt_json(item, "price"), offer.count);
        // The first matching row wins; later duplicates are ignored.
        break;
    }
    return offer;
}

int64_t BuilderPrice::priceOf(int64_t price, int32_t count) {
    // Price 250 with count 3 gives 8 x 250 = 2000.
    const double factor = std::round(std::pow(2.0, count));
    return clampedToInt64(factor * static_cast<double>(price));
}
