#pragma once

#include <cstdint>
#include <string>

#include "engine/Scale9Sprite.h"
#include "ui/CommonButton.h"

// The 640 x 205 card on which the opponent, wanted and revenge lists show a player: the frame,
// the portrait with its link to the player's profile, the name line, the level line with the
// nation, the Battle button at the right and the lower button under it. Each list adds its own
// lines in the middle.
class OpponentCard : public engine::Scale9Sprite {
public:
    static constexpr float kWidth = 640.0f;
    static constexpr float kHeight = 205.0f;

    struct Player {
        // The profile link opens this player's profile; 0 opens the player's own.
        int32_t userId = 0;
        std::string name;
        int32_t level = 0;
        int32_t nationId = 0;
    };
    // Where the lists put the level line.
    struct LevelLine {
        float fontSize;
        float y;
    };

    // Null when the card cannot be set up.
    static OpponentCard* create(const Player& player, LevelLine levelLine,
                                CommonButton::Callback onBattle);

    // The lower button, centred under the Battle button.
    void setLowerButton(CommonButton* button);
    // A text button on the default picture, the way every lower button looks.
    static CommonButton* lowerTextButton(const std::string& text, CommonButton::Callback callback,
                                         int tag);
    // Spy: the main scene's spy popup for the player.
    static CommonButton* spyButton(int32_t userId, int tag);
    // What Spy does: the running main scene's spy popup for the player.
    static void openSpy(int32_t userId);

    CommonButton* getBattleButton() const { return m_battleButton; }

protected:
    OpponentCard() = default;

private:
    bool initCard(const Player& player, LevelLine levelLine, CommonButton::Callback onBattle);
    void addPortrait(int32_t userId, int32_t nationId);
    void addNameLine(const std::string& name);
    void addLevelLine(int32_t level, int32_t nationId, LevelLine line);
    void addBattleButton(CommonButton::Callback onBattle);

    // Children of the card.
    CommonButton* m_battleButton = nullptr;
    CommonButton* m_lowerButton = nullptr;
};
