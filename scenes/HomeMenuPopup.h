#pragma once

#include <functional>

#include "engine/LayerColor.h"

namespace engine {
class Sprite;
}  // namespace engine

// The home menu: a transparent modal layer over the canvas with the popup box, its "Menu" title
// and three entries (settings, hospital, bank) and a close button. The main scene opens it
// (MainView::showMenu) and decides what the entries and the close button do.
class HomeMenuPopup : public engine::LayerColor {
public:
    // The entries by tag: their pages.
    static constexpr int kEntryCount = 3;
    static constexpr int kEntryPages[kEntryCount] = {38, 28, 26};

    // onEntry gets the page of the entry pressed; onClose runs for the close button.
    static HomeMenuPopup* create(float canvasWidth, float canvasHeight,
                                 std::function<void(int page)> onEntry,
                                 std::function<void()> onClose);

    engine::Sprite* getBox() const { return m_box; }

protected:
    HomeMenuPopup() = default;

private:
    bool initMenu(float canvasWidth, float canvasHeight);
    void addEntry(int tag);
    void addCloseButton();

    std::function<void(int page)> m_onEntry;
    std::function<void()> m_onClose;
    engine::Sprite* m_box = nullptr;
};
