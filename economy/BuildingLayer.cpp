/*
 * Stacks a header picture, a tab bar and a separator, and below them shows either the buildings or
 * the wonders. Both the first display and a tab press go through selectIndex, which removes the
 * other screen, creates the wanted one if needed and has it request its data. At most one of the
 * two screens is attached, and it is the last row, which the building screen relies on when it
 * resizes its parent's last row.
 */
#include "economy/BuildingLayer.h"

#include <string>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "core/VtLangHandler.h"
#include "economy/BuildingBuyLayer.h"
#include "economy/WonderBuyLayer.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/CommonTab2.h"

namespace {

constexpr float kWidth = 640.0f;
constexpr int kBackground = 2;
// The number is written with two digits, so 1 gives top_building01.jpg.
constexpr const char* kHeaderPattern = "image/top/top_building%02d.jpg";
constexpr int kHeaderPictures = 2;
constexpr const char* kSeparatorImage = "image/common/back_bg_line1.png";

}  // namespace

BuildingLayer* BuildingLayer::create(int page) {
    auto* screen = new BuildingLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(page));
}

BuildingLayer::~BuildingLayer() = default;

bool BuildingLayer::initScreen(int page) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), kWidth, 0.0f)) return false;
    // Set before renderInit, which uses it for the tab marked at the start and for the screen to
    // show.
    m_page = page;
    renderInit();
    return true;
}

void BuildingLayer::renderInit() {
    if (MainView* view = MainView::runningMainView()) view->setMainBG(kBackground);
    addHeader();
    addTabBar();
    addSeparator();
    // Comes after the three fixed rows, so that the screen ends up as the last one.
    selectIndex(m_page);
}

void BuildingLayer::addHeader() {
    engine::Sprite* header = MainView::getTopAniSprite(kHeaderPattern, kHeaderPictures);
    header->setPosition(kWidth / 2.0f, header->getContentSize().height / 2.0f);
    CommonLayer::addChildRow(this, header, 0.0f);
}

void BuildingLayer::addTabBar() {
    // Labels and page numbers are two lists joined by "#" and matched by position, so both must
    // keep the same order.
    const std::string labels =
        VtLangHandler::valueForKey("Building") + "#" + VtLangHandler::valueForKey("Wonder");
    const std::string pages =
        std::to_string(kPageIndexBuilding) + "#" + std::to_string(kPageIndexWonder);
    m_tabBar = CommonTab2::create(labels, pages, bindAlive(this, &BuildingLayer::clickTab), m_page);
    if (!m_tabBar) return;
    m_tabBar->setPosition(0.0f, 0.0f);
    CommonLayer::addChildRow(this, m_tabBar, 0.0f);
}

void BuildingLayer::addSeparator() {
    engine::Sprite* line = spriteOrPlaceholder(kSeparatorImage);
    // Anchored at its lower left corner, the line has its bottom edge at y 0, ready to be stacked.
    line->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    line->setPosition(0.0f, 0.0f);
    CommonLayer::addChildRow(this, line, 0.0f);
}

void BuildingLayer::clickTab(int page) {
    GameData::playEffect(CommonButton::kClickSound);
    selectIndex(page);
    // Fits the scroll view to the rows as they are now; the building list does so again when its
    // answer has been laid out.
    if (MainView* view = MainView::runningMainView()) view->resizeScrollView(true, 0.0f);
}

// A page that is neither of the two is remembered in m_page but leaves the current screen as it
// is.
void BuildingLayer::selectIndex(int page) {
    m_page = page;
    if (page == kPageIndexWonder) {
        showWonders();
    } else if (page == kPageIndexBuilding) {
        showBuildings();
    }
}

void BuildingLayer::showWonders() {
    // Goes first, so that the wonder screen takes its place as the last row.
    removeBuildingScreen();
    GameData::getInstance()->addPageHistory(kPageIndexWonder);
    // Pressing the tab of the screen already shown keeps that screen and only requests its data
    // again.
    if (!m_wonderScreen) {
        m_wonderScreen = WonderBuyLayer::create();
        if (!m_wonderScreen) return;
        m_wonderScreen->setPosition(0.0f, 0.0f);
        CommonLayer::addChildRow(this, m_wonderScreen, 0.0f);
    }
    m_wonderScreen->requestWonderList();
}

void BuildingLayer::showBuildings() {
    removeWonderScreen();
    GameData::getInstance()->addPageHistory(kPageIndexBuilding);
    if (!m_buildingScreen) {
        m_buildingScreen = BuildingBuyLayer::create();
        if (!m_buildingScreen) return;
        m_buildingScreen->setPosition(0.0f, 0.0f);
        // Attached before the request, because the screen's renderList resizes the layer it gets
        // from getParent().
        CommonLayer::addChildRow(this, m_buildingScreen, 0.0f);
    }
    m_buildingScreen->requestBuildingList();
}

// Takes off a direct child only. If it is one of the two screens, its pointer is cleared as well,
// so that the next selection creates a new screen instead of using a removed one.
void BuildingLayer::removeChildView(engine::Node* node) {
    if (!node || node->getParent() != this) return;
    if (node == m_buildingScreen) m_buildingScreen = nullptr;
    if (node == m_wonderScreen) m_wonderScreen = nullptr;
    CommonLayer::removeChildRow(this, node, 0.0f);
}

void BuildingLayer::removeBuildingScreen() {
    if (!m_buildingScreen) return;
    CommonLayer::removeChildRow(this, m_buildingScreen, 0.0f);
    m_buildingScreen = nullptr;
}

void BuildingLayer::removeWonderScreen() {
    if (!m_wonderScreen) return;
    CommonLayer::removeChildRow(this, m_wonderScreen, 0.0f);
    m_wonderScreen = nullptr;
}
