#pragma once

#include <functional>

#include "popups/PopupFrame.h"

namespace engine {
class Menu;
class Ref;
}  // namespace engine

// The skill-point popup: the unspent points and five skill rows (attack, defense, maximum
// health, energy and stamina), each with a one-step and a ten-step button whose tag (1 or 10) is
// the count to send. A button is enabled only while enough points are held. The popup draws
// from g_user_info each time render() runs; the main scene sends the upgrades and calls render()
// again when an answer has come.
class SkillPointPopup : public PopupFrame {
public:
    static constexpr int kOneStepTag = 1;
    static constexpr int kTenStepTag = 10;

    // What the buttons of each row do; the sender is the pressed button.
    using Upgrade = std::function<void(engine::Ref* sender)>;
    struct Upgrades {
        Upgrade attack;
        Upgrade defense;
        Upgrade health;
        Upgrade energy;
        Upgrade stamina;
    };

    // A popup on a transparent modal cover of the canvas's size, drawn once; null when the layer
    // cannot be made. The close button runs onClose.
    static SkillPointPopup* create(engine::Size canvasSize, Upgrades upgrades,
                                   std::function<void()> onClose);

    // Rebuilds the box's content from g_user_info.
    void render();

    // One skill row (the table is in the source).
    struct SkillRow;

protected:
    SkillPointPopup() = default;

private:
    bool initPopup(engine::Size canvasSize);
    void addPointsLine(int points);
    void addSkillRow(engine::Menu* menu, const SkillRow& skill, int points);
    void addButton(engine::Menu* menu, const char* image, int tag, int cost, engine::Vec2 position,
                   bool enabled, const Upgrade& upgrade);

    Upgrades m_upgrades;
};
