#pragma once

#include <cstdint>
#include <functional>

#include "core/BuilderPrice.h"
#include "core/Json.h"
#include "popups/PopupFrame.h"

// The offer of one more builder (shop item 22) for cash, made when a wonder cannot be built for
// want of a free builder. It shows how many builders the player has bought and what the next one
// costs; OK removes it and asks the main scene to buy, Close only removes it.
class BuilderPopup : public PopupFrame {
public:
    static constexpr int32_t kBuilderItemId = BuilderPrice::kItemId;
    static constexpr int32_t kMostBuilders = BuilderPrice::kMostBuilders;
    static constexpr int64_t kDefaultCost = BuilderPrice::kDefaultCost;

    using BuyCallback = std::function<void()>;

    // shopData is the shop document's shop_data.
    static BuilderPopup* create(engine::Size canvasSize, const rapidjson::Value& shopData,
                                BuyCallback onBuy);

    // The builders bought so far and the price of the next, as the shop's rule works it out.
    using Offer = BuilderPrice::Offer;
    static Offer offerOf(const rapidjson::Value& shopData) {
        return BuilderPrice::offerOf(shopData);
    }

protected:
    BuilderPopup() = default;

private:
    bool initBuilder(engine::Size canvasSize, const rapidjson::Value& shopData);
    void buy();

    BuyCallback m_onBuy;
};
