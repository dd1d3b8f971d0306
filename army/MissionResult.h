#pragma once

#include <functional>
#include <string>

#include "core/Json.h"
#include "engine/LayerColor.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// The overlay a successful mission run lays over the main scene: it takes the player through
// what the run brought, one step after the other, and then removes itself:
//
//   loot capture (a unit found)  ->  reward panel (1.3 s, or a tap)  ->  mastery popup
//   ->  rank-master popup  ->  one achievement popup a step reached  ->  level-up popup
//
// A step whose condition does not hold passes on at once; a mastered or all-rank-master run
// skips the reward panel, its popups carry the rewards. Every figure comes from the run's answer
// in the common document; only the loot choice sends a request of its own.
class MissionResult : public engine::LayerColor {
public:
    static constexpr float kPanelSeconds = 1.3f;
    static constexpr float kLeaveSeconds = 0.3f;

    static MissionResult* create(int rewardCoin, int rewardExp, int progressPercent, bool mastered,
                                 bool allRankMaster, bool levelUp, bool hasAchievements);

    // The steps of the chain.
    void renderInit();
    void outAni();
    void createMaster();
    void createRankMaster();
    void createLevelUp();
    // The loot capture.
    void createLootUnit();
    void requestLoot();
    void responseLootUnitProc(const std::string& answer);
    void combineAni1();
    void resultLootPopup();

    // The loot offer's bonus: 1 + (wonder bonus + rank level) / 100, shown, never sent.
    static float lootMultiplier();

protected:
    MissionResult() = default;

private:
    bool initWithResult(int rewardCoin, int rewardExp, int progressPercent, bool mastered,
                        bool allRankMaster, bool levelUp, bool hasAchievements);
    bool anyStepLeft() const;
    void tapRewardPanel();
    void addRewardLines();

    // A popup box in the overlay with its title, and its bottom button, which removes the box
    // and runs `next`.
    engine::Sprite* openBox(const std::string& titleKey);
    void addBoxButton(const std::string& textKey, void (MissionResult::*next)());
    void closeBoxThen(void (MissionResult::*next)());
    // A centred line of a popup, outlined in its own colour.
    static engine::Label* addBoldLine(engine::Node* parent, const std::string& text,
                                      const std::string& font, float fontSize,
                                      engine::Color4B colour, engine::Vec2 position);
    static std::string rankText();

    void addLootUnitCard(const rapidjson::Value& unit);
    void addTrapRate(float multiplier);
    void addLootPurchase(float multiplier);
    void chooseLoot(int lootType);
    void chestEnd(engine::Node* chest);
    // The overlay goes 0.3 s from now, dropping the rest of the chain.
    void leaveSoon();

    int m_rewardPanelOut = 0;
    bool m_hasAchievements = false;
    bool m_mastered = false;
    bool m_allRankMaster = false;
    bool m_levelUp = false;
    int m_achieveIndex = 0;
    int m_rewardCoin = 0;
    int m_rewardExp = 0;
    int m_progressPercent = 0;
    // Children of the overlay.
    engine::Sprite* m_popBox = nullptr;
    engine::Label* m_titleLabel = nullptr;
    engine::Node* m_rewardNode = nullptr;
    engine::Sprite* m_missionSprite = nullptr;
    rapidjson::Document m_lootDoc;
    int m_lootType = 0;
};
