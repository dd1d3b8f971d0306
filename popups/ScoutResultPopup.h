#pragma once

#include <functional>
#include <string>

#include "core/Json.h"
#include "popups/PopupFrame.h"

class CommonButton;

// The scouting report: the player's and the target's strength side by side (from the answer's
// scout_info: user_info on the left, enemy_info on the right), the chance of winning with its
// verdict, and, for an attack scout on the win side, an Attack button.
class ScoutResultPopup : public PopupFrame {
public:
    static constexpr const char* kPanelImage = "image/common/box/store_box2.png";

    // onAttack gets the target's user id as decimal text after the dialog has gone.
    using AttackCallback = std::function<void(const std::string& enemyId)>;

    static ScoutResultPopup* create(engine::Size canvasSize, const rapidjson::Value& scoutInfo,
                                    AttackCallback onAttack);

protected:
    ScoutResultPopup() = default;

private:
    bool initReport(engine::Size canvasSize, const rapidjson::Value& scoutInfo);
    void addSidePanel(const rapidjson::Value& side, float x, bool isPlayer);
    void addFigureRow(engine::Node* panel, const std::string& labelKey, float y,
                      const std::string& value, float fontSize, bool bold, engine::Color4B colour);
    void addChanceStrip(const rapidjson::Value& player, const rapidjson::Value& target);
    void addAttackButton(engine::Node* strip, const rapidjson::Value& target);
    void attack(const std::string& enemyId);

    AttackCallback m_onAttack;
    double m_chance = 0.0;
    CommonButton* m_attackButton = nullptr;
};
