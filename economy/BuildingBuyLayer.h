#pragma once

#include <string>

#include "core/Json.h"
#include "ui/CommonLayer.h"
#include "ui/NamedNodes.h"

namespace engine {
class Label;
class Ref;
}  // namespace engine

// The Building tab of the buildings screen: the player's income, upkeep and net income, then one
// row per building of group 1 the player may see (BuildingRow) and the next one to unlock. Buy
// and Sell open the purchase popup (BuildingBuyPopupLayer), whose answer comes back here: the
// row, the header and the stored documents follow it and the popup opens again.
class BuildingBuyLayer : public CommonLayer {
public:
    static constexpr int kGroup = 1;

    static BuildingBuyLayer* create();
    ~BuildingBuyLayer() override;

    // building/main behind the loading overlay; renderList builds the list from its answer.
    void requestBuildingList();
    // The list from the stored documents; with ok false only the overlay goes.
    void renderList(bool ok);
    // The answer of building/buy_sell_proc, as the popup hands it over.
    void responseBuildingBuy(const std::string& answer);
    // Opens the purchase popup on the main scene's canvas: mode 0 buys, any other sells.
    void openPopup(int mode, const std::string& type, const std::string& id);

    // Members nothing of the tab calls. The screen as create leaves it: no list (the parent
    // shrinks by it), group 1 and no named nodes.
    void renderInit();
    // The group of the sender's tag becomes the one shown at the next list; the call itself
    // only takes the loading overlay away (renderList(false)).
    void clickType(engine::Ref* sender);
    int getGroup() const { return m_group; }

    engine::Node* getList() const { return m_list; }
    const NamedNodes& getNodes() const { return m_nodes; }

protected:
    BuildingBuyLayer() = default;

private:
    bool initScreen();
    void removeList();
    void addSectionBar();
    void addDescription();
    // "<caption>: " as a row with its money figure beside it; returns the figure.
    engine::Label* addFigureRow(const char* captionKey);
    void addBuildingRows();
    void refreshHeader();
    // A good answer's building: its row's price, count and buttons, then its stored record.
    void updateRow(const rapidjson::Value& building, int playerLevel);
    void storeBuilding(const rapidjson::Value& building);

    // The colour layer of every row of the tab; replaced by every renderList; a child.
    engine::Node* m_list = nullptr;
    int m_group = kGroup;
    NamedNodes m_nodes;
    // Children of the list.
    engine::Label* m_headerIncome = nullptr;
    engine::Label* m_income = nullptr;
    engine::Label* m_upkeep = nullptr;
    engine::Label* m_netIncome = nullptr;
};
