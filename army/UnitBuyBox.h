#pragma once

#include <cstdint>
#include <functional>

#include "engine/Scale9Sprite.h"

namespace engine {
class Label;
class Ref;
}  // namespace engine

class CommonButton;
class UnitCaptions;
class UnitFields;

// One box of the unit catalogue, 640 x 180 on "box1": the unit's portrait, name, grade, attack,
// defense and upkeep (or that it is expendable), its price, how many are held, and its BUY and
// SELL buttons. The locked form shows only the greyed portrait of the next unit to unlock and
// the level that opens it.
class UnitBuyBox : public engine::Scale9Sprite {
public:
    using Callback = std::function<void(engine::Ref* sender)>;

    static constexpr float kWidth = 640.0f;
    static constexpr float kHeight = 180.0f;

    // Whether the player may buy the unit: the level reached and some price of 1 or more.
    static bool isAvailable(const UnitFields& unit, int32_t level);

    // BUY is enabled exactly when available (isAvailable), SELL exactly while some are held.
    // Null when the box's image cannot be read. The captions are the list's.
    static UnitBuyBox* create(const UnitFields& unit, bool available, UnitCaptions& captions,
                              Callback onBuy, Callback onSell);
    static UnitBuyBox* createLocked(const UnitFields& unit);

    // Null in the locked form.
    engine::Label* getHoldLabel() const { return m_holdLabel; }
    CommonButton* getBuyButton() const { return m_buyButton; }
    CommonButton* getSellButton() const { return m_sellButton; }

protected:
    UnitBuyBox() = default;

private:
    // The callbacks are moved into the buttons.
    bool initUnit(const UnitFields& unit, bool available, UnitCaptions& captions, Callback&& onBuy,
                  Callback&& onSell);
    bool initLocked(const UnitFields& unit);
    bool initBox();
    void addPortrait(const UnitFields& unit, bool greyed);
    void addDescription(const UnitFields& unit, UnitCaptions& captions);
    void addUpkeep(const UnitFields& unit, UnitCaptions& captions);
    void addHolding(const UnitFields& unit, UnitCaptions& captions);
    // The first price of 1 or more, or "Not available".
    void addPrice(const UnitFields& unit, UnitCaptions& captions);
    void addButtons(const UnitFields& unit, bool available, UnitCaptions& captions,
                    Callback&& onBuy, Callback&& onSell);
    void addLockedNote(const UnitFields& unit);

    // Children of the box.
    engine::Label* m_holdLabel = nullptr;
    CommonButton* m_buyButton = nullptr;
    CommonButton* m_sellButton = nullptr;
};
