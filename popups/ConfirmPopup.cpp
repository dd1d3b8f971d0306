/*
 * Puts a question with two buttons into the shared frame and turns either press into a call of
 * answer(). create() stores the action, and initConfirm() adds the buttons, each capturing a flag
 * that tells answer() whether to run it.
 */
#include "popups/ConfirmPopup.h"

#include "core/VtLangHandler.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "ui/CommonButton.h"

namespace {

constexpr const char* kButtonImageBase = "image/common/btn_02";
constexpr int kButtonFontSize = 25;
// The two buttons lie 90 units to either side of x = 320.
constexpr float kCancelX = 230.0f;
constexpr float kOkX = 410.0f;

}  // namespace

ConfirmPopup* ConfirmPopup::create(engine::Size canvasSize, const std::string& title,
                                   const std::string& text, Callback onOk,
                                   const std::string& okText, const std::string& cancelText) {
    auto* popup = new ConfirmPopup;
    popup->m_onOk = std::move(onOk);
    return engine::autoreleaseIfInitialized(
        popup, popup->initConfirm(canvasSize, title, text, okText, cancelText));
}

bool ConfirmPopup::initConfirm(engine::Size canvasSize, const std::string& title,
                               const std::string& text, const std::string& okText,
                               const std::string& cancelText) {
    if (!initFrame(canvasSize, kClearCover)) return false;
    addTitleBar(getBox(), title);
    addTextPanel(getBox(), text);
    addButton(cancelText, "Cancel", kCancelX, false);
    addButton(okText, "OK", kOkX, true);
    return true;
}

// An empty text shows the localised fallbackKey, any other is shown as given. Null means that no
// button was made or added.
CommonButton* ConfirmPopup::addButton(const std::string& text, const char* fallbackKey, float x,
                                      bool confirms) {
    CommonButton* button = CommonButton::create(
        text.empty() ? VtLangHandler::valueForKey(fallbackKey) : text, kButtonImageBase,
        [this, confirms](engine::Ref*) { answer(confirms); }, kButtonFontSize, 0);
    if (!button) return nullptr;
    button->setPosition(x, kCloseY);
    getBox()->addChild(button);
    return button;
}

// The extra reference lets the action remove the popup itself without ending the object before the
// last line.
void ConfirmPopup::answer(bool confirmed) {
    engine::RefPtr<ConfirmPopup> keep(this);
    if (confirmed && m_onOk) {
        // Taken out before the call, so an action that leads back here cannot run twice.
        const Callback onOk = std::move(m_onOk);
        m_onOk = nullptr;
        onOk();
    }
    removeFromParentAndCleanup(true);
}
