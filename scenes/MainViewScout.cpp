// Scouting: the spy popup, the scout request and its report, the spy item's purchase, and the
// raid that the profile screen starts.

#include <string>

#include "battle/BattleListView.h"
#include "core/BindAlive.h"
#include "core/GameData.h"
#include "popups/ScoutResultPopup.h"
#include "popups/SpyPopup.h"
#include "scenes/MainView.h"

namespace {

// Used to find the count in the shop list, to buy the item and to check the purchase answer, so
// the three always mean the same item.
constexpr int kSpyItemId = 6;
constexpr int kRaidStamina = 50;

// item_count of the first shop item 6; 0 without shop data or without such an item.
int spyItemCount() {
    const rapidjson::Value& items = jsonMember(GameData::getInstance()->m_shopDoc, "shop_data");
    if (!items.IsArray()) return 0;
    for (const rapidjson::Value& item : items.GetArray()) {
        if (getInt(jsonMember(item, "item_id")) == kSpyItemId)
            return getInt(jsonMember(item, "item_count"));
    }
    return 0;
}

}  // namespace

// Opens the popup with the count currently in the shop list. The target is kept in m_spyTargetId
// because a purchase made from the popup comes back without it and needs it to open the popup
// again. Returns null when the popup cannot be created.
engine::LayerColor* MainView::showSpyPopup(int targetUserId) {
    const int count = spyItemCount();
    m_spyTargetId = targetUserId;
    // The scout callback reads m_spyTargetId at the moment of the tap, not the value passed in
    // here. bindAlive keeps both callbacks from running once the main scene is gone.
    SpyPopup* popup = SpyPopup::create(
        getCanvasSize(), count,
        bindAlive(this, [this](const std::string& type) { clickScout(m_spyTargetId, type); }),
        bindAlive(this, &MainView::buySpyItem));
    if (!popup) return nullptr;
    m_canvas->addChild(popup, kOverlayZOrder);
    popup->popIn();
    return popup;
}

void MainView::buySpyItem() {
    loadingStart(true);
    sendPurchase(kSpyItemId, bindAlive(this, &MainView::doResponseBuySpyItem));
}

// The overlay started here is ended by responseScout, which does so before it looks at the result.
void MainView::clickScout(int targetUserId, const std::string& type) {
    loadingStart(true);
    GameData::getInstance()->getTargetBattleInfo(targetUserId, type,
                                                 bindAlive(this, &MainView::responseScout));
}

// Takes the scout's answer from m_commonDoc: a non-zero result code becomes a message and leaves
// the count as it was, while code 0 updates the count and opens the report.
void MainView::responseScout(bool ok) {
    loadingEnd(nullptr);
    if (!ok) return;
    GameData* store = GameData::getInstance();
    if (const int code = store->getResultCode(); code != 0) {
        renderCommonResult(code, GameData::getString_json(store->m_commonDoc, "result_msg"));
        return;
    }
    // The answer carries the number of spy items left. An answer of 3 sets the shop entry of item
    // 6 to 3, and the next showSpyPopup starts with 3. This is done before the report is created,
    // so the count is right even if the popup fails.
    const rapidjson::Value& left =
        jsonMember(jsonMember(store->m_commonDoc, "item_info"), "item_count");
    setShopItemCount(kSpyItemId, getInt(left));

    ScoutResultPopup* popup =
        ScoutResultPopup::create(getCanvasSize(), jsonMember(store->m_commonDoc, "scout_info"),
                                 bindAlive(this, [this](const std::string& enemyId) {
                                     BattleListView::requestBattle(enemyId, this);
                                 }));
    if (!popup) return;
    m_canvas->addChild(popup, kOverlayZOrder);
    popup->popIn();
}

// Finishes buySpyItem by opening the spy popup again for the same target.
void MainView::doResponseBuySpyItem(bool ok) {
    loadingEnd(nullptr);
    removeUserObjectNode();
    if (!ok || !purchaseSucceeded()) return;
    const rapidjson::Value& bought = jsonMember(GameData::getInstance()->m_shopBuyDoc, "shop_data");
    // A target below 1 means there is nobody to scout, so the popup stays closed.
    if (m_spyTargetId < 1 || getInt(jsonMember(bought, "item_id")) != kSpyItemId) return;
    // Must come before showSpyPopup, which reads its count from the shop list: with an answered
    // item_count of 5 the new popup shows 5.
    setShopItemCount(kSpyItemId, getInt(jsonMember(bought, "item_count")));
    showSpyPopup(m_spyTargetId);
}

// The sender's tag carries the id of the player to raid and is passed on as text. Unlike the
// battle started from the scout report, this request also passes the 50 of kRaidStamina.
void MainView::clickRaid(engine::Node* sender) {
    if (!sender) return;
    clickSenderUserObject(sender);
    BattleListView::requestBattle(std::to_string(sender->getTag()), kRaidStamina, this);
}
