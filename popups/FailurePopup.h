#pragma once

#include <functional>

#include "core/Json.h"
#include "popups/PopupFrame.h"

class CommonButton;

// The shortage dialog of a kind: 9 coin, 10 energy, 11 stamina, 12 health (with a shortcut to
// the hospital), 21, 30 and 32 the battle points of the team battle, the clan war and the arena
// (each offering the shop item whose item_id is the kind, at its price), 100 cash; any other
// kind shows the plain failure title. The main scene decides what the shortcuts do; the dialog
// takes itself away before either runs.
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

    using RechargeCallback = std::function<void(int itemId)>;
    using HospitalCallback = std::function<void()>;

    // shopData is the shop document's shop_data (the offered item's name and price).
    static FailurePopup* create(engine::Size canvasSize, int kind, const rapidjson::Value& shopData,
                                RechargeCallback onRecharge, HospitalCallback onHospital);

    static bool isBattlePointKind(int kind);
    int getKind() const { return m_kind; }
    // Null for the kinds without the shortcut.
    CommonButton* getRechargeButton() const { return m_rechargeButton; }
    CommonButton* getHospitalButton() const { return m_hospitalButton; }

protected:
    FailurePopup() = default;

private:
    bool initFailure(engine::Size canvasSize, const rapidjson::Value& shopData);
    void addText(const char* textKey);
    void addHospitalShortcut();
    void addRechargeOffer(const rapidjson::Value& shopData);
    void recharge();
    void goToHospital();

    int m_kind = 0;
    RechargeCallback m_onRecharge;
    HospitalCallback m_onHospital;
    CommonButton* m_rechargeButton = nullptr;
    CommonButton* m_hospitalButton = nullptr;
};
