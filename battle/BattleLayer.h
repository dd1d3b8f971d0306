#pragma once

#include "engine/RefPtr.h"
#include "ui/CommonLayer.h"

namespace engine {
class Node;
}  // namespace engine

class BattleAllianceWantedListView;
class BattleListView;
class BattleWantedListView;
class BossBattleListView;
class CommonTab2;

// The battle screen of pages 3 and 4 (opponents), 20 (wanted), 21 (alliance revenge) and 6, 7 and
// 8 (the boss lists): a header, a strip of four tabs and below it the view of the tab shown.
// Moving between the tabs stays on this screen: each view is made the first time its tab is
// shown and kept while another tab is shown, so the opponents found stay; the Wanted and
// Alliance Revenge views ask for their list whenever their tab is shown. The Boss tab leaves the
// screen for the boss page unless the screen was made for a boss page.
//
// Transparent, 640 wide, as high as its rows; the view shown is its last row.
class BattleLayer : public CommonLayer {
public:
    static BattleLayer* create(int page);
    ~BattleLayer() override;

    // The header, the tabs and the view of the page the screen was made for.
    void renderInit();
    // Shows the tab with this id (3, 20, 21, or a boss page): the tab strip's handler.
    void selectIndex(int page);
    // The Wanted tab reads "Wanted(<count>)".
    void changeWantedCount(int count);
    // With the opponents view made, asks it for the opponent list; otherwise nothing.
    void loadBattleListView();
    // Takes node off this screen when it is one of its rows.
    void removeChildView(engine::Node* node);

    // The page the screen was made for, then the id of the tab selected last.
    int getCurrentPage() const { return m_page; }
    CommonTab2* getTabStrip() const { return m_tabStrip; }
    BattleListView* getOpponentView() const { return m_opponentView.get(); }
    BattleWantedListView* getWantedView() const { return m_wantedView.get(); }
    BattleAllianceWantedListView* getRevengeView() const { return m_revengeView.get(); }
    BossBattleListView* getBossView() const { return m_bossView.get(); }

protected:
    BattleLayer() = default;

private:
    bool initScreen(int page);
    void addHeader();
    void addTabStrip();
    void addDivider();
    void addViewOfPage();
    void clickTab(int id);

    void showOpponents();
    void showBosses(int page);
    void showWanted();
    void showRevenge();
    // Detaches every view but `kept`.
    void detachAllBut(const engine::Node* kept);
    // Adds the view as the screen's last row unless it is one already.
    void attach(engine::Node* view);

    int m_page = 0;
    // Owned by the node tree.
    CommonTab2* m_tabStrip = nullptr;
    // Made at most once each; kept while detached.
    engine::RefPtr<BattleListView> m_opponentView;
    engine::RefPtr<BattleWantedListView> m_wantedView;
    engine::RefPtr<BossBattleListView> m_bossView;
    engine::RefPtr<BattleAllianceWantedListView> m_revengeView;
};
