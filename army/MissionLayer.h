#pragma once

#include <string>
#include <vector>

#include "core/GameData.h"
#include "engine/LayerColor.h"

namespace engine {
class Button;
class Node;
class Sprite;
}  // namespace engine

// The mission screen, page 1: an animated header, the bar of mission-type tabs (three a page,
// with arrows between the pages), a separator, a hint for the first levels, and the missions of
// the type shown, one MissionRow each, between level-limit boxes naming the next level that
// opens one. 640 wide and as high as its rows. It draws from the mission, unit and user
// documents and changes them only with the answers of a run and of a purchase.
//
//   screen > header, tab bar (tabs, locks, arrows), separator, [hint], list
//   list   > [limit box], row, row, ..., [limit box]
class MissionLayer : public engine::LayerColor {
public:
    static constexpr int kTypesPerPage = 3;
    // The lock on a tab that the player's level does not open yet.
    static constexpr int kLockTag = 1;
    static constexpr float kListGap = 10.0f;

    static MissionLayer* create(int missionType);

    // Opens the tutorial's page while the first-run tutorial lasts.
    void onEnter() override;

    void renderInit();
    // Rebuilds the list of the type shown, keeping the scroll position.
    void renderMissionList();
    // The run's answer, stored in the common document.
    void responseMissionProc(bool ok);
    // The purchase answer: stored, then the list drawn again.
    void responseUnitBuy(const std::string& answer);
    // The completion that the rows give the purchase popup, which sends without the overlay, so
    // the player may have left the page by the time the answer comes: the units the server sold
    // are stored whatever became of the screen, and only a screen still shown redraws.
    GameData::DataCallback unitBuyCallback();
    // Stores a purchase answer in the user and unit documents (a refusal is shown instead);
    // true when it was stored.
    static bool storeUnitBuy(const std::string& answer);
    // The first entry of the mission document's mission_type list with this number, or null.
    static const rapidjson::Value* findTypeEntry(int missionType);

    int getMissionType() const { return m_missionType; }
    int getPage() const { return m_nPage; }
    int getMaxPage() const { return m_maxPage; }
    engine::LayerColor* getMissionList() const { return m_missionList; }
    engine::Button* getPrevButton() const { return m_prevButton; }
    engine::Button* getNextButton() const { return m_nextButton; }
    const std::vector<engine::Button*>& getTabButtons() const { return m_tabButtons; }

protected:
    MissionLayer() = default;

private:
    bool initScreen(int missionType);
    void addHeader();
    void addTabBar();
    void addTab(engine::Node* bar, const rapidjson::Value& entry, int level);
    void addArrows(engine::Node* bar);
    void addSeparator();
    void addHint();
    // The list's rows of the type shown, between the level-limit boxes.
    void fillMissionList();
    engine::Node* levelLimitBox(int level) const;

    // The arrows: another page of tabs; the type and list stay.
    void changePage(int delta);
    void showPageOfTabs();
    void chooseType(int missionType);
    // Opens the locked tabs that the player's level now reaches.
    void unlockTabs();
    // The run's player record and mission into the stored documents.
    static void storeRunAnswer();

    int m_missionType = 0;
    int m_nPage = 0;
    int m_maxPage = 0;
    // Children of the screen or of its tab bar.
    engine::LayerColor* m_missionList = nullptr;
    engine::Sprite* m_header = nullptr;
    engine::Button* m_prevButton = nullptr;
    engine::Button* m_nextButton = nullptr;
    std::vector<engine::Button*> m_tabButtons;
};
