#include "popups/SpyPopup.h"

#include <string>

#include "core/BindAlive.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/WeakRef.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"

namespace {

constexpr const char* kItemImage = "image/store/store_item6.png";
constexpr const char* kScoutImageBase = "image/common/btn_03";
constexpr const char* kBuyImageBase = "image/common/btn_01";
constexpr engine::Vec2 kDescriptionPosition{30.0f, 690.0f};
constexpr float kDescriptionWidth = 580.0f;
constexpr float kDescriptionFontSize = 23.0f;
constexpr engine::Vec2 kItemPosition{320.0f, 530.0f};
constexpr engine::Vec2 kCountPosition{320.0f, 440.0f};
constexpr float kCountFontSize = 20.0f;
constexpr float kScoutY = 355.0f;
constexpr float kAttackScoutX = 215.0f;
constexpr float kDefenceScoutX = 425.0f;
constexpr int kButtonFontSize = 25;
constexpr float kOfferFontSize = 25.0f;
constexpr engine::Vec2 kOfferPosition{60.0f, 100.0f};
constexpr engine::Color4B kOfferColour{138, 255, 24, 255};
constexpr float kCostY = 60.0f;
constexpr float kBuyX = 530.0f;

}  // namespace

SpyPopup* SpyPopup::create(engine::Size canvasSize, int spyCount, ScoutCallback onScout,
                           BuyCallback onBuy) {
    auto* popup = new SpyPopup;
    popup->m_onScout = std::move(onScout);
    popup->m_onBuy = std::move(onBuy);
    return engine::autoreleaseIfInitialized(popup, popup->initSpy(canvasSize, spyCount));
}

bool SpyPopup::initSpy(engine::Size canvasSize, int spyCount) {
    if (!initFrame(canvasSize, kDarkCover)) return false;
    addTitleBar(getBox(), VtLangHandler::valueForKey("Scout"));
    addDescription();
    addItemCount(spyCount);
    m_attackScout = addScoutButton("spy_atk", kScoutAttack, kAttackScoutX, spyCount != 0);
    m_defenceScout = addScoutButton("spy_def", kScoutDefence, kDefenceScoutX, spyCount != 0);
    addPurchaseOffer();
    addCloseButton(VtLangHandler::valueForKey("CLOSE"));
    return true;
}

void SpyPopup::addDescription() {
    engine::Label* description =
        textLabel(VtLangHandler::valueForKey("scout_desc"), kDescriptionFontSize);
    description->setDimensions(kDescriptionWidth, 0.0f);
    description->setHorizontalAlignment(engine::TextHAlignment::Left);
    description->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    description->setPosition(kDescriptionPosition);
    getBox()->addChild(description);
}

void SpyPopup::addItemCount(int spyCount) {
    engine::Sprite* item = spriteOrPlaceholder(kItemImage);
    item->setPosition(kItemPosition);
    getBox()->addChild(item);

    engine::Label* count = engine::Label::create(
        VtLangHandler::valueForKey("Spy") + "\nX " + std::to_string(spyCount), textFont(),
        kCountFontSize, engine::Size(), engine::TextHAlignment::Center);
    count->setPosition(kCountPosition);
    getBox()->addChild(count);
}

CommonButton* SpyPopup::addScoutButton(const std::string& textKey, const std::string& type, float x,
                                       bool enabled) {
    CommonButton* button = CommonButton::create(
        VtLangHandler::valueForKey(textKey), kScoutImageBase,
        bindAlive(this, [this, type](engine::Ref*) { scout(type); }), kButtonFontSize, 0);
    if (!button) return nullptr;
    button->setPosition(x, kScoutY);
    button->setEnabled(enabled);
    getBox()->addChild(button);
    return button;
}

void SpyPopup::addPurchaseOffer() {
    engine::Scale9Sprite* strip = addStrip(getBox());

    engine::Label* offer = textLabel(VtLangHandler::valueForKey("buy_spy"), kOfferFontSize);
    offer->setTextColor(kOfferColour);
    offer->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    offer->setPosition(kOfferPosition);
    strip->addChild(offer);
    addCostLine(strip, kCostY, kSpyPrice);

    CommonButton* buy = CommonButton::create(VtLangHandler::valueForKey("OK"), kBuyImageBase,
                                             bindAlive(this, [this](engine::Ref*) { this->buy(); }),
                                             kButtonFontSize, 0);
    if (!buy) return;
    buy->setPosition(kBuyX, strip->getContentSize().height * 0.5f);
    strip->addChild(buy);
}

void SpyPopup::scout(const std::string& type) {
    engine::RefPtr<SpyPopup> keep(this);
    if (m_onScout) m_onScout(type);
    removeFromParentAndCleanup(true);
}

void SpyPopup::buy() {
    engine::RefPtr<SpyPopup> keep(this);
    removeFromParentAndCleanup(true);
    if (m_onBuy) m_onBuy();
}
