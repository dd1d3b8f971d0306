/*
 * Builds the dialog once from a spy count and turns a press into one of the two callbacks given to
 * create(). Both callbacks are stored before the set-up starts. Scouting and buying each remove
 * the dialog, so the count on show is not updated in place.
 */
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
constexpr float kScoutY = 355.0f;
constexpr float kAttackScoutX = 215.0f;
constexpr float kDefenceScoutX = 425.0f;
constexpr int kButtonFontSize = 25;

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
    addItemDescription(VtLangHandler::valueForKey("scout_desc"));
    addItemPicture(kItemImage,
                   VtLangHandler::valueForKey("Spy") + "\nX " + std::to_string(spyCount));
    // With no spies the buttons are still drawn, only disabled; the purchase offer below stays
    // available.
    m_attackScout = addScoutButton("spy_atk", kScoutAttack, kAttackScoutX, spyCount != 0);
    m_defenceScout = addScoutButton("spy_def", kScoutDefence, kDefenceScoutX, spyCount != 0);
    addOfferStrip(VtLangHandler::valueForKey("buy_spy"), kSpyPrice,
                  bindAlive(this, [this] { buy(); }));
    addCloseButton(VtLangHandler::valueForKey("CLOSE"));
    return true;
}

// Returns null when the button cannot be made, and the matching getter then returns null too. The
// callback captures its own copy of type, because the reference ends with this call.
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

void SpyPopup::scout(const std::string& type) {
    // The callback or the removal may drop the last other reference to the dialog; this one keeps
    // it alive until the method returns.
    engine::RefPtr<SpyPopup> keep(this);
    if (m_onScout) m_onScout(type);
    removeFromParentAndCleanup(true);
}

void SpyPopup::buy() {
    // m_onBuy is read after the removal, so without this reference the member could already be
    // destroyed.
    engine::RefPtr<SpyPopup> keep(this);
    removeFromParentAndCleanup(true);
    if (m_onBuy) m_onBuy();
}
