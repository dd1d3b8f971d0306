#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Json.h"
#include "engine/WeakRef.h"
#include "ui/CommonLayer.h"

namespace engine {
class MenuItem;
class LayerColor;
class Node;
class Sprite;
}  // namespace engine

class CommonButton;

// Page 5, the outcome of an attack on another player, built once from the battle-proc document
// (battle_result of the last battle/battle_proc answer): the title with its back button, the
// bounty box of a bounty battle, the tutorial box right after the tutorial's battle, the result
// panel (win or loss, the message and damage, coin, experience, trophies, the oil of a raid,
// a unit lost, and the profile and attack-again buttons), then each side's details. Building it
// takes the answer's g_user_info over into the user document. Then the leaders' duel runs when
// the battle animation is on, and after it the achievements reached, one popup at a time, and
// the level-up popup.
class BattleResultLayer : public CommonLayer {
public:
    // Whether the duel runs; GameData::getBattleAnimation unless a test turns it on.
    using DuelSwitch = bool (*)();

    static BattleResultLayer* create();

    // A page change during the duel takes the duel off the canvas too.
    void onExit() override;

    // Merges g_user_info of the battle-proc document into the user document and redraws the
    // top bar.
    void setDocBattleInfo();
    void renderInit();
    // The answer of attack again: a good battle replaces the page by a new one.
    void renderBattleResult(bool ok);
    // The next popup of the chain: an achievement, or once they are shown the level-up.
    void createLevelUp();
    // The tutorial box's OK: the battle tutorial at its second page.
    void nextTutorial();

    // Appends one side's rows (name, units, usage, points) to the panel; own is the player's.
    void renderBattleInfoDetail(engine::Node* panel, const rapidjson::Value& side, bool own);
    // The last step of renderInit: the duel, or the popup chain at once.
    void renderBattleAnimation();
    void aniNormalLeaderUnit(engine::Sprite* leader);
    void aniAtkLeaderUnit(engine::Node* attacker, engine::Sprite* target);
    void aniHitLeaderUnit(engine::Node* fireball, engine::Sprite* target);
    void removeBattleAnimation();
    // A battle-animation on/off item: the click, the setting turned over, and the item's child
    // tagged kAnimationMarkTag shown while it is on. The page builds no such item.
    void clickBattleAnimation(engine::MenuItem* item);
    static constexpr int kAnimationMarkTag = 100;

    static void setDuelSwitch(DuelSwitch duelSwitch);

    CommonButton* getBackButton() const { return m_backButton; }
    CommonButton* getProfileButton() const { return m_profileButton; }
    CommonButton* getAttackAgainButton() const { return m_attackAgainButton; }
    engine::LayerColor* getDuelNode() const { return m_duelNode.get(); }

protected:
    BattleResultLayer() = default;

private:
    static bool duelRuns();
    bool initScreen();
    const rapidjson::Value& battleResult() const;
    bool isRaid() const;

    void addTitleRow(bool won, bool tutorial);
    // True when the attack knocked the target out and the bounty was paid.
    bool addBountyRow();
    void addTutorialRow();
    void addResultPanel(bool won, bool bountyPaid, bool tutorial);
    void addResultLines(engine::Node* panel, bool won, bool bountyPaid);
    // The lines under the figures that show (oil, lost unit); each lowers the buttons.
    int addLossLines(engine::Node* panel);
    void addResultButtons(engine::Node* panel, int linesAbove, bool bountyPaid, bool tutorial);
    void addDetailPanel();

    void addSideName(engine::Node* panel, const rapidjson::Value& side);
    void addSideUnits(engine::Node* panel, const rapidjson::Value& units);
    void addPointsLine(engine::Node* panel, const char* key, const std::string& value, float gap);

    void clickBack();
    void clickProfile();
    void clickAttackAgain();
    // A leader of the duel: its picture, or an empty sprite for an id below 1.
    engine::Sprite* duelLeader(int32_t leaderId, const rapidjson::Value& side, bool mirrored);
    void runAfter(float seconds, std::function<void()> call);

    unsigned m_achievementIndex = 0;
    // The duel's layer on the canvas while it runs; the leaders are its children.
    engine::WeakRef<engine::LayerColor> m_duelNode;
    engine::Sprite* m_playerLeader = nullptr;
    engine::Sprite* m_enemyLeader = nullptr;
    // Children of the page.
    CommonButton* m_backButton = nullptr;
    CommonButton* m_profileButton = nullptr;
    CommonButton* m_attackAgainButton = nullptr;
};
