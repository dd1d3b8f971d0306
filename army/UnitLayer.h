#pragma once

#include <array>
#include <functional>

#include "army/UnitTabScreen.h"
#include "engine/RefPtr.h"
#include "ui/CommonLayer.h"

namespace engine {
class Node;
class Ref;
class Sprite;
}  // namespace engine

class CommonTab2;
class UnitBuyLayer;
class UnitCombineLayer;
class UnitFusionLayer;

// The units screen of pages 13 (the unit catalogue), 14 (combine) and 60 (fusion): an animated
// header picture (on the Units tab only), the tab bar Units, Combine, Fusion, and the sub-screen
// of the chosen tab. A tab switches the sub-screen in place and records its page in the page
// history. Each sub-screen is built the first time its tab is shown and kept, detached while
// another tab is shown, until the units screen goes; showing its tab again reloads its data.
//
// Rows, top to bottom, stacked without gaps: header picture, tab bar, sub-screen. Exactly one
// sub-screen, the one of the page shown, is a child of the screen.
class UnitLayer : public CommonLayer {
public:
    static UnitLayer* create(int page);
    ~UnitLayer() override;

    // Shows the sub-screen of page 13, 14 or 60; any other page only becomes the page index.
    void selectIndex(int page);
    // A page switch by the sender's tag, with the click sound and the scroll view fitted.
    void buttonCallback(engine::Ref* sender);
    // Takes the node out of the rows when it is one of this screen's children.
    void detachChildRow(engine::Node* node);

    int getPageIndex() const { return m_pageIndex; }
    engine::Sprite* getTopSprite() const { return m_topSprite; }
    CommonTab2* getTabBar() const { return m_tabBar; }
    // Null until the tab was first shown.
    UnitBuyLayer* getUnitBuyLayer() const;
    UnitCombineLayer* getUnitCombineLayer() const;
    UnitFusionLayer* getUnitFusionLayer() const;

protected:
    UnitLayer() = default;

private:
    static constexpr size_t kTabCount = 3;

    bool initScreen(int page);
    void renderInit();
    void addHeader();
    void addTabBar();
    void clickTab(int page);
    void showHeader(bool shown);
    void attachSubScreen(size_t tab);

    // Children of the screen.
    engine::Sprite* m_topSprite = nullptr;
    CommonTab2* m_tabBar = nullptr;
    int m_pageIndex = 0;
    // The sub-screens by tab, held while the screen lives; a child only while its tab shows.
    std::array<engine::RefPtr<UnitTabScreen>, kTabCount> m_subScreens;
};
