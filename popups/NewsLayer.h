#pragma once

#include <cstdint>

#include "engine/WeakRef.h"
#include "ui/CommonLayer.h"

namespace engine {
class Ref;
}  // namespace engine

class CommonTab2;
class MessageLayer;

// The news screen (page 40): under its header a tab bar of the battle reports, boss notices,
// personal messages and broadcasts (tabs 40 to 43), and below it the message list of the
// chosen tab. Every tab chosen asks the server for its news (news/main); the list is replaced
// when the answer comes. The answer's player record carries the unread count that the bottom
// bar's News badge shows. When the server refuses a tab, the tab of the list still shown is
// highlighted again.
class NewsLayer : public CommonLayer {
public:
    static constexpr int kFirstTab = 40;
    static constexpr int kLastTab = 43;

    static NewsLayer* create(int tabIndex);
    // targetUserId: the recipient of the Message tab's composer (0: the player himself).
    static NewsLayer* create(int tabIndex, int targetUserId);

    // news/main for the current tab, behind the loading overlay.
    void doRequestNewsMsg();
    void doResponseNewsMsg(bool ok);
    // The list of the current tab, built afresh from the news document.
    void renderMessage();
    // A tab chosen from code: highlighted and asked for as a touch on it would be, without the
    // click and the fit of the scroll view.
    void selectIndex(int tabIndex);
    // A button whose tag is a tab: that tab as if touched, then the view back at its top.
    void buttonCallback(engine::Ref* sender);

    int32_t getTabIndex() const { return m_tabIndex; }
    int32_t getTargetUserId() const { return m_targetUserId; }
    MessageLayer* getMessageLayer() const { return m_messageLayer.get(); }
    CommonTab2* getTabBar() const { return m_tabBar; }

protected:
    NewsLayer() = default;

private:
    bool initScreen(int tabIndex, int targetUserId);
    void renderInit(int tabIndex);
    void addHeader();
    void addTabBar(int tabIndex);
    void addSeparator();
    void chooseTab(int tabIndex);
    // The tab of the list shown is highlighted and current again.
    void restoreShownTab();
    static int32_t validTab(int tabIndex);

    int32_t m_targetUserId = 0;
    int32_t m_tabIndex = kFirstTab;
    // The tab whose list is shown; 0 before the first answer.
    int32_t m_shownTab = 0;
    CommonTab2* m_tabBar = nullptr;
    engine::WeakRef<MessageLayer> m_messageLayer;
};
