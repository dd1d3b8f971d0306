#pragma once

#include <functional>

#include "popups/PopupFrame.h"

class CommonButton;

// The level-up popup: the new level's fixed rewards (3 skill points and 10 cash, the same at
// every level) and an Upgrade button that leads to the skill points. It decides nothing: the
// main scene says what Upgrade and Close do, and the popup takes itself away before either runs.
class LevelUpPopup : public PopupFrame {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kSkillReward = "+3";
    static constexpr const char* kCashReward = "+10";
    static constexpr const char* kSound = "sound/effect/hint.mp3";

    static LevelUpPopup* create(engine::Size canvasSize, Callback onUpgrade, Callback onClose);

protected:
    LevelUpPopup() = default;

private:
    bool initLevelUp(engine::Size canvasSize);
    void addRewardStrip();
    // Removes the popup, then runs the action.
    void leaveThen(const Callback& action);

    Callback m_onUpgrade;
    Callback m_onClose;
    CommonButton* m_upgradeButton = nullptr;
};
