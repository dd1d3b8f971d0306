// The economy's pages of the main scene: home (after user/main), buildings and wonders, bank,
// hospital, the item shop (after shop/main while the shop document is empty) and the transfer.

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "economy/BankLayer.h"
#include "economy/BuildingLayer.h"
#include "economy/HomeLayer.h"
#include "economy/HospitalLayer.h"
#include "economy/ShopLayer.h"
#include "economy/TransferLayer.h"
#include "engine/Log.h"
#include "scenes/PageIndex.h"
#include "scenes/PageRegistry.h"

namespace {

using namespace PageRows;

// Made by MainView::responseUserMain once user/main has answered.
engine::Node* homeScreen(const PageCall&) {
    // The screen reads the user document while it is being built, so the answer has to be stored
    // there before this runs.
    return HomeLayer::create();
}

// Serves both the Building and the Wonder page; the page number in the call chooses the tab that
// opens.
engine::Node* buildingScreen(const PageCall& call) {
    return BuildingLayer::create(call.page);
}

engine::Node* bankScreen(const PageCall&) {
    engine::Log::print("kPageIndexBank");
    return BankLayer::create(kPageIndexBank);
}

engine::Node* hospitalScreen(const PageCall&) {
    return HospitalLayer::create();
}

// A shop screen made while the shop was the page before already shows the shop's tab.
engine::Node* shopScreen(const PageCall&) {
    // The result is tested before use, so a shop that could not be made is passed on as null.
    ShopLayer* screen = tabbedScreen(ShopLayer::create(kPageIndexShopItem));
    if (screen && GameData::getInstance()->m_previousPage == kPageIndexShopItem) {
        screen->selectIndex(kPageIndexShopItem);
    }
    return screen;
}

engine::Node* transferScreen(const PageCall&) {
    engine::Log::print("kPageIndexTransfer");
    return TransferLayer::create(kPageIndexTransfer);
}

// The home row below sets no requestWhen, unlike the shop's, whose request depends on the state of
// its document.
void requestUserMain(MainView& view, const PageCall&) {
    GameData::getInstance()->getUserInfo(bindAlive(&view, &MainView::responseUserMain));
}

void requestShopPage(MainView& view, const PageCall&) {
    view.requestShopPage();
}

// Once shop_data is held, the page can be shown from the stored document without asking again.
bool shopDocumentEmpty() {
    return !holdsData(GameData::getInstance()->m_shopDoc, "shop_data");
}

bool switchShopTab(MainView& view, int page) {
    // The tag alone does not tell which screen carries it, so the cast decides whether it is the
    // shop; a null node also casts to null.
    auto* shown = dynamic_cast<ShopLayer*>(view.containerChildWithTag(PageRow::kTabbedScreenTag));
    // False means that nothing was changed here; a tab is switched only if the shop is both on
    // show and the page before.
    if (!shown || GameData::getInstance()->m_previousPage != kPageIndexShopItem) return false;
    shown->selectIndex(page);
    return true;
}

// A null screen gives false, as dynamic_cast passes null through.
bool isShopScreen(engine::Node* screen) {
    return dynamic_cast<ShopLayer*>(screen) != nullptr;
}

// The rows are registered as a side effect of initialising this constant, before main runs in a
// usual build; its value is not read. This object file must therefore be linked in even though no
// other code refers to it by name. The designated fields must keep the order in which PageRow
// declares them.
[[maybe_unused]] const bool kRegistered = PageRegistry::add({
    {.page = kPageIndexHome, .request = requestUserMain, .build = homeScreen, .placement = kAdd},
    {.page = kPageIndexBuilding,
     .highlight = Group::kHome,
     .build = buildingScreen,
     .placement = kRow},
    {.page = kPageIndexBank, .build = bankScreen, .placement = kRow},
    {.page = kPageIndexHospital,
     .highlight = Group::kHome,
     .build = hospitalScreen,
     .placement = kRow},
    {.page = kPageIndexShopItem,
     .request = requestShopPage,
     .requestWhen = shopDocumentEmpty,
     .blockerWaits = true,
     .switchTab = switchShopTab,
     .build = shopScreen,
     .placement = kRow,
     .isOwnScreen = isShopScreen},
    {.page = kPageIndexWonder,
     .highlight = Group::kHome,
     .build = buildingScreen,
     .placement = kAdd},
    {.page = kPageIndexTransfer, .build = transferScreen, .placement = kRow},
});

}  // namespace
