/*
 * Builds the units screen as a stack of rows and switches its sub-screens in place. A row of kTabs
 * holds what is particular to a tab, and its index is also the index into m_subScreens. Tab bar
 * taps, and senders that reach buttonCallback, go through clickTab to selectIndex, which detaches
 * the other sub-screens, sets the header, records the page and attaches the chosen one. The header
 * and the tab bar are stacked before the first selectIndex, so that the sub-screen comes below
 * them.
 */
#include "army/UnitLayer.h"

#include <array>
#include <iterator>
#include <string>

#include "army/UnitBuyLayer.h"
#include "army/UnitCombineLayer.h"
#include "army/UnitFusionLayer.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/CommonButton.h"
#include "ui/CommonTab2.h"

namespace {

constexpr const char* kHeaderPattern = "image/top/top_building%02d.jpg";
constexpr int kHeaderPictures = 2;
constexpr int kBackground = 2;

// Gives the create functions one signature that returns the base class, so that their addresses
// fit into the table.
template <class Screen>
UnitTabScreen* build(std::function<void(engine::Ref*)> callback) {
    return Screen::create(false, std::move(callback));
}

// One tab: the key of its title, its page, whether the header picture shows above it, and how
// its sub-screen is made.
struct Tab {
    const char* titleKey;
    int page;
    bool showsHeader;
    UnitTabScreen* (*create)(std::function<void(engine::Ref*)> callback);
};

constexpr Tab kTabs[] = {
    {"Units", kPageIndexUnit, true, &build<UnitBuyLayer>},
    {"Combine", kPageIndexUnitCombine, false, &build<UnitCombineLayer>},
    {"Fusion", kPageIndexUnitFusion, false, &build<UnitFusionLayer>},
};

}  // namespace

UnitLayer* UnitLayer::create(int page) {
    auto* screen = new UnitLayer;
    return engine::autoreleaseIfInitialized(screen, screen->initScreen(page));
}

UnitLayer::~UnitLayer() = default;

bool UnitLayer::initScreen(int page) {
    if (!initWithColor(engine::Color4B(255, 255, 255, 0), 640.0f, 0.0f)) return false;
    m_pageIndex = page;
    renderInit();
    return true;
}

void UnitLayer::renderInit() {
    if (MainView* view = MainView::runningMainView()) view->setMainBG(kBackground);
    addHeader();
    addTabBar();
    selectIndex(m_pageIndex);
}

void UnitLayer::addHeader() {
    m_topSprite = MainView::getTopAniSprite(kHeaderPattern, kHeaderPictures);
    m_topSprite->setPosition(320.0f, m_topSprite->getContentSize().height * 0.5f);
    CommonLayer::addChildRow(this, m_topSprite, 0.0f);
}

void UnitLayer::addTabBar() {
    std::array<CommonTab2::Tab, kTabCount> tabs{};
    for (size_t tab = 0; tab < kTabCount; ++tab) tabs[tab] = {kTabs[tab].titleKey, kTabs[tab].page};
    m_tabBar = CommonTab2::create(tabs, bindAlive(this, [this](int page) { clickTab(page); }),
                                  m_pageIndex);
    // Without a tab bar the screen still opens on its page.
    if (!m_tabBar) return;
    m_tabBar->setPosition(0.0f, 0.0f);
    CommonLayer::addChildRow(this, m_tabBar, 0.0f);
}

void UnitLayer::clickTab(int page) {
    GameData::playEffect(CommonButton::kClickSound);
    selectIndex(page);
    // Fitted after the switch, when the rows of the new page are in place.
    if (MainView* view = MainView::runningMainView()) view->resizeScrollView(true, 0.0f);
}

void UnitLayer::buttonCallback(engine::Ref* sender) {
    const auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    clickTab(node->getTag());
}

void UnitLayer::selectIndex(int page) {
    static_assert(std::size(kTabs) == kTabCount);
    for (size_t tab = 0; tab < kTabCount; ++tab) {
        if (kTabs[tab].page != page) continue;
        // The order matters: the old sub-screen leaves, the header changes the height, and only
        // then is the new one stacked, which moves the rows to fit. Choosing the tab already shown
        // detaches nothing and ends in a reload.
        for (size_t other = 0; other < kTabCount; ++other) {
            if (other != tab) detachChildRow(m_subScreens[other].get());
        }
        showHeader(kTabs[tab].showsHeader);
        GameData::getInstance()->addPageHistory(page);
        attachSubScreen(tab);
    }
    m_pageIndex = page;
}

void UnitLayer::detachChildRow(engine::Node* node) {
    // A tab never shown has a null entry and a detached one has another parent or none; both are
    // passed over, so no row is removed twice.
    if (node && node->getParent() == this) CommonLayer::removeChildRow(this, node, 0.0f);
}

// Only the screen's height changes: the next row stacked moves the picture back above the tab
// bar, or leaves it above the screen's top edge.
void UnitLayer::showHeader(bool shown) {
    // Leaving when nothing changes keeps the height from being adjusted twice: Units to Combine
    // takes the picture's height off once, and Combine to Fusion leaves it alone.
    if (!m_topSprite || m_topSprite->isVisible() == shown) return;
    m_topSprite->setVisible(shown);
    engine::Size size = getContentSize();
    size.height += (shown ? 1.0f : -1.0f) * m_topSprite->getContentSize().height;
    setContentSize(size);
}

void UnitLayer::attachSubScreen(size_t tab) {
    UnitTabScreen* screen = m_subScreens[tab].get();
    if (screen && screen->getParent() == this) {
        screen->requestUnitList();
        return;
    }
    if (!screen) {
        screen = kTabs[tab].create(bindAlive(this, &UnitLayer::buttonCallback));
        // The entry stays empty after a failed create, so the next tap on the tab tries again.
        if (!screen) return;
        // This reference keeps the sub-screen alive while it is detached and has no parent to hold
        // it.
        m_subScreens[tab] = screen;
    }
    screen->setPosition(0.0f, 0.0f);
    CommonLayer::addChildRow(this, screen, 0.0f);
    screen->requestUnitList();
}

UnitBuyLayer* UnitLayer::getUnitBuyLayer() const {
    // The cast holds because entry 0 is filled only by the first row of kTabs; reordering that
    // table means changing these three getters too.
    return static_cast<UnitBuyLayer*>(m_subScreens[0].get());
}

UnitCombineLayer* UnitLayer::getUnitCombineLayer() const {
    return static_cast<UnitCombineLayer*>(m_subScreens[1].get());
}

UnitFusionLayer* UnitLayer::getUnitFusionLayer() const {
    return static_cast<UnitFusionLayer*>(m_subScreens[2].get());
}
