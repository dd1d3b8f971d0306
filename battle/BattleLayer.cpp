/*
 * Stacks a header, a tab strip and a divider, then swaps the view below them as tabs are tapped.
 * Creation goes through initScreen and renderInit to addViewOfPage. A tap goes through clickTab
 * and selectIndex to a show function, which takes off the other views before it attaches its own.
 * The RefPtr members keep a detached view alive, so a null member means that view has not been
 * made. Views that learn the wanted count pass it back through changeWantedCount.
 */
#include "battle/BattleLayer.h"

#include <array>
#include <string>

#include "battle/BattleAllianceWantedListView.h"
#include "battle/BattleListView.h"
#include "battle/BattleWantedListView.h"
#include "battle/BossBattleListView.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonTab2.h"

namespace {

constexpr float kWidth = 640.0f;
constexpr int kBackground = 2;
constexpr const char* kHeaderPattern = "image/top/top_battle%02d.jpg";
constexpr int kHeaderPictures = 2;
constexpr const char* kDividerImage = "image/common/back_bg_line1.png";

// The tabs in strip order: the label's key and the tab id.
constexpr std::array<CommonTab2::Tab, 4> kTabs = {{
    {"Opponent", kPageIndexBattle},
    {"Wanted", kPageIndexBattleWanted},
    {"Alliance Revenge", kPageIndexAllianceRevenge},
    {"Boss", kPageIndexBossSummonList},
}};

// Three boss pages share one tab, so both the highlighted tab and the choice of view go through
// this test rather than comparing with a single page.
bool isBossPage(int page) {
    return page == kPageIndexBossSummonList || page == kPageIndexBossWorldList ||
           page == kPageIndexBossSummonAllow;
}

// The opponents are recorded as page 4, which builds this screen with its list.
int recordedPage(int page) {
    return page == kPageIndexBattle ? kPageIndexBattleList : page;
}

// The anchor is the middle of the bottom edge and x is 640 / 2 = 320, so a picture 600 wide spans
// 20 to 620.
engine::Node* centredAtBottom(engine::Sprite* sprite) {
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    sprite->setPosition(kWidth / 2.0f, 0.0f);
    return sprite;
}

// A list view made by the screen reports its wanted count to the screen's tab.
template <class View>
View* reportingTo(BattleLayer* screen, View* view) {
    // The handler is set once create has returned, so a view cannot report a count from inside its
    // own create. A null view passes through, which lets callers wrap create directly and test the
    // result later.
    if (view) view->setOnWantedCount(bindAlive(screen, &BattleLayer::changeWantedCount));
    return view;
}

}  // namespace

BattleLayer* BattleLayer::create(int page) {
    auto* screen = new BattleLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(page));
}

// Defined here, where the view classes are complete: the header only forward-declares them, and
// destroying the RefPtr members releases the views.
BattleLayer::~BattleLayer() = default;

bool BattleLayer::initScreen(int page) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), kWidth, 0.0f)) return false;
    // Set before renderInit, which reads it for the selected tab, the history entry and the view.
    m_page = page;
    renderInit();
    return true;
}

void BattleLayer::renderInit() {
    if (MainView* view = MainView::runningMainView()) view->setMainBG(kBackground);
    addHeader();
    addTabStrip();
    addDivider();
    GameData::getInstance()->addPageHistory(recordedPage(m_page));
    // Kept last so that the view is the last row, the one the tabs later replace.
    addViewOfPage();
}

void BattleLayer::addHeader() {
    CommonLayer::addChildRow(
        this, centredAtBottom(MainView::getTopAniSprite(kHeaderPattern, kHeaderPictures)), 0.0f);
}

void BattleLayer::addTabStrip() {
    // The other boss pages have no tab id of their own, so the strip is given the id of the Boss
    // tab for them.
    const int selected = isBossPage(m_page) ? kPageIndexBossSummonList : m_page;
    m_tabStrip = CommonTab2::create(kTabs, bindAlive(this, &BattleLayer::clickTab), selected);
    if (!m_tabStrip) return;
    m_tabStrip->setPosition(0.0f, 0.0f);
    CommonLayer::addChildRow(this, m_tabStrip, 0.0f);
}

void BattleLayer::addDivider() {
    CommonLayer::addChildRow(this, centredAtBottom(spriteOrPlaceholder(kDividerImage)), 0.0f);
}

void BattleLayer::addViewOfPage() {
    if (m_page == kPageIndexBattle) {
        m_opponentView = reportingTo(this, BattleListView::create(false));
        attach(m_opponentView.get());
    } else if (isBossPage(m_page)) {
        // The one place where the boss view is made; showBosses relies on this and reads a null
        // m_bossView as a screen made for some other page.
        m_bossView = BossBattleListView::create(m_page);
        attach(m_bossView.get());
    } else if (m_page == kPageIndexBattleWanted) {
        m_wantedView = reportingTo(this, BattleWantedListView::create(false));
        attach(m_wantedView.get());
        if (m_wantedView) m_wantedView->requestBattleList();
    } else if (m_page == kPageIndexAllianceRevenge) {
        // The view asks for its list when it is made, and once more here.
        m_revengeView = reportingTo(this, BattleAllianceWantedListView::create(false));
        attach(m_revengeView.get());
        if (m_revengeView) m_revengeView->requestBattleList();
    }
}

void BattleLayer::clickTab(int id) {
    GameData::playEffect(CommonButton::kClickSound);
    selectIndex(id);
    // Asked for after selectIndex, when the new view is already a row and the screen has its new
    // height.
    if (MainView* view = MainView::runningMainView()) view->resizeScrollView(true, 0.0f);
}

// An id that matches no branch still becomes m_page, but the view shown and the page history stay
// as they were.
void BattleLayer::selectIndex(int page) {
    m_page = page;
    if (page == kPageIndexBattle) {
        showOpponents();
    } else if (isBossPage(page)) {
        showBosses(page);
    } else if (page == kPageIndexBattleWanted) {
        showWanted();
    } else if (page == kPageIndexAllianceRevenge) {
        showRevenge();
    }
}

void BattleLayer::showOpponents() {
    // On the first showing the member is still null, so every attached view is taken off. The list
    // is not asked for here, unlike in showWanted and showRevenge.
    detachAllBut(m_opponentView.get());
    GameData::getInstance()->addPageHistory(recordedPage(kPageIndexBattle));
    if (!m_opponentView) m_opponentView = reportingTo(this, BattleListView::create(false));
    attach(m_opponentView.get());
}

// Only a screen made for a boss page has the boss view; any other leaves for the boss page.
void BattleLayer::showBosses(int page) {
    detachAllBut(m_bossView.get());
    if (!m_bossView) {
        if (MainView* view = MainView::runningMainView()) view->movePage(page, false, -1, -1);
    } else {
        attach(m_bossView.get());
    }
    GameData::getInstance()->addPageHistory(page);
}

void BattleLayer::showWanted() {
    detachAllBut(m_wantedView.get());
    GameData::getInstance()->addPageHistory(kPageIndexBattleWanted);
    if (!m_wantedView) m_wantedView = reportingTo(this, BattleWantedListView::create(false));
    attach(m_wantedView.get());
    if (m_wantedView) m_wantedView->requestBattleList();
}

void BattleLayer::showRevenge() {
    detachAllBut(m_revengeView.get());
    GameData::getInstance()->addPageHistory(kPageIndexAllianceRevenge);
    if (!m_revengeView)
        m_revengeView = reportingTo(this, BattleAllianceWantedListView::create(false));
    attach(m_revengeView.get());
    if (m_revengeView) m_revengeView->requestBattleList();
}

void BattleLayer::detachAllBut(const engine::Node* kept) {
    // A view not made yet is null here, and removeChildView ignores it. With kept null, each view
    // that exists is taken off.
    for (engine::Node* view : std::array<engine::Node*, 4>{
             m_bossView.get(), m_opponentView.get(), m_wantedView.get(), m_revengeView.get()}) {
        if (view != kept) removeChildView(view);
    }
}

void BattleLayer::attach(engine::Node* view) {
    // Tapping the tab already shown gets here with the view still a row; without this test it
    // would be added a second time.
    if (!view || view->getParent() == this) return;
    view->setPosition(0.0f, 0.0f);
    CommonLayer::addChildRow(this, view, 0.0f);
}

void BattleLayer::removeChildView(engine::Node* node) {
    // The parent test keeps a view that is already detached from being removed as a row again.
    if (node && node->getParent() == this) CommonLayer::removeChildRow(this, node, 0.0f);
}

void BattleLayer::changeWantedCount(int count) {
    if (!m_tabStrip) return;
    // The label is built from the key each time, not from the old label, so 3 and then 5 read
    // "(3)" and then "(5)", never both.
    m_tabStrip->setTabLabel(kPageIndexBattleWanted, VtLangHandler::valueForKey("Wanted") + "(" +
                                                        std::to_string(count) + ")");
}

void BattleLayer::loadBattleListView() {
    // A view that has not been entered yet remembers the request and sends it on its first entry.
    if (m_opponentView) m_opponentView->requestBattleList();
}
