// The main scene's one-button message dialog, and the closer for buttons inside popups.

#include "core/VtLangHandler.h"
#include "engine/RefPtr.h"
#include "popups/PopupFrame.h"
#include "scenes/MainView.h"

engine::LayerColor* MainView::showMessage(const std::string& title, const std::string& text) {
    PopupFrame* popup = PopupFrame::create(getCanvasSize(), PopupFrame::kClearCover, title,
                                           VtLangHandler::valueForKey("OK"));
    if (!popup) return nullptr;

    PopupFrame::addTextPanel(popup->getBox(), text);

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
