#pragma once

#include <functional>
#include <string>

#include "core/Json.h"
#include "popups/PopupFrame.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

struct CombineKind;
class UnitMenuItem;

// The question before a combine or fusion: the two units, the chance and price of paying with
// coin (oil for a fusion) above, and the strip of paying with cash below, with the bonus
// multiplier of the player's rank and wonders beside both chances when it is above 1. OK and
// USE hand their way of paying to the callback, which checks the funds and closes the popup;
// Cancel closes it.
class CombineConfirmPopup : public PopupFrame {
public:
    enum PayType { kPayPrice = 0, kPayCash = 1 };
    using PayCallback = std::function<void(CombineConfirmPopup* popup, int payType)>;

    // The prices of the grade's unit_combine_info; null when the layer cannot be made.
    static CombineConfirmPopup* create(const CombineKind& kind, int grade,
                                       const UnitMenuItem* first, const UnitMenuItem* second,
                                       PayCallback onPay);

    // "(x1.08)" for the bonus of the player's record, or "" when the multiplier is not above 1.
    static std::string multiplierText();

protected:
    CombineConfirmPopup() = default;

private:
    bool initPopup(const CombineKind& kind, int grade, const UnitMenuItem* first,
                   const UnitMenuItem* second, PayCallback onPay);
    void addUnits(const UnitMenuItem* first, const UnitMenuItem* second);
    void addPriceSection(const CombineKind& kind, const rapidjson::Value& info);
    void addPriceFigures(engine::Node* line, const CombineKind& kind, const rapidjson::Value& info,
                         float x);
    void addCashStrip(const CombineKind& kind, const rapidjson::Value& info);
    void addButtons(const CombineKind& kind, engine::Node* strip);
    void pay(int payType);

    PayCallback m_onPay;
};
