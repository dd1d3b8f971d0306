/*
 * Builds a fixed popup with a title, a text, a picture and a reward strip, and gives it two ways
 * out. Both the Upgrade button and Close go through leaveThen, which differs only in the callback
 * it is handed. The callbacks are stored in create and looked up when a button is pressed.
 */
#include "popups/LevelUpPopup.h"

#include <string>

#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"

namespace {

constexpr engine::Vec2 kDescriptionPosition{320.0f, 670.0f};
constexpr engine::Vec2 kPicturePosition{320.0f, 490.0f};
constexpr const char* kPicture = "image/home/level_up_ani1.jpg";
constexpr float kRewardStripY = 200.0f;
constexpr float kFontSize = 25.0f;
constexpr float kSkillX = 220.0f;
constexpr float kCashIconX = 200.0f;
constexpr float kCashX = 240.0f;
constexpr float kLineOffset = 20.0f;
constexpr float kUpgradeX = 490.0f;
constexpr const char* kUpgradeImageBase = "image/common/btn_03";

}  // namespace

LevelUpPopup* LevelUpPopup::create(engine::Size canvasSize, Callback onUpgrade, Callback onClose) {
    auto* popup = new LevelUpPopup;
    popup->m_onUpgrade = std::move(onUpgrade);
    popup->m_onClose = std::move(onClose);
    return engine::autoreleaseIfInitialized(popup, popup->initLevelUp(canvasSize));
}

bool LevelUpPopup::initLevelUp(engine::Size canvasSize) {
    if (!initFrame(canvasSize, kClearCover)) return false;
    addTitleBar(getBox(), VtLangHandler::valueForKey("levelup_title"));

    engine::Label* description = textLabel(VtLangHandler::valueForKey("levelup_desc"), kFontSize);
    description->setHorizontalAlignment(engine::TextHAlignment::Center);
    description->setPosition(kDescriptionPosition);
    getBox()->addChild(description);
    engine::Sprite* picture = spriteOrPlaceholder(kPicture);
    picture->setPosition(kPicturePosition);
    getBox()->addChild(picture);

    addRewardStrip();
    addCloseButton(VtLangHandler::valueForKey("CLOSE"));
    // With an empty m_onClose, Close still removes the popup.
    setOnClose([this] { leaveThen(m_onClose); });
    return true;
}

void LevelUpPopup::addRewardStrip() {
    engine::Scale9Sprite* strip = addStrip(getBox());
    strip->setPositionY(kRewardStripY);
    // The strip's children are placed from its middle: in a strip 100 high the skill line is at
    // 70, the cash line at 30 and the button at 50.
    const float middle = strip->getContentSize().height / 2.0f;

    engine::Label* skill =
        textLabel(VtLangHandler::valueForKey("SkillPoint") + " " + kSkillReward, kFontSize);
    skill->setPosition(kSkillX, middle + kLineOffset);
    strip->addChild(skill);
    engine::Sprite* icon = spriteOrPlaceholder("image/common/icon_cash.png");
    icon->setPosition(kCashIconX, middle - kLineOffset);
    strip->addChild(icon);
    engine::Label* cash = textLabel(kCashReward, kFontSize);
    cash->setPosition(kCashX, middle - kLineOffset);
    strip->addChild(cash);

    m_upgradeButton = CommonButton::create(
        VtLangHandler::valueForKey("UPGRADE"), kUpgradeImageBase,
        [this](engine::Ref*) { leaveThen(m_onUpgrade); }, static_cast<int>(kFontSize), 0);
    // The button is the last part of the strip, so without it the rewards still show.
    if (!m_upgradeButton) return;
    m_upgradeButton->setPosition(kUpgradeX, middle);
    strip->addChild(m_upgradeButton);
}

void LevelUpPopup::leaveThen(const Callback& action) {
    // Removal from the parent may drop the last other reference. This one keeps the popup and its
    // fields, the callbacks among them, alive until the method returns.
    engine::RefPtr<LevelUpPopup> keep(this);
    // The action refers to a field of the popup; the copy runs independently of that field.
    const Callback run = action;
    removeFromParentAndCleanup(true);
    // Calling an empty std::function throws, so a callback that was not given is skipped.
    if (run) run();
}
