#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Json.h"
#include "engine/WeakRef.h"
#include "ui/CommonLayer.h"

namespace engine {
class Button;
class Label;
class LayerColor;
class Node;
class Ref;
}  // namespace engine

// The Boss tab of the battle screen on the boss pages: 6 the running level bosses of the player
// and the allies, 7 the world bosses of a level bracket, 8 the bosses the player may summon with
// their cool-downs. Built once from the common document the main scene fetched; afterwards only
// the countdowns change, all on one 1 s timer of the view.
//
//   [description] [tabs 6 7 8] [divider] [content: the page's rows]
//
// The battle screen keeps the view while another of its tabs is shown; attached again, the view
// counts the seconds it was away into its countdowns and goes on counting.
class BossBattleListView : public CommonLayer {
public:
    // The tags of the world list's countdown labels.
    static constexpr int kStartTimeTag = 100;
    static constexpr int kRewardTimeTag = 101;
    static constexpr int kSummonLevel = 10;
    static constexpr int kResetItem = 18;

    static BossBattleListView* create(int page);

    void renderInit();
    void renderBossList();
    engine::Node* renderBossBattleBox(const rapidjson::Value& record);
    void renderBossSummons();
    engine::Node* renderSummonBox(const rapidjson::Value& record);
    void renderBossWorldList();
    void clickWorldTab(engine::Ref* sender);
    void responseBossSummon(bool ok);
    void requestCoolTimeInit(engine::Ref* sender);
    void responseCoolTimeInit(bool ok);
    void scheduleSummonCoolTime(float);
    void clickTab(engine::Ref* sender);

    void onEnter() override;
    void onExit() override;

    int getPage() const { return m_page; }
    size_t getCountdownCount() const { return m_countdowns.size(); }
    engine::LayerColor* getContent() const { return m_content; }

protected:
    BossBattleListView() = default;

private:
    struct Countdown {
        engine::WeakRef<engine::Label> label;
        int seconds;
    };

    bool initView(int page);
    void addDescription(engine::Node* container, const char* key, float wrap);
    void addSectionHeader(const char* key);
    engine::Node* sectionHeader(const char* key);
    void addWorldTabs(const rapidjson::Value* list);
    void addCurrentWorldBoss(const rapidjson::Value& boss);
    void addPreviousWorldBosses(const rapidjson::Value& list);
    void addWorldCountdown(engine::Button* button, int tag, int seconds);
    void addResetRow();
    engine::Node* worldBossBox(const rapidjson::Value& record, engine::Button*& button);
    engine::Button* cardButton(const std::string& title, float fontSize);
    void startCountdown(engine::Label* label, int seconds);
    void scheduleCountdowns();
    // One second of every countdown of the page.
    void tick();

    int m_page = 0;
    engine::LayerColor* m_content = nullptr;
    std::vector<Countdown> m_countdowns;
    // The frame loop's time when the view left the running scene; below 0 while it is in it.
    double m_leftAt = -1.0;
};
