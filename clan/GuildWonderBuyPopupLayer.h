#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Json.h"
#include "popups/PopupFrame.h"

namespace engine {
class Label;
class Node;
class Ref;
}  // namespace engine

// What building or upgrading a clan wonder buys: picture and name, the level before and after,
// the time the step takes, the effect before and after and the cash price. Its Build or Upgrade
// button hands the enciphered buy token to the opener's callback (which sends it) and closes the
// popup; CLOSE only closes it. It sends nothing itself and draws once from the clan document's
// record at wonder_list[typeText][idText] as it was when opened.
//
//   box
//    +- title bar, question, picture, name
//    +- level strip (640 x 80 at y 370): "Level 3 -> Level 4", the step's duration
//    +- cost strip (640 x 156 at y 158): level and effect now and next, price, Build/Upgrade
//    +- CLOSE
class GuildWonderBuyPopupLayer : public PopupFrame {
public:
    using ActionCallback = std::function<void(const std::string& action)>;

    // mode is kept and read by no control. Null when the layer cannot be made.
    static GuildWonderBuyPopupLayer* create(int mode, const std::string& typeText,
                                            const std::string& idText, ActionCallback onAction);
    // The box's pop-in.
    void enterAni();
    // The Build or Upgrade button: the buy token of one step to the callback, then the popup goes.
    void clickBuy(engine::Ref* sender);
    // What no control of the popup reaches: the sale token of the quantity to the callback, then
    // the popup goes; and one step of the quantity stepper (1 is plus, any other value minus)
    // within m_maxQty, which is 1, so that the quantity stays 1.
    void clickSell(engine::Ref* sender);
    void clickQty(int direction);

    int getPrice() const { return m_price; }
    int getQuantity() const { return m_qty; }
    int getQuantityStep() const { return m_qtyStep; }
    engine::Label* getPriceLabel() const { return m_priceLabel; }

protected:
    GuildWonderBuyPopupLayer() = default;

private:
    bool renderInit(int mode, const std::string& typeText, const std::string& idText,
                    ActionCallback onAction);
    void addHeading(const rapidjson::Value& record);
    void addLevelStrip(const rapidjson::Value& record);
    void addCostStrip(const rapidjson::Value& record);
    void addEffectLines(engine::Node* strip, const rapidjson::Value& record);

    int m_maxQty = 1;
    int m_qty = 1;
    int m_qtyStep = 0;
    int m_mode = 0;
    int m_price = 0;
    int m_level = 0;
    // A child of the cost strip.
    engine::Label* m_priceLabel = nullptr;
    std::string m_wonderTypeText;
    std::string m_wonderIdText;
    ActionCallback m_onAction;
};
