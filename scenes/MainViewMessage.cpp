// The main scene's one-button message dialog, and the closer for buttons inside popups.

#include "core/VtLangHandler.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "popups/PopupFrame.h"
#include "scenes/MainView.h"

namespace {

constexpr engine::Rect kPanelSourceRect{0.0f, 0.0f, 640.0f, 40.0f};
constexpr engine::Rect kPanelCapInsets{40.0f, 17.0f, 560.0f, 6.0f};
constexpr engine::Size kPanelSize{640.0f, 580.0f};
constexpr engine::Vec2 kPanelPosition{0.0f, 140.0f};
constexpr int kPanelZOrder = 2;
constexpr engine::Size kTextSize{520.0f, 400.0f};
constexpr engine::Vec2 kTextPosition{60.0f, 550.0f};
constexpr float kTextFontSize = 25.0f;

engine::Scale9Sprite* textPanel() {
    engine::Scale9Sprite* panel =
        engine::Scale9Sprite::create(PopupFrame::kStripImage, kPanelSourceRect, kPanelCapInsets);
    if (!panel) panel = engine::Scale9Sprite::create();
    panel->setContentSize(kPanelSize);
    panel->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    panel->setPosition(kPanelPosition);
    return panel;
}

}  // namespace

engine::LayerColor* MainView::showMessage(const std::string& title, const std::string& text) {
    PopupFrame* popup = PopupFrame::create(
        engine::Size(static_cast<float>(m_canvasWidth), static_cast<float>(m_canvasHeight)),
        PopupFrame::kClearCover, title, VtLangHandler::valueForKey("OK"));
    if (!popup) return nullptr;

    engine::Scale9Sprite* panel = textPanel();
    engine::Label* label = engine::Label::create(text, textFont(), kTextFontSize, kTextSize,
                                                 engine::TextHAlignment::Left);
    label->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    label->setPosition(kTextPosition);
    panel->addChild(label);
    popup->getBox()->addChild(panel, kPanelZOrder);

    m_canvas->addChild(popup, kPopupZOrder);
    popup->popIn();
    return popup;
}

void MainView::clickSenderUserObject(engine::Node* sender) {
    if (!sender) return;
    engine::RefPtr<engine::Ref> object(sender->getUserObject());
    auto* node = dynamic_cast<engine::Node*>(object.get());
    if (!node) return;
    // Let go of it first: a popup held by a button inside it would otherwise outlive its removal.
    sender->setUserObject(nullptr);
    node->removeFromParentAndCleanup(true);
}
