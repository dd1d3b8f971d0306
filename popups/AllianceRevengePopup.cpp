/*
 * Lays a target, a description and a price into one framed box and reports a single decision
 * through a callback. create() stores the callback, then initRevenge() makes the frame and adds
 * the pieces one by one. The OK button on the price strip leads to confirm(), while the close
 * button has no path to the callback. The price is only displayed: the callback takes no
 * arguments, so its receiver must know the amount by itself.
 */
#include "popups/AllianceRevengePopup.h"

#include <string>

#include "core/BindAlive.h"
#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "ui/ColorRole.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonLayer.h"

namespace {

constexpr float kTargetY = 650.0f;
constexpr float kObjectX = 60.0f;
constexpr float kNameGap = 70.0f;
constexpr float kLineFontSize = 25.0f;
constexpr engine::Vec2 kDescriptionPosition{40.0f, 550.0f};
constexpr float kDescriptionFontSize = 20.0f;
constexpr int kDescriptionWidth = 560;
constexpr engine::Vec2 kOfferPosition{60.0f, 100.0f};
constexpr float kCostY = 60.0f;
constexpr const char* kOkImageBase = "image/common/btn_01";
constexpr int kOkFontSize = 25;
constexpr float kOkX = 530.0f;

// The position given is the top left corner, so longer or wrapped text grows to the right and
// downwards from it. The label is returned unattached; the caller adds it to a node.
engine::Label* topLeftLabel(const std::string& text, float fontSize, engine::Vec2 at) {
    engine::Label* label = PopupFrame::textLabel(text, fontSize);
    label->setHorizontalAlignment(engine::TextHAlignment::Left);
    label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    label->setPosition(at);
    return label;
}

}  // namespace

AllianceRevengePopup* AllianceRevengePopup::create(engine::Size canvasSize,
                                                   const std::string& targetName,
                                                   std::function<void()> onConfirm) {
    auto* popup = new AllianceRevengePopup;
    popup->m_onConfirm = std::move(onConfirm);
    return engine::autoreleaseIfInitialized(popup, popup->initRevenge(canvasSize, targetName));
}

bool AllianceRevengePopup::initRevenge(engine::Size canvasSize, const std::string& targetName) {
    if (!initFrame(canvasSize, kClearCover)) return false;
    addTitleBar(getBox(), VtLangHandler::valueForKey("Alliance Revenge"));
    addTarget(targetName);
    addDescription();
    addPriceStrip();
    addCloseButton(VtLangHandler::valueForKey("CLOSE"));
    return true;
}

// A long name is not wrapped: it runs on to the right of the "Object" label.
void AllianceRevengePopup::addTarget(const std::string& targetName) {
    engine::Label* object = topLeftLabel(VtLangHandler::valueForKey("Object"), kLineFontSize,
                                         engine::Vec2(kObjectX, kTargetY));
    getBox()->addChild(object);
    // The start of the name follows the measured width of the localised label. That label begins
    // at x = 60 and the gap is counted from 0, so 10 units stay between them: a label 90 wide ends
    // at 150 and the name starts at 160.
    engine::Label* name =
        topLeftLabel(targetName, kLineFontSize,
                     engine::Vec2(object->getContentSize().width + kNameGap, kTargetY));
    name->setTextColor(ColorRole::kName);
    getBox()->addChild(name);
}

void AllianceRevengePopup::addDescription() {
    engine::Label* description = topLeftLabel(VtLangHandler::valueForKey("alliance_revenge_desc"),
                                              kDescriptionFontSize, kDescriptionPosition);
    // Starting at x = 40, a width of 560 takes the text to x = 600.
    CommonLayer::setDimensions(description, kDescriptionWidth);
    getBox()->addChild(description);
}

// The offer, the cost and the button are children of the strip, so their positions count from the
// strip's corner and not from the box's.
void AllianceRevengePopup::addPriceStrip() {
    engine::Scale9Sprite* strip = addStrip(getBox());
    engine::Label* offer = textLabel(VtLangHandler::valueForKey("Alliance Revenge"), kLineFontSize);
    offer->setTextColor(ColorRole::kWin);
    offer->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    offer->setPosition(kOfferPosition);
    strip->addChild(offer);
    addCostLine(strip, kCostY, std::to_string(kPrice));

    CommonButton* ok =
        CommonButton::create(VtLangHandler::valueForKey("OK"), kOkImageBase,
                             bindAlive(this, [this](engine::Ref*) { confirm(); }), kOkFontSize, 0);
    // Without a button the build still succeeds: the dialog opens with its price and can be
    // closed, but not confirmed.
    if (!ok) return;
    ok->setPosition(kOkX, strip->getContentSize().height * 0.5f);
    strip->addChild(ok);
}

// The extra reference is needed because m_onConfirm is read after the removal, which may drop the
// last other reference. With the popup already detached, the callback can open another one in its
// place.
void AllianceRevengePopup::confirm() {
    engine::RefPtr<AllianceRevengePopup> keep(this);
    removeFromParentAndCleanup(true);
    if (m_onConfirm) m_onConfirm();
}
