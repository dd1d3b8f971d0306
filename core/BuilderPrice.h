#pragma once

#include <cstdint>

#include "core/Json.h"

// What the shop asks for one more builder (shop item 22): the item's cash price doubled for each
// builder already bought. The builder dialog and the shop's builder row show the same figure.
class BuilderPrice {
public:
    static constexpr int32_t kItemId = 22;
    // The most builders there are, as the count lines show it; the server decides a purchase.
    static constexpr int32_t kMostBuilders = 5;
    // The price shown when the shop document has no builder item.
    static constexpr int64_t kDefaultCost = 250;

    // The builders bought so far and the cash price of the next.
    struct Offer {
        int32_t count = 0;
        int64_t cost = kDefaultCost;
    };
    // From the shop document's shop_data; the defaults when it holds no builder item.
    static Offer offerOf(const rapidjson::Value& shopData);
    // The price of the next builder when `count` are held: price x 2 to the power of the count
    // (the power rounded half away from zero), truncated and held within 64 bits.
    static int64_t priceOf(int64_t price, int32_t count);
};
