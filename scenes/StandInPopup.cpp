/*
 * Assembles a modal popup whose visible parts all hang from one box, so the entrance animation
 * moves them together. The close button only calls the stored callback; removing the popup is left
 * to the owner that supplied it.
 */
#include "scenes/StandInPopup.h"

#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"

namespace {

constexpr const char* kBoxImage = "image/common/pop_box.png";
constexpr const char* kTitleBarImage = "image/common/pop_title_bar.png";
constexpr const char* kCloseImageBase = "image/common/pop_btn01";
constexpr float kTitleBarY = 765.0f;
constexpr float kCaptionFontSize = 25.0f;
constexpr float kCaptionWidth = 520.0f;
constexpr int kCloseFontSize = 30;
constexpr engine::Vec2 kClosePosition{320.0f, 75.0f};

}  // namespace

StandInPopup* StandInPopup::create(float canvasWidth, float canvasHeight,
                                   const std::string& caption, std::function<void()> onClose) {
    auto* popup = new StandInPopup;
    popup->m_onClose = std::move(onClose);
    return engine::autoreleaseIfInitialized(popup,
                                            popup->initPopup(canvasWidth, canvasHeight, caption));
}

bool StandInPopup::initPopup(float canvasWidth, float canvasHeight, const std::string& caption) {
    if (!initWithColor(engine::Color4B(0, 0, 0, 0), canvasWidth, canvasHeight)) return false;
    setPosition(0.0f, 0.0f);
    modalLayer(this);

    m_box = spriteOrPlaceholder(kBoxImage);
    // The casts divide whole numbers, which keeps the box on whole coordinates: a canvas height of
    // 1137 gives 568, not 568.5.
    m_box->setPosition(static_cast<float>(static_cast<int>(canvasWidth) / 2),
                       static_cast<float>(static_cast<int>(canvasHeight) / 2));
    addChild(m_box);
    engine::Sprite* titleBar = spriteOrPlaceholder(kTitleBarImage);
    titleBar->setPosition(m_box->getContentSize().width * 0.5f, kTitleBarY);
    m_box->addChild(titleBar);

    engine::Label* text =
        engine::Label::create(caption, textFont(), kCaptionFontSize,
                              engine::Size(kCaptionWidth, 0.0f), engine::TextHAlignment::Center);
    text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    text->setPosition(Common::getCP(m_box));
    m_box->addChild(text);

    CommonButton* close = CommonButton::create(
        VtLangHandler::valueForKey("CLOSE"), kCloseImageBase,
        [this](engine::Ref*) {
            // The callback takes the popup away, which could drop the last reference while
            // m_onClose is still running. This extra reference keeps the popup and its stored
            // function alive until the call returns.
            engine::RefPtr<StandInPopup> keep(this);
            if (m_onClose) m_onClose();
        },
        kCloseFontSize, 0, true);
    // A button that cannot be made does not fail the popup; it then opens without one.
    if (close) {
        close->setPosition(kClosePosition);
        m_box->addChild(close);
    }

    // Scale 0 hides the box and its children until boxEnterAni takes over.
    m_box->setScale(0.0f);
    MainView::boxEnterAni(m_box);
    return true;
}
