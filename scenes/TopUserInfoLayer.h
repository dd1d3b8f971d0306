#pragma once

#include <cstdint>

#include "engine/Layer.h"

namespace engine {
class Label;
class Node;
class ProgressTimer;
class Scale9Sprite;
class Sprite;
}  // namespace engine

// The strip at the top of the main scene: level, rank, nation, coin, cash, oil, health, energy
// and stamina with their regeneration clocks, the income clock, the experience bar and the
// skill-point badge, with touch areas to the player's own pages, a back button and the picture
// button of the skill-point popup. Every figure comes from g_user_info of the user document.
//
// refresh() redraws the static figures after an answer; the one-second timer (mainTimer) counts
// the player's clocks down in g_user_info and redraws the changing figures. Main thread only.
class TopUserInfoLayer : public engine::Layer {
public:
    static constexpr float kWidth = 640.0f;
    static constexpr float kHeight = 160.0f;

    static TopUserInfoLayer* create(engine::Node* parent);
    bool init() override;

    // Redraws level, coin, cash, oil, health, skill points, rank and experience. Returns true.
    bool refresh();
    void renderExp();
    // A page button: opens the page (forced) once the tutorial is over; else nothing.
    void clickTopButton(int page);
    // The one-second tick; each call counts exactly one second.
    void mainTimer(float);

    // The elements, for tests.
    engine::Label* getLevelLabel() const { return m_pLevelLabel; }
    engine::Label* getRankName() const { return m_pRankName; }
    engine::Sprite* getRankIcon() const { return m_pRankIcon; }
    engine::Sprite* getNationFlag() const { return m_pNationFlag; }
    engine::Label* getNationName() const { return m_pNationName; }
    engine::Label* getCoinLabel() const { return m_pCoinLabel; }
    engine::Label* getCashLabel() const { return m_pCashLabel; }
    engine::Label* getOilLabel() const { return m_pOilLabel; }
    engine::Label* getHealthLabel() const { return m_pHealthLabel; }
    engine::Label* getEnergyLabel() const { return m_pEnergyLabel; }
    engine::Label* getStaminaLabel() const { return m_pStaminaLabel; }
    engine::Label* getHealthTime() const { return m_pHealthTime; }
    engine::Label* getEnergyTime() const { return m_pEnergyTime; }
    engine::Label* getStaminaTime() const { return m_pStaminaTime; }
    engine::Label* getCoinTime() const { return m_pCoinTime; }
    engine::ProgressTimer* getExpBar() const { return m_pExpBar; }
    engine::Label* getExpLabel() const { return m_pExpLabel; }
    engine::Label* getSkillPointLabel() const { return m_pSkillPointLabel; }
    engine::Scale9Sprite* getSkillPointBox() const { return m_pSkillPointBox; }
    // The back button (the host's back key presses it as a finger would).
    engine::Node* getBackButton() const { return m_pBackButton; }

protected:
    TopUserInfoLayer() = default;

private:
    void addHeader();
    void addMenuButtons();
    void addSkillPointBadge(engine::Node* profileButton);
    void addNation();
    void addLevelAndRank();
    void addAmounts();
    void addGauges();
    void addClocks();
    void addExperience();
    void addTouchArea(float width, float height, float x, float y, int page);
    void fitSkillPointBadge();
    void showRank();

    // One regeneration clock of the tick (health, energy or stamina).
    struct Gauge;
    void tickGauge(const Gauge& gauge);
    void tickIncome();
    void tickNation();
    // The nation to show: nation_id, or 0 when the record has none.
    static int32_t nationShown();

    int32_t m_nExp = 0;
    int32_t m_nNationId = 0;
    // Children of the bar (or of the element they sit on), owned by the node tree.
    engine::Sprite* m_pNationFlag = nullptr;
    engine::Label* m_pNationName = nullptr;
    engine::Node* m_pParentNode = nullptr;
    engine::Label* m_pLevelLabel = nullptr;
    engine::Label* m_pRankName = nullptr;
    engine::Sprite* m_pRankIcon = nullptr;
    engine::Label* m_pCoinLabel = nullptr;
    engine::Label* m_pCashLabel = nullptr;
    engine::Label* m_pOilLabel = nullptr;
    engine::Label* m_pHealthLabel = nullptr;
    engine::Label* m_pEnergyLabel = nullptr;
    engine::Label* m_pStaminaLabel = nullptr;
    engine::Label* m_pHealthTime = nullptr;
    engine::Label* m_pEnergyTime = nullptr;
    engine::Label* m_pStaminaTime = nullptr;
    engine::Label* m_pCoinTime = nullptr;
    engine::ProgressTimer* m_pExpBar = nullptr;
    engine::Label* m_pExpLabel = nullptr;
    engine::Label* m_pSkillPointLabel = nullptr;
    engine::Node* m_pBackButton = nullptr;
    engine::Scale9Sprite* m_pSkillPointBox = nullptr;
};
