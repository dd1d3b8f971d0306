#pragma once

#include <functional>
#include <string>

#include "popups/PopupFrame.h"

class CommonButton;

// The spy dialog: how many spy items the player holds, two buttons that spend one to scout the
// target's attack ("atk") or defence ("def"), and an offer to buy one more for 30 cash. The
// main scene decides what scouting and buying do; the dialog takes itself away first when
// buying and after the scout request has left when scouting.
class SpyPopup : public PopupFrame {
public:
    static constexpr const char* kScoutAttack = "atk";
    static constexpr const char* kScoutDefence = "def";
    static constexpr const char* kSpyPrice = "30";

    using ScoutCallback = std::function<void(const std::string& type)>;
    using BuyCallback = std::function<void()>;

    // The scout buttons are enabled only when spyCount is not 0.
    static SpyPopup* create(engine::Size canvasSize, int spyCount, ScoutCallback onScout,
                            BuyCallback onBuy);

    CommonButton* getAttackScoutButton() const { return m_attackScout; }
    CommonButton* getDefenceScoutButton() const { return m_defenceScout; }

protected:
    SpyPopup() = default;

private:
    bool initSpy(engine::Size canvasSize, int spyCount);
    CommonButton* addScoutButton(const std::string& textKey, const std::string& type, float x,
                                 bool enabled);
    void scout(const std::string& type);
    void buy();

    ScoutCallback m_onScout;
    BuyCallback m_onBuy;
    CommonButton* m_attackScout = nullptr;
    CommonButton* m_defenceScout = nullptr;
};
