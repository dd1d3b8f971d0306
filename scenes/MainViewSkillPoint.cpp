// The skill-point popup in its first form: the popup frame, closed by its button. The popup with
// its five skills replaces this file. It keeps its own field, so that it and the home menu can be
// open together without losing each other.

#include "scenes/MainView.h"
#include "scenes/StandInPopup.h"

void MainView::showSkillPoint() {
    if (engine::LayerColor* open = m_skillPointPopup.get()) open->removeFromParent();
    StandInPopup* popup =
        StandInPopup::create(static_cast<float>(m_canvasWidth), static_cast<float>(m_canvasHeight),
                             "showSkillPoint", [this] {
                                 if (engine::LayerColor* shown = m_skillPointPopup.get())
                                     shown->removeFromParent();
                                 m_skillPointPopup = nullptr;
                             });
    if (!popup) return;
    m_canvas->addChild(popup, kPopupZOrder);
    m_skillPointPopup = popup;
}
