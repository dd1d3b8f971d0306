#pragma once

#include <cstdint>

#include "core/Json.h"
#include "ui/CommonLayer.h"

namespace engine {
class EditBox;
class Label;
class Menu;
class Node;
class ProgressTimer;
class Ref;
class Sprite;
}  // namespace engine

class CommonButton;
class CommonTab2;

// The boss fight, page 9, drawn from the boss-join document (m_bossJoinDoc): the title, the
// boss on its field with its health bar, the attack controls (a power, then one of four attack
// types) or the outcome of a raid that is over, the standings with the player's own figures,
// and the tabs under them (damage ranking, attack-count ranking and reward tables of a world
// boss, chat). A world boss has boss_info.type 0; any other type is a summoned boss.
//
//   [title: summoner + "boss_battle_title", or "wolrdboss"; back]
//   [field: background, boss, attack-type menu (hidden), name, hp bar]
//   [bottom box: x1 x10 x100 + hint | outcome + delete | reward box]
//   [standings section + tab bar]
//   [tab content]
//
// The screen never refreshes by itself: only the player's attack (whose answer replaces the
// boss-join document) and the tab and page requests change it. Built by BossBattleView.cpp,
// the standings and tabs by BossBattleViewTabs.cpp.
class BossBattleView : public CommonLayer {
public:
    // The tabs (page indices).
    static constexpr int kTabDamage = 9;
    static constexpr int kTabChat = 10;
    static constexpr int kTabAttackCount = 11;
    static constexpr int kTabReward = 12;
    static constexpr int kWorldBossType = 0;
    static constexpr int kRowsPerPage = 20;
    static constexpr int kCashPower = 100;
    // How long the hit holds the screen before the refresh.
    static constexpr float kHitDuration = 1.5f;

    static BossBattleView* create();
    ~BossBattleView() override;

    // --- The fight (BossBattleView.cpp) ---
    void clickAttackPower(engine::Ref* sender);
    void clickAttackType(engine::Ref* sender);
    void responseAttack(const std::string& text);
    void aniHitLeaderUnit(engine::Node* attackButton, engine::Node* boss);
    void endAttackAni();
    void clickBossDelete(engine::Ref* sender);
    void responseBossDelete(const std::string& text);
    void clickHistoryBack(engine::Ref* sender);
    // Prev (tag 1) and Next of the rankings.
    void movePage(engine::Ref* sender);

    // --- Standings and tabs (BossBattleViewTabs.cpp) ---
    void renderBoss();
    void renderWorldBoss();
    void selectIndex(int tab);
    void selectTabRender();
    void responseBattleTab(const std::string& text);
    void renderDamageList();
    void renderAttackCountList();
    void renderChat();
    void renderWorldBossReward();
    void renderWorldBossRewardRow(const std::string& index, int gems, int unitGrade, int unitCount);
    void renderWorldBossRewardUnit(engine::Node* box, int line, const rapidjson::Value& reward);
    void onSubmit(engine::Ref* sender);

    int getTab() const { return m_tab; }
    int getPage() const { return m_page; }
    engine::Menu* getAttackTypeMenu() const { return m_attackTypeMenu; }
    engine::ProgressTimer* getHpBar() const { return m_hpBar; }
    engine::Node* getBottomBox() const { return m_bottomBox; }
    engine::Node* getTabContent() const { return m_tabContent; }
    CommonTab2* getTabBar() const { return m_tabBar; }

protected:
    BossBattleView() = default;

private:
    bool initScreen();
    void renderInit();
    void addTitleRow();
    void addFieldRow();
    void addAttackTypeButtons(engine::Node* background);
    void fillBottomBox();
    void addPowerButtons();
    void addSummonedOutcome();
    void addWorldRewardBox();
    // A summoned boss's standing line; returns its figure.
    engine::Label* addStandingLine(const char* key, int64_t value);
    struct OwnShare {
        int64_t damage;
        int64_t reward;
    };
    OwnShare ownShare() const;
    void writeOwnShareLines();
    void addWorldPersonalLines();
    void placeRankLabel(engine::Label* rank, const engine::Label* line);
    void writeWorldPersonalLines();
    void addTabBar(const char* labels, const char* pages, float gap);
    void addSectionBar(float wrap);
    void addRankingRows(bool attackCount);
    void addPagingStrip(int pages);
    void floatNumber(int64_t value, engine::Color3B colour, float delay);
    bool isWorldBoss() const;
    bool isRaidOn() const;

    engine::Node* m_tabContent = nullptr;
    int m_tab = kTabDamage;
    int m_page = 1;
    engine::Sprite* m_bossSprite = nullptr;
    engine::Label* m_attackHint = nullptr;
    engine::Menu* m_attackTypeMenu = nullptr;
    engine::ProgressTimer* m_hpBar = nullptr;
    engine::Sprite* m_fieldBackground = nullptr;
    int m_attackPower = 1;
    int m_attackType = 1;
    engine::Node* m_bottomBox = nullptr;
    CommonButton* m_backButton = nullptr;
    // The last tab answer; owned by the screen.
    rapidjson::Document m_tabDoc;
    engine::EditBox* m_chatBox = nullptr;
    CommonTab2* m_tabBar = nullptr;
    bool m_scrollToTop = true;
    // The summoned boss's own damage and reward figures.
    engine::Label* m_myBossDamageFigure = nullptr;
    engine::Label* m_myBossRewardFigure = nullptr;
    engine::Label* m_myDamageLabel = nullptr;
    engine::Label* m_damageRankLabel = nullptr;
    engine::Label* m_myAttackCountLabel = nullptr;
    engine::Label* m_attackCountRankLabel = nullptr;
    float m_headerHeight = 0.0f;
};
