/*
 * Builds a modal popup whose box stays at scale 0 until it is shown. The factories all go through
 * one initialiser, where a positive height selects the stretched box and 0 the plain picture.
 * Callers then add a description or text box to that same box and call show, which puts the popup
 * on the main scene's canvas and starts the entry animation. OK runs the stored action and leaves
 * closing to it; Cancel removes the popup.
 */
#include "clan/GuildPopup.h"

#include "clan/ClanBoxes.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "popups/PopupFrame.h"
#include "scenes/MainView.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"

namespace {

constexpr engine::Rect kTallBoxRect{0.0f, 0.0f, 640.0f, 853.0f};
// The middle part of the picture, leaving fixed borders of 50 at the left and right (640 - 540 -
// 50) and 100 at the top and bottom (853 - 653 - 100).
constexpr engine::Rect kTallBoxInsets{50.0f, 100.0f, 540.0f, 653.0f};
constexpr float kTallBoxWidth = 640.0f;
constexpr float kTallTitleDrop = 88.0f;
constexpr engine::Vec2 kJoinCancelDescriptionAt{30.0f, 690.0f};
constexpr float kJoinCancelWrapWidth = 580.0f;

}  // namespace

GuildPopup* GuildPopup::create(const std::string& title, Action onOk) {
    auto* popup = new GuildPopup;
    return engine::autoreleaseIfInitialized(popup, popup->initPopup(title, 0.0f, std::move(onOk)));
}

GuildPopup* GuildPopup::createJoinCancel(Action onOk) {
    GuildPopup* popup = create(VtLangHandler::valueForKey("guild_join_cancel"), std::move(onOk));
    if (popup) {
        popup->addDescription(VtLangHandler::valueForKey("guild_join_cancel_desc"),
                              kJoinCancelDescriptionAt, kJoinCancelWrapWidth);
    }
    return popup;
}

GuildPopup* GuildPopup::createTall(const std::string& title, float boxHeight, Action onOk) {
    auto* popup = new GuildPopup;
    return engine::autoreleaseIfInitialized(popup,
                                            popup->initPopup(title, boxHeight, std::move(onOk)));
}

bool GuildPopup::initPopup(const std::string& title, float tallBoxHeight, Action onOk) {
    const GameData* store = GameData::getInstance();
    if (!initWithColor(engine::Color4B(0, 0, 0, 0), store->m_canvasWidth, store->m_canvasHeight))
        return false;
    setPosition(0.0f, 0.0f);
    modalLayer(this);
    m_onOk = std::move(onOk);
    if (tallBoxHeight > 0.0f) {
        m_box = nineSliceOrPlaceholder(PopupFrame::kBoxImage, kTallBoxRect, kTallBoxInsets,
                                       engine::Size(kTallBoxWidth, tallBoxHeight));
    } else {
        m_box = spriteOrPlaceholder(PopupFrame::kBoxImage);
    }
    m_box->setPosition(Common::getCP(this));
    // Starts invisible; the entry animation in show brings the box to its size.
    m_box->setScale(0.0f);
    addChild(m_box);
    engine::Sprite* bar = PopupFrame::addTitleBar(m_box, title);
    // Measured from the top, so the bar follows the height: a box of 900 has it at 812.
    if (tallBoxHeight > 0.0f) bar->setPositionY(tallBoxHeight - kTallTitleDrop);
    addButton("Cancel", kCancelPosition, [this] { close(); });
    addButton("OK", kOkPosition, [this] { confirm(); });
    return true;
}

// The button may outlive its popup for a moment, so bindAlive guards the action, which itself
// captures the popup by plain pointer.
void GuildPopup::addButton(const char* key, engine::Vec2 position, std::function<void()> action) {
    CommonButton* button = CommonButton::create(
        VtLangHandler::valueForKey(key), kButtonImageBase,
        bindAlive(this, [action = std::move(action)](engine::Ref*) { action(); }), kButtonFontSize,
        0, true);
    if (!button) return;
    button->setPosition(position);
    m_box->addChild(button);
}

engine::Label* GuildPopup::addDescription(const std::string& text, engine::Vec2 topLeft,
                                          float width) {
    engine::Label* label = PopupFrame::textLabel(text, kDescriptionFontSize);
    // Anchored at its top left, the text grows downwards from the given point however many lines
    // it wraps to.
    label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    label->setHorizontalAlignment(engine::TextHAlignment::Left);
    label->setDimensions(width, 0.0f);
    label->setPosition(topLeft);
    m_box->addChild(label);
    return label;
}

engine::EditBox* GuildPopup::addTextBox(engine::Size frameSize, engine::Vec2 centre,
                                        engine::Size boxSize, float fontSize, int maxLength) {
    engine::Scale9Sprite* frame = ClanBoxes::textFrame(frameSize, boxSize, fontSize, maxLength);
    frame->setPosition(centre);
    m_box->addChild(frame, 1);
    // Only the latest box is remembered; a second call replaces what getEditBox returns.
    m_editBox = ClanBoxes::childOfType<engine::EditBox>(frame);
    return m_editBox;
}

bool GuildPopup::show() {
    MainView* view = MainView::runningMainView();
    if (!view) return false;
    view->getCanvas()->addChild(this, MainView::kPopupZOrder);
    MainView::boxEnterAni(m_box);
    return true;
}

void GuildPopup::confirm() {
    // The action usually closes the popup, which could drop the last reference while m_onOk, a
    // member of the popup, is still running. This reference holds it until the action returns.
    engine::RefPtr<GuildPopup> keep(this);
    if (m_onOk) m_onOk(this);
}

void GuildPopup::close() {
    // Removal from the parent may release the popup; the extra reference puts off its destruction
    // until this method ends.
    engine::RefPtr<GuildPopup> keep(this);
    removeFromParentAndCleanup(true);
}
