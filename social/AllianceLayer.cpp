/*
 * Builds the alliances screen in two stages. Creation only makes an empty layer and asks for the
 * data; the answer then stacks the header, the tab bar, the separator and the first content from
 * top to bottom. After that, a tab change swaps the last row and refits the scroll view. The
 * content pointers are the state these steps share: removeContent runs before new content is
 * stored, so one at most is set.
 */
#include "social/AllianceLayer.h"

#include <array>
#include <string>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/NewsType.h"
#include "engine/Sprite.h"
#include "popups/MessageLayer.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "social/AllianceInvite.h"
#include "social/AllianceListView.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonTab2.h"

namespace {

constexpr float kWidth = 640.0f;
constexpr int kBackground = 2;
constexpr const char* kHeaderPattern = "image/top/top_friends%02d.jpg";
constexpr int kHeaderPictures = 2;
constexpr const char* kSeparatorImage = "image/common/back_bg_line1.png";

// The tabs in bar order: the label's key and the tab's page index.
constexpr std::array<CommonTab2::Tab, 3> kTabs = {{
    {"Invite", kPageIndexAllianceInvite},
    {"Alliance", kPageIndexAlliance},
    {"Broadcast", kPageIndexAllianceBroadcast},
}};

engine::Node* centredAtBottom(engine::Sprite* sprite) {
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    sprite->setPosition(kWidth / 2.0f, 0.0f);
    return sprite;
}

// Takes the pointer by reference so that the member itself is cleared: the node tree owns the row,
// and a pointer kept after the removal could dangle. Null is skipped, which lets removeContent
// call this for tabs that are not showing.
template <class T>
void removeRow(engine::Node* screen, T*& content) {
    if (content) CommonLayer::removeChildRow(screen, content, 0.0f);
    content = nullptr;
}

void fitScrollView() {
    if (MainView* view = MainView::runningMainView()) view->resizeScrollView(true, 0.0f);
}

}  // namespace

AllianceLayer* AllianceLayer::create(int tab) {
    auto* screen = new AllianceLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(tab));
}

// Returns before there are any rows, at height 0. The overlay started here stays until
// responseAllianceListData ends it, after stacking the rows.
bool AllianceLayer::initScreen(int tab) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), kWidth, 0.0f)) return false;
    m_tab = tab;
    if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
    GameData::getInstance()->getAllianceInfo(
        bindAlive(this, &AllianceLayer::responseAllianceListData));
    return true;
}

// Whatever came back: a failed load leaves the tabs drawing from what the document held.
void AllianceLayer::responseAllianceListData(bool /*ok*/) {
    MainView* view = MainView::runningMainView();
    if (view) view->setMainBG(kBackground);
    // The order of these calls is the order on the screen. The content has to come last, because
    // AllianceListView::renderPage resizes the screen's last row.
    addHeader();
    addTabBar();
    addSeparator();
    selectIndex(m_tab);
    if (view) view->loadingEnd(nullptr);
}

void AllianceLayer::addHeader() {
    CommonLayer::addChildRow(
        this, centredAtBottom(MainView::getTopAniSprite(kHeaderPattern, kHeaderPictures)), 0.0f);
}

void AllianceLayer::addTabBar() {
    m_tabBar = CommonTab2::create(kTabs, bindAlive(this, &AllianceLayer::clickTab), m_tab);
    if (!m_tabBar) return;
    m_tabBar->setPosition(0.0f, 0.0f);
    CommonLayer::addChildRow(this, m_tabBar, 0.0f);
}

void AllianceLayer::addSeparator() {
    CommonLayer::addChildRow(this, centredAtBottom(spriteOrPlaceholder(kSeparatorImage)), 0.0f);
}

void AllianceLayer::clickTab(int tab) {
    GameData::playEffect(CommonButton::kClickSound);
    selectIndex(tab);
}

void AllianceLayer::selectIndex(int tab) {
    switch (tab) {
        case kPageIndexAllianceBroadcast:
            // The content on show stays until the messages arrive; the other tabs need no request
            // here and are swapped at once.
            if (MainView* view = MainView::runningMainView()) view->loadingStart(true);
            GameData::getInstance()->getNewsInfo(bindAlive(this, &AllianceLayer::doResponseNewsMsg),
                                                 0, kNewsTypeBroadcast);
            return;
        case kPageIndexAllianceInvite:
            // Has to run before m_invitePanel is assigned, or the old panel would stay on the
            // screen with no pointer left to remove it by.
            removeContent();
            m_invitePanel = AllianceInvite::create();
            showContent(m_invitePanel, tab);
            return;
        case kPageIndexAlliance:
            removeContent();
            m_listView = AllianceListView::create();
            showContent(m_listView, tab);
            return;
        default:
            removeContent();
            showContent(nullptr, tab);
            return;
    }
}

void AllianceLayer::doResponseNewsMsg(bool ok) {
    if (MainView* view = MainView::runningMainView()) view->loadingEnd(nullptr);
    // A failure leaves before removeContent, so the content shown until now stays.
    if (!ok) return;
    removeContent();
    m_broadcastList = MessageLayer::create(kPageIndexNewsBroadcast, 0);
    if (m_broadcastList) {
        m_broadcastList->setPosition(0.0f, 0.0f);
        CommonLayer::addChildRow(this, m_broadcastList, 0.0f);
    }
    fitScrollView();
}

// Null content, from the default case or a failed create, adds no row, but the tab is still
// recorded and the scroll view refitted.
void AllianceLayer::showContent(engine::Node* content, int tab) {
    if (content) {
        content->setPosition(0.0f, 0.0f);
        CommonLayer::addChildRow(this, content, 0.0f);
    }
    m_tab = tab;
    fitScrollView();
}

void AllianceLayer::removeContent() {
    removeRow(this, m_listView);
    removeRow(this, m_invitePanel);
    removeRow(this, m_broadcastList);
}
