#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "popups/PopupFrame.h"
#include "ui/QuantityStepper.h"

namespace engine {
class Label;
class Ref;
}  // namespace engine

// Asks how many of one building to buy or to sell: the building, how many are held, the
// quantity stepper with the total price or refund, and Buy or Sell, which sends the action
// token to building/buy_sell_proc and closes the popup at once. The answer goes unread to the
// callback the opener gave (the buildings tab, which opens the popup again).
//
// The building is read once, from the building document, when the popup is made.
class BuildingBuyPopupLayer : public PopupFrame {
public:
    using AnswerCallback = std::function<void(const std::string& answer)>;
    static constexpr int32_t kBuyMost = 1000;

    // mode 0 buys, any other sells; type and id are the decimal texts the building document is
    // keyed by. Null when the building is not in the document (there is nothing to offer).
    static BuildingBuyPopupLayer* create(int mode, const std::string& type, const std::string& id,
                                         AnswerCallback callback);

    // The pop-in of the box, which starts at scale 0.
    void enterAni();
    // One press of the stepper: 1 plus, any other direction minus.
    void clickQty(int direction);
    void clickBuy(engine::Ref* sender);
    void clickSell(engine::Ref* sender);

    int32_t getQuantity() const { return m_quantity; }
    int32_t getMaximum() const { return m_stepper.maximum(); }
    engine::Label* getTotalLabel() const { return m_totalLabel; }
    engine::Label* getQuantityLabel() const { return m_quantityLabel; }

protected:
    BuildingBuyPopupLayer() = default;

private:
    bool renderInit(int mode, const std::string& type, const std::string& id,
                    AnswerCallback callback);
    bool isBuying() const { return m_mode == 0; }
    void addHeading(const std::string& name, int32_t buildingId);
    void addHoldBar();
    void addStepperBar();
    void addStepperButtons(engine::Node* bar);
    // The total's text for the quantity: "$ 1,234", or "Not available" beyond 64 bits.
    std::string totalText() const;
    void send(const std::string& token);

    QuantityStepper m_stepper{1};
    int32_t m_quantity = 1;
    int m_mode = 0;
    int64_t m_coin = 0;
    int32_t m_owned = 0;
    // 64-bit, so that a refund times a quantity of thousands is never formed in 32 bits.
    int64_t m_refund = 0;
    // Children of the box.
    engine::Label* m_totalLabel = nullptr;
    engine::Label* m_quantityLabel = nullptr;
    std::string m_type;
    std::string m_id;
    AnswerCallback m_callback;
};
