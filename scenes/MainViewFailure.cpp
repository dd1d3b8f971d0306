// The shortage popup in its first form: the popup frame naming the shortage kind, closed by its
// button. Its full form (texts, prices, shortcuts) replaces this file.

#include <string>

#include "scenes/MainView.h"
#include "scenes/StandInPopup.h"

engine::LayerColor* MainView::showFailure(int kind) {
    StandInPopup* popup =
        StandInPopup::create(static_cast<float>(m_canvasWidth), static_cast<float>(m_canvasHeight),
                             "showFailure(" + std::to_string(kind) + ")", nullptr);
    if (!popup) return nullptr;
    engine::WeakRef<StandInPopup> weak(popup);
    popup->setOnClose([weak] {
        if (StandInPopup* shown = weak.get()) shown->removeFromParent();
    });
    m_canvas->addChild(popup, kPopupZOrder);
    return popup;
}
