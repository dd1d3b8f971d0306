#pragma once

#include "ui/CommonLayer.h"

namespace engine {
class Label;
}  // namespace engine

// The alliances screen: it shows the loading overlay, requests alliance/main and selects tab 17
// (list), 18 (invite) or 19 (broadcast) when the answer arrives. This first form shows a caption
// with the screen's name and the tab shown in place of its content.
class AllianceLayer : public CommonLayer {
public:
    static AllianceLayer* create(int tab);

    // Switches the screen to the tab.
    void selectIndex(int tab);

protected:
    AllianceLayer() = default;

private:
    bool initScreen(int tab);
    void responseAllianceMain(bool ok);

    int m_tab = 0;
    engine::Label* m_caption = nullptr;
};
