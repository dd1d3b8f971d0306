/*
 * Shows an offer worked out from the shop data and runs a callback when it is accepted. create()
 * stores the callback, initBuilder() fills the frame with the count and the price, and buy()
 * detaches the popup before calling back. The callback receives no price.
 */
#include "popups/BuilderPopup.h"

#include <string>

#include "core/VtLangHandler.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kItemImage = "image/store/store_item22.png";
constexpr float kCountLineSpacing = 2.0f;

}  // namespace

BuilderPopup* BuilderPopup::create(engine::Size canvasSize, const rapidjson::Value& shopData,
                                   BuyCallback onBuy) {
    auto* popup = new BuilderPopup;
    popup->m_onBuy = std::move(onBuy);
    return engine::autoreleaseIfInitialized(popup, popup->initBuilder(canvasSize, shopData));
}

bool BuilderPopup::initBuilder(engine::Size canvasSize, const rapidjson::Value& shopData) {
    if (!initFrame(canvasSize, kDarkCover)) return false;
    // Worked out once, so the count and the cost shown belong to the same reading of the shop
    // data.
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
    // The local copy, like the extra reference above, keeps the callback usable after the popup is
    // removed.
    const BuyCallback onBuy = m_onBuy;
    removeFromParentAndCleanup(true);
    if (onBuy) onBuy();
}
