/*
 * Builds the news screen as a column of rows and runs its request cycle. Each way of choosing a
 * tab stores the clamped index in m_tabIndex and calls doRequestNewsMsg; the answer arrives in
 * doResponseNewsMsg, which either has renderMessage swap the list or goes back to the former tab.
 * m_tabIndex is the tab asked for and m_shownTab the one whose list was last built, so the two can
 * differ while a request is under way.
 */
#include "popups/NewsLayer.h"

#include <string>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "popups/MessageLayer.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonTab2.h"

namespace {

constexpr float kWidth = 640.0f;
constexpr const char* kHeaderPattern = "image/top/top_news%02d.jpg";
constexpr int kHeaderPictures = 2;
constexpr const char* kSeparatorImage = "image/common/back_bg_line1.png";
constexpr int kBackground = 2;

// Looked up at each use rather than stored. It can be null, so the callers test it before use.
MainView* mainView() {
    return MainView::runningMainView();
}

void fitScrollView() {
    if (MainView* view = mainView()) view->resizeScrollView(true, 0.0f);
}

}  // namespace

NewsLayer* NewsLayer::create(int tabIndex) {
    return create(tabIndex, 0);
}

NewsLayer* NewsLayer::create(int tabIndex, int targetUserId) {
    auto* screen = new NewsLayer;
    // The argument is evaluated first, so the header and tabs are built and the first request is
    // sent before create returns.
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(tabIndex, targetUserId));
}

bool NewsLayer::initScreen(int tabIndex, int targetUserId) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), kWidth, 0.0f)) return false;
    m_targetUserId = targetUserId;
    renderInit(tabIndex);
    return true;
}

int32_t NewsLayer::validTab(int tabIndex) {
    // An index outside 40 to 43 falls back to the first tab: 41 stays 41, while 39 and 44 both
    // become 40.
    return tabIndex >= kFirstTab && tabIndex <= kLastTab ? tabIndex : kFirstTab;
}

void NewsLayer::renderInit(int tabIndex) {
    if (MainView* view = mainView()) view->setMainBG(kBackground);
    addHeader();
    addTabBar(tabIndex);
    addSeparator();
    engine::Log::print("index : %d", tabIndex);
    // Must come before the request, which derives its news type from m_tabIndex.
    m_tabIndex = validTab(tabIndex);
    doRequestNewsMsg();
}

void NewsLayer::addHeader() {
    engine::Sprite* header = MainView::getTopAniSprite(kHeaderPattern, kHeaderPictures);
    header->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    header->setPosition(kWidth / 2.0f, 0.0f);
    addChildRow(this, header, 0.0f);
}

void NewsLayer::addTabBar(int tabIndex) {
    // Labels and ids are two lists joined with "#" and matched by position: the third label,
    // Message, belongs to the third id, kPageIndexNewsMsg. A new tab needs an entry at the same
    // place in both, and a range in validTab that admits it.
    const std::string labels =
        VtLangHandler::valueForKey("Battle") + "#" + VtLangHandler::valueForKey("Boss") + "#" +
        VtLangHandler::valueForKey("Message") + "#" + VtLangHandler::valueForKey("Broadcast");
    const std::string ids =
        std::to_string(kPageIndexNewsBattle) + "#" + std::to_string(kPageIndexNewsBoss) + "#" +
        std::to_string(kPageIndexNewsMsg) + "#" + std::to_string(kPageIndexNewsBroadcast);
    m_tabBar = CommonTab2::create(labels, ids, bindAlive(this, &NewsLayer::chooseTab), tabIndex);
    if (!m_tabBar) return;
    m_tabBar->setPosition(0.0f, 0.0f);
    addChildRow(this, m_tabBar, 0.0f);
}

void NewsLayer::addSeparator() {
    engine::Sprite* line = spriteOrPlaceholder(kSeparatorImage);
    line->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    line->setPosition(kWidth / 2.0f, 0.0f);
    addChildRow(this, line, 0.0f);
}

// Choosing the current tab again is not filtered out; it sends a new request. The old list stays
// until the answer comes.
void NewsLayer::chooseTab(int tabIndex) {
    GameData::playEffect(CommonButton::kClickSound);
    engine::Log::print("index : %d", tabIndex);
    m_tabIndex = validTab(tabIndex);
    doRequestNewsMsg();
    fitScrollView();
}

void NewsLayer::selectIndex(int tabIndex) {
    engine::Log::print("index : %d", tabIndex);
    m_tabIndex = validTab(tabIndex);
    // Gets the clamped index, so the highlight and the request agree: 50 highlights and loads tab
    // 40.
    if (m_tabBar) m_tabBar->selectTab(m_tabIndex);
    doRequestNewsMsg();
}

void NewsLayer::buttonCallback(engine::Ref* sender) {
    // A null sender or one that is not a node gives null here and is ignored.
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    if (m_tabBar) m_tabBar->selectTab(validTab(button->getTag()));
    chooseTab(button->getTag());
    if (MainView* view = mainView()) view->initScrollViewPositionY(0);
}

void NewsLayer::doRequestNewsMsg() {
    if (MainView* view = mainView()) view->loadingStart(true);
    GameData::getInstance()->getNewsInfo(bindAlive(this, &NewsLayer::doResponseNewsMsg), 0,
                                         MessageLayer::newsTypeOf(m_tabIndex));
}

void NewsLayer::doResponseNewsMsg(bool ok) {
    MainView* view = mainView();
    // Ends the overlay before the early returns below, so a failed or refused request does not
    // leave it up.
    if (view) view->loadingEnd(nullptr);
    if (!ok) {
        restoreShownTab();
        return;
    }
    const rapidjson::Document& news = GameData::getInstance()->m_newsDoc;
    const int code = getInt(GameData::getSubDictionary_json(news, "result_code"));
    if (code != 0) {
        restoreShownTab();
        if (view) {
            view->renderCommonResult(code, GameData::getString_json(news, "result_msg"));
            view->resizeScrollView(true, 0.0f);
            view->initScrollViewPositionY(0);
        }
        return;
    }
    // The unread count that the bottom bar's badge reads every second comes this way.
    GameData::getInstance()->mergeUserInfo(news);
    renderMessage();
}

void NewsLayer::restoreShownTab() {
    // Before the first list there is nothing to go back to.
    if (m_shownTab == 0) return;
    // With the list of tab 41 shown and 43 refused, m_tabIndex goes from 43 back to 41, matching
    // the list on screen.
    m_tabIndex = m_shownTab;
    if (m_tabBar) m_tabBar->selectTab(m_shownTab);
}

void NewsLayer::renderMessage() {
    if (MessageLayer* shown = m_messageLayer.get()) {
        shown->removeAllChildren();
        removeChildRow(this, shown, 0.0f);
        // Cleared at once, so that no removed list is still referred to if the new one cannot be
        // made.
        m_messageLayer = nullptr;
    }
    MessageLayer* list = MessageLayer::create(m_tabIndex, m_targetUserId);
    if (list) {
        list->setPosition(0.0f, 0.0f);
        engine::Log::print("message anchor (%f, %f)", list->getAnchorPoint().x,
                           list->getAnchorPoint().y);
        addChildRow(this, list, 0.0f);
        m_messageLayer = list;
        // Set only once the new list is in place, because restoreShownTab returns to this tab.
        m_shownTab = m_tabIndex;
    }
    fitScrollView();
}
