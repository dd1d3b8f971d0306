#pragma once

#include "ui/CommonLayer.h"

namespace engine {
class Node;
}  // namespace engine

class BuildingBuyLayer;
class CommonTab2;
class WonderBuyLayer;

// The buildings screen: the header picture, the tab bar of Building (page 25) and Wonder (page
// 48) and, below them, the shown tab's screen as the last row. Only the shown tab's screen
// exists; choosing the other tab removes it, and coming back makes it anew with a fresh request.
class BuildingLayer : public CommonLayer {
public:
    static BuildingLayer* create(int page);
    ~BuildingLayer() override;

    // Builds the frame and shows the kept page's tab.
    void renderInit();
    // Page 25 or 48: records the page in the history, makes that tab's screen when it is not
    // shown (the other one goes) and requests its list, also when it was shown already. Any
    // other page is only kept.
    void selectIndex(int page);

    // Removes a row of this screen (nothing for a node of another parent); nothing calls it. A
    // tab's screen removed so is forgotten, and comes back anew when its tab is chosen.
    void removeChildView(engine::Node* node);

    int getPage() const { return m_page; }
    BuildingBuyLayer* getBuildingScreen() const { return m_buildingScreen; }
    WonderBuyLayer* getWonderScreen() const { return m_wonderScreen; }

protected:
    BuildingLayer() = default;

private:
    bool initScreen(int page);
    void addHeader();
    void addTabBar();
    void addSeparator();
    // A tab touched: the click, the tab's screen, then the scroll view fitted.
    void clickTab(int page);
    void showBuildings();
    void showWonders();
    void removeBuildingScreen();
    void removeWonderScreen();

    int m_page = 0;
    // Children of the screen while their tab is shown, else null.
    WonderBuyLayer* m_wonderScreen = nullptr;
    BuildingBuyLayer* m_buildingScreen = nullptr;
    CommonTab2* m_tabBar = nullptr;
};
