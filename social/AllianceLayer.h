#pragma once

#include "ui/CommonLayer.h"

class AllianceInvite;
class AllianceListView;
class CommonTab2;
class MessageLayer;

// The alliances screen of pages 17 (the alliance list) and 18 (the invite panel): it loads the
// alliance data (alliance/main) once, behind the loading overlay, and then shows a header, the
// tab bar Invite | Alliance | Broadcast and the content of one tab as its last row. The
// Broadcast tab (19) shows the broadcast messages after asking for them (news/main).
//
// Tab changes stay on this screen and are not recorded in the page history. The tab bar marks
// the tab chosen at creation and then each tab tapped; a switch made by the main scene
// (selectIndex) leaves the mark where it was.
//
// Transparent, 640 wide, as high as its rows.
class AllianceLayer : public CommonLayer {
public:
    // Always returns the screen (autoreleased), unless the layer itself cannot be made.
    static AllianceLayer* create(int tab);

    // 17 the list, 18 the invite panel, 19 the broadcasts once they arrive; any other value
    // shows no content.
    void selectIndex(int tab);
    void responseAllianceListData(bool ok);
    void doResponseNewsMsg(bool ok);

    int getTab() const { return m_tab; }
    CommonTab2* getTabBar() const { return m_tabBar; }
    AllianceListView* getListView() const { return m_listView; }
    AllianceInvite* getInvitePanel() const { return m_invitePanel; }
    MessageLayer* getBroadcastList() const { return m_broadcastList; }

protected:
    AllianceLayer() = default;

private:
    bool initScreen(int tab);
    void addHeader();
    void addTabBar();
    void addSeparator();
    void clickTab(int tab);
    void removeContent();
    // Stacks the content as the last row and shows it as the tab.
    void showContent(engine::Node* content, int tab);

    int m_tab = 0;
    // Owned by the node tree; at most one content node at a time.
    CommonTab2* m_tabBar = nullptr;
    AllianceListView* m_listView = nullptr;
    AllianceInvite* m_invitePanel = nullptr;
    MessageLayer* m_broadcastList = nullptr;
};
