#pragma once

#include "ui/CommonLayer.h"

namespace engine {
class Label;
}  // namespace engine

// The item shop screen; the page is stored and selected (44: the item list). This first form
// shows a caption with the screen's name and the page shown in place of its content.
class ShopLayer : public CommonLayer {
public:
    static ShopLayer* create(int page);

    // Shows the page's tab; the tab already shown stays as it is.
    void selectIndex(int page);

protected:
    ShopLayer() = default;

private:
    bool initScreen(int page);

    int m_page = 0;
    engine::Label* m_caption = nullptr;
};
