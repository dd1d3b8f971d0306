#include "popups/BuilderPopup.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kItemImage = "image/store/store_item22.png";
constexpr float kCountLineSpacing = 2.0f;

// A double as a 64-bit integer, truncated, at the limits when it lies beyond them.
int64_t clampedToInt64(double value) {
    constexpr double kLimit = 9223372036854775807.0;  // rounds to 2^63, outside the range
    if (std::isnan(value)) return 0;
    if (value >= kLimit) return std::numeric_limits<int64_t>::max();
    if (value <= -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

}  // namespace

BuilderPopup* BuilderPopup::create(engine::Size canvasSize, const rapidjson::Value& shopData,
                                   BuyCallback onBuy) {
    auto* popup = new BuilderPopup;
    popup->m_onBuy = std::move(onBuy);
    return engine::autoreleaseIfInitialized(popup, popup->initBuilder(canvasSize, shopData));
}

BuilderPopup::Offer BuilderPopup::offerOf(const rapidjson::Value& shopData) {
    Offer offer;
    if (!shopData.IsArray()) return offer;
    for (const rapidjson::Value& item : shopData.GetArray()) {
        if (GameData::getInt_json(item, "item_id") != kBuilderItemId) continue;
        offer.count = GameData::getInt_json(item, "item_count");
        offer.cost = priceOf(GameData::getInt_json(item, "price"), offer.count);
        break;
    }
    return offer;
}

int64_t BuilderPopup::priceOf(int64_t price, int32_t count) {
    const double factor = std::round(std::pow(2.0, count));
    return clampedToInt64(factor * static_cast<double>(price));
}

bool BuilderPopup::initBuilder(engine::Size canvasSize, const rapidjson::Value& shopData) {
    if (!initFrame(canvasSize, kDarkCover)) return false;
    const Offer offer = offerOf(shopData);
    const std::string builder = VtLangHandler::valueForKey("Builder");
    addTitleBar(getBox(), builder);
    addItemDescription(VtLangHandler::valueForKey("item_buy_?"));
    addItemPicture(
        kItemImage,
        builder + "\n" + std::to_string(offer.count) + " / " + std::to_string(kMostBuilders),
        kCountLineSpacing);
    addOfferStrip(VtLangHandler::valueForKey("buy_title"), std::to_string(offer.cost),
                  [this] { buy(); });
    addCloseButton(VtLangHandler::valueForKey("CLOSE"));
    return true;
}

void BuilderPopup::buy() {
    engine::RefPtr<BuilderPopup> keep(this);
    const BuyCallback onBuy = m_onBuy;
    removeFromParentAndCleanup(true);
    if (onBuy) onBuy();
}
