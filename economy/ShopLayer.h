#pragma once

#include "engine/RefPtr.h"
#include "ui/CommonLayer.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

class CommonTab2;

// The item shop (page 44): the header picture, the one tab "Item", the section bar with the
// player's cash, then one ShopItemRow per entry of the shop document's shop_data. The list is
// built once per screen and kept while the screen lives; choosing the tab again shows the same
// list.
class ShopLayer : public CommonLayer {
public:
    static ShopLayer* create(int page);
    ~ShopLayer() override;

    bool init() override;
    // Shows the page's tab; the tab already shown stays as it is. The scroll view is fitted in
    // every case.
    void selectIndex(int page);
    // The section bar's cash from g_user_info; every row calls it after a purchase.
    void refreshCashLabel();
    // Builds the item list (once).
    void setItemImage();
    // One odds line of a unit box, stacked at the bottom of its row: "<rate>%" and the grade.
    static void renderLottoRate(engine::Node* row, int rate, int grade);

    int getPage() const { return m_page; }
    engine::Label* getCashLabel() const { return m_cashLabel; }

protected:
    ShopLayer() = default;

private:
    void addHeader();
    void addTabBar();
    void addSeparator();
    void addSectionBar();
    void addItemRow(unsigned index, int itemId);

    CommonTab2* m_tabBar = nullptr;
    int m_page = 0;
    // Children of the section bar.
    engine::Label* m_cashLabel = nullptr;
    engine::Label* m_sectionTitle = nullptr;
    // Retained while the screen lives, whether or not it is shown.
    engine::RefPtr<engine::Node> m_itemList;
};
