#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "popups/PopupFrame.h"

namespace engine {
class Label;
class Node;
class Ref;
}  // namespace engine

class CommonButton;

// The catalogue's buy and sell popup for one kind of unit: the unit, how many are held, a
// quantity stepper that walks a table of 17 quantities (up to 1000 when buying, the count held
// when selling), the total price and the confirmation button. Confirming builds the action token
// of unit/buy_sell_proc and hands it to the callback with the popup; the popup stays open until
// the receiver removes it, or CLOSE does.
//
// The quantity never drops below 1. With nothing held the stepper stays at 1 and SELL is
// disabled.
class UnitBuyPopupLayer : public PopupFrame {
public:
    using TokenCallback = std::function<void(engine::Node* popup, const std::string& token)>;

    enum Mode { kModeBuy = 0, kModeSell = 1 };
    static constexpr int kMaxBuyQuantity = 1000;
    static constexpr int kStepCount = 17;
    // The tags of the stepper's buttons.
    static constexpr int kTagMinus = -1;
    static constexpr int kTagPlus = 1;
    // Names of the stepper's buttons, to find them by.
    static constexpr const char* kMinusName = "qty_minus";
    static constexpr const char* kPlusName = "qty_plus";

    // The popup of a unit of the unit document, any mode other than kModeSell buying; null
    // when its layer cannot be made. onConfirm may be empty.
    static UnitBuyPopupLayer* create(int mode, int unitType, int unitId, TokenCallback onConfirm);

    // The minus and plus buttons: the sender's tag kTagPlus steps up, any other down.
    void clickQty(engine::Ref* sender);
    void clickBuy(engine::Ref* sender);
    void clickSell(engine::Ref* sender);
    // The box's elastic entry.
    void enterAni();

    int getQuantity() const { return m_qty; }
    int getMode() const { return m_mode; }
    engine::Label* getQtyLabel() const { return m_qtyLabel; }
    // Null when a purchase has no price.
    engine::Label* getPriceLabel() const { return m_priceLabel; }
    CommonButton* getConfirmButton() const { return m_confirmButton; }

protected:
    UnitBuyPopupLayer() = default;

private:
    bool initPopup(int mode, int unitType, int unitId, TokenCallback onConfirm);
    void readRecord();
    void addQuestion();
    void addUnit();
    void addHoldPanel();
    void addStepperPanel();
    void addStepButton(engine::Node* panel, int tag);
    void addConfirmButton(engine::Node* panel);
    void addPriceLabel(engine::Node* panel);
    // The quantity of step k, from a maximum of at least 1.
    int stepQuantity(int step) const;
    void showTotal();
    void confirm(const std::string& token);

    TokenCallback m_onConfirm;
    int m_maxQty = 0;
    int m_qty = 1;
    int m_qtyStep = 0;
    int m_mode = kModeBuy;
    int m_priceCoin = 0;
    int m_priceOil = 0;
    int m_priceCash = 0;
    int m_resoldCoin = 0;
    int m_unitType = 0;
    int m_unitId = 0;
    int m_heldCount = 0;
    // Children of the box.
    engine::Label* m_priceLabel = nullptr;
    engine::Label* m_qtyLabel = nullptr;
    CommonButton* m_confirmButton = nullptr;
};
