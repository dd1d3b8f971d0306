#pragma once

#include <cstdint>

#include "core/GameData.h"
#include "ui/CommonLayer.h"

namespace engine {
class Label;
class Ref;
}  // namespace engine

class CommonButton;

// Page 28, the hospital: heals to full health for the price of a full cure, paid from the bank
// (user/hospital). It shows the banked coins and the price, refreshes the price every second as
// health regenerates, and when the bank cannot pay offers a button to the bank beside the cure.
class HospitalLayer : public CommonLayer {
public:
    // What the hospital pays with.
    static constexpr GameData::MoneyType kPayFromBank = static_cast<GameData::MoneyType>(1);

    static HospitalLayer* create();

    // The coins a full cure costs: the health missing x 0.005 x L x L x L, L being the level
    // but at least 10, in double precision in that order, truncated and held within 64 bits.
    static int64_t curePrice(int32_t level, int32_t maxHealth, int32_t health);
    // The same for the player's g_user_info.
    static int64_t curePrice();

    void renderView();
    // The cure: nothing at full health, else the request (the server checks the bank).
    void buttonCallback(engine::Ref* sender);
    void doRequestCure();
    void doResponseCure(bool ok);
    // The price again, every second.
    void scheduleRenderCoin(float dt);

    engine::Label* getBankLabel() const { return m_bankLabel; }
    engine::Label* getPriceLabel() const { return m_priceLabel; }
    CommonButton* getCureButton() const { return m_cureButton; }
    // Null while the bank can pay.
    CommonButton* getBankButton() const { return m_bankButton; }

protected:
    HospitalLayer() = default;

private:
    bool initScreen();
    void addButtons();

    GameData::MoneyType m_cureType = {};
    // Children of the screen.
    engine::Label* m_bankLabel = nullptr;
    engine::Label* m_priceLabel = nullptr;
    CommonButton* m_cureButton = nullptr;
    CommonButton* m_bankButton = nullptr;
};
