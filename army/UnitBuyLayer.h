#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "army/UnitTabScreen.h"
#include "core/Json.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "ui/CommonButton.h"

namespace engine {
class Label;
class LayerColor;
class Node;
class Ref;
}  // namespace engine

class UnitBuyBox;
class UnitCaptions;
class UnitFields;

// The Units tab of the units screen: the catalogue of one unit type at a time. From top to
// bottom a description, the army capacity line, the five type buttons and the list: a header
// bar with the type's name and the player's total upkeep, one box per unit that is available or
// held (UnitBuyBox), and the greyed box of the first unit still locked. BUY and SELL open the
// buy and sell popup; its token comes back to requestUnitBuy, which sends unit/buy_sell_proc, and
// the answer updates the unit's box, the capacity and the upkeep and opens the popup again.
//
// The list is drawn from the unit document (unit/main, asked by requestUnitList) and rebuilt
// whole by renderList; a type button redraws it from the stored document without a request.
class UnitBuyLayer : public UnitTabScreen {
public:
    static constexpr int kFirstType = 1;
    static constexpr int kLastType = 5;

    // The flag is not read; callback is held for the life of the screen and never called.
    static UnitBuyLayer* create(bool flag, std::function<void(engine::Ref*)> callback);

    // unit/main behind the loading overlay, then renderList; the scroll view jumps to the top.
    void requestUnitList() override;
    // The type buttons' handler: the list of the sender's tag from the stored document, with the
    // scroll view 400 below its top so the buttons stay in view.
    void clickType(engine::Ref* sender);
    // Rebuilds the list from the stored documents; false (a failed unit/main) changes nothing.
    void renderList(bool ok);
    // The popup's confirmation: unit/buy_sell_proc with the token, and the popup removed.
    void requestUnitBuy(engine::Node* popup, const std::string& action);
    void responseUnitBuy(const std::string& answer);

    int getSelectedType() const { return m_selectedType; }
    engine::Label* getCapacityLabel() const { return m_capacityLabel; }
    engine::Label* getUpkeepLabel() const { return m_upkeepLabel; }
    engine::LayerColor* getListLayer() const { return m_listLayer; }

    // The live controls of a unit's box: its Hold figure and its two buttons.
    struct RowControls {
        engine::RefPtr<engine::Label> hold;
        engine::RefPtr<CommonButton> buy;
        engine::RefPtr<CommonButton> sell;
    };
    // The controls of the box last drawn for the unit, or null when none was.
    const RowControls* rowControls(int unitId) const;

protected:
    UnitBuyLayer() = default;

private:
    bool initScreen(std::function<void(engine::Ref*)> callback);
    void renderInit();
    void addDescription();
    void addCapacityLine();
    void addTypeButtons();
    void replaceListLayer();
    void addHeaderBar();
    void addUnitBoxes();
    // A unit's box with its controls noted, to be stacked with the others; null when it cannot
    // be made.
    UnitBuyBox* makeUnitBox(const UnitFields& unit, bool available, UnitCaptions& captions);
    // Replaces the controls stored for the unit, if any.
    void storeRowControls(int unitId, RowControls controls);
    void showCapacity();
    void showUpkeep();
    void openPopup(int mode, int unitType, int unitId);
    // A successful answer's unit record (unit_type and unit_id as text or number): the stored
    // record, its box and the popup again; false when it names no stored unit.
    bool applyTradedUnit(const rapidjson::Value& answer, const rapidjson::Value& info);

    // The current list, the screen's last row.
    engine::LayerColor* m_listLayer = nullptr;
    int m_selectedType = kFirstType;
    // By unit id, in its order; the boxes of other types keep theirs until a box of that unit is
    // drawn again. Kept sorted in a vector: a list stores its boxes' controls in one pass, mostly
    // in the order of their ids, and a node a box would be an allocation a box.
    std::vector<std::pair<int, RowControls>> m_rowControls;
    std::function<void(engine::Ref*)> m_callback;
    engine::Label* m_capacityLabel = nullptr;
    engine::Label* m_upkeepLabel = nullptr;
    bool m_jumpToTop = true;
};
