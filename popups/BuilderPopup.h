#pragma once

#include <cstdint>
#include <functional>

#include "core/Json.h"
#include "popups/PopupFrame.h"

// The offer of one more builder (shop item 22) for cash, made when a wonder cannot be built for
// want of a free builder. It shows how many builders the player has bought and what the next one
// costs; OK removes it and asks the main scene to buy, Close only removes it.
class BuilderPopup : public PopupFrame {
public:
    static constexpr int32_t kBuilderItemId = 22;
    // The most builders there are, as the count line shows it; the server decides a purchase.
    static constexpr int32_t kMostBuilders = 5;
    // The price shown when the shop document has no builder item.
    static constexpr int64_t kDefaultCost = 250;

    using BuyCallback = std::function<void()>;

    // shopData is the shop document's shop_data.
    static BuilderPopup* create(engine::Size canvasSize, const rapidjson::Value& shopData,
                                BuyCallback onBuy);

    // The builders bought so far and the cash price of the next: price x 2 to the power of the
    // count (the power rounded half away from zero), truncated and held within 64 bits.
    struct Offer {
        int32_t count = 0;
        int64_t cost = kDefaultCost;
    };
    static Offer offerOf(const rapidjson::Value& shopData);
    // The price of the next builder when `count` are held: price x 2 to the power of the count,
    // as offerOf works it out.
    static int64_t priceOf(int64_t price, int32_t count);

protected:
    BuilderPopup() = default;

private:
    bool initBuilder(engine::Size canvasSize, const rapidjson::Value& shopData);
    void buy();

    BuyCallback m_onBuy;
};
