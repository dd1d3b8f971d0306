#pragma once

#include <cstdint>
#include <functional>

#include "core/Json.h"
#include "popups/PopupFrame.h"

class CommonButton;

// The shortage dialog of a kind. It names the shortage and, for every kind but cash, offers the
// refill item whose item_id is the kind, bought for cash on the spot:
//
//   kind             shortage         offer row                          price
//   9                coin             "$ <refill_coin>" and "Recharge"   100
//   10, 11, 12       energy, stamina, the shop item's name               the shop item's price
//                    health (12 also offers the hospital)
//   21, 30, 32       the battle points of the team battle, the clan war and the arena:
//                                     "PointRecharge"                    100
//   100              cash             none
//   any other        unnamed          the shop item's name               the shop item's price
//
// A shop without the item leaves its name and price empty; OK still buys the kind. The main
// scene decides what the shortcuts do; the dialog takes itself away before either runs.
class FailurePopup : public PopupFrame {
public:
    static constexpr int kKindCoin = 9;
    static constexpr int kKindEnergy = 10;
    static constexpr int kKindStamina = 11;
    static constexpr int kKindHealth = 12;
    static constexpr int kKindTeamBattlePoint = 21;
    static constexpr int kKindClanWarPoint = 30;
    static constexpr int kKindArenaPoint = 32;
    static constexpr int kKindCash = 100;
    // The cash price shown for the coin refill and the battle-point refills.
    static constexpr int kFixedPrice = 100;

    using RechargeCallback = std::function<void(int itemId)>;
    using HospitalCallback = std::function<void()>;

    // What the dialog shows of the player and the shop.
    struct Offer {
        // The shop document's shop_data (the offered item's name and price).
        const rapidjson::Value& shopData;
        // g_user_info.refill_coin: the coins the coin refill gives.
        int64_t refillCoin = 0;
    };

    static FailurePopup* create(engine::Size canvasSize, int kind, const Offer& offer,
                                RechargeCallback onRecharge, HospitalCallback onHospital);

    int getKind() const { return m_kind; }
    // Null for the kinds without the shortcut.
    CommonButton* getRechargeButton() const { return m_rechargeButton; }
    CommonButton* getHospitalButton() const { return m_hospitalButton; }

protected:
    FailurePopup() = default;

private:
    bool initFailure(engine::Size canvasSize, const Offer& offer);
    void addText(const char* textKey);
    void addHospitalShortcut();
    void addRechargeOffer(const Offer& offer);
    void addOfferRow(engine::Node* strip, const Offer& offer);
    void recharge();
    void goToHospital();

    int m_kind = 0;
    RechargeCallback m_onRecharge;
    HospitalCallback m_onHospital;
    CommonButton* m_rechargeButton = nullptr;
    CommonButton* m_hospitalButton = nullptr;
};
