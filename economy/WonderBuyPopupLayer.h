#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Json.h"
#include "popups/PopupFrame.h"
#include "ui/QuantityStepper.h"

namespace engine {
class Label;
class Ref;
}  // namespace engine

// Asks to build a wonder (level 0) or to raise it one level: the wonder, the level change and
// the time it takes, the price in coin or cash, and the effect now and at the next level. Build
// or Upgrade sends the action token to wonder/buy_sell_proc and closes the popup at once; the
// answer goes unread to the callback the wonder tab gave.
//
// The wonder is read once, from the wonder document, when the popup is made.
class WonderBuyPopupLayer : public PopupFrame {
public:
    using AnswerCallback = std::function<void(const std::string& answer)>;

    // mode is kept and not read; type and id are the decimal texts the wonder document is keyed
    // by. Null when the wonder is not in the document.
    static WonderBuyPopupLayer* create(int mode, const std::string& type, const std::string& id,
                                       AnswerCallback callback);

    void enterAni();
    void clickBuild(engine::Ref* sender);
    // One step of a quantity stepper over the popup's quantity (1 is plus, any other value
    // minus). A build asks for one level, so the quantity stays 1; no control calls it.
    void clickQty(int direction);
    int32_t getQuantity() const { return m_quantity; }

    engine::Label* getPriceLabel() const { return m_priceLabel; }

protected:
    WonderBuyPopupLayer() = default;

private:
    // The four lines of the cost bar: the current level and its effect, the next and its.
    struct EffectLines {
        engine::Label* level;
        engine::Label* effect;
        engine::Label* nextLevel;
        engine::Label* nextEffect;
    };

    bool renderInit(int mode, const std::string& type, const std::string& id,
                    AnswerCallback callback);
    void addHeading(const rapidjson::Value& record);
    void addLevelBar(const rapidjson::Value& record);
    void addCostBar(const rapidjson::Value& record);
    void addPrice(engine::Node* bar);
    EffectLines addEffectLines(engine::Node* bar, const rapidjson::Value& record);
    // Collectable wonders show their yield's icon beside each effect; a new wonder shows only
    // what it will do.
    void arrangeEffectLines(engine::Node* bar, const EffectLines& lines, int32_t wonderId);

    // The most levels one action asks for.
    static constexpr int32_t kMaxQuantity = 1;
    int32_t m_quantity = 1;
    QuantityStepper m_stepper{kMaxQuantity};
    int m_mode = 0;
    int64_t m_coin = 0;
    int32_t m_cash = 0;
    int32_t m_level = 0;
    // A child of the box; null when the wonder has no price.
    engine::Label* m_priceLabel = nullptr;
    AnswerCallback m_callback;
    std::string m_type;
    std::string m_id;
};
