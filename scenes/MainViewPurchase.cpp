// The completions of item purchases made from the main scene's dialogs, and what they share.

#include <array>
#include <string>

#include "core/BindAlive.h"
#include "core/BuilderPrice.h"
#include "core/GameData.h"
#include "core/TypedText.h"
#include "core/VtLangHandler.h"
#include "engine/Log.h"
#include "scenes/GameStart.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"

namespace {

// The code and the kind repeat the 9004 row of kShortageCodes in scenes/MainViewResult.cpp, so a
// change in one place needs the same change in the other.
constexpr int kResultCodeCash = 9004;
constexpr int kCashShortageKind = 100;
// The special items: a new nickname, a new character class, the skill points handed back, the
// account started again.
constexpr int kRenameItemId = 14;
constexpr int kClassChangeItemId = 15;
constexpr int kSkillResetItemId = 16;
constexpr int kAccountResetItemId = 17;
constexpr int kBuilderItemId = BuilderPrice::kItemId;

// The battle-point refills: the event record whose battle_point is filled up.
struct Refill {
    // Compared with the item_id of the purchase answer; an item without a row here refills
    // nothing.
    int itemId;
    const char* record;
};
constexpr std::array<Refill, 3> kRefills = {{
    {21, "user_team_battle_info"},
    {30, "user_clan_war_info"},
    {32, "user_tarvok_info"},
}};

// A value of another type, such as the number 1 or the text "true", counts as false.
bool isTrue(const rapidjson::Value& value) {
    return value.IsBool() && value.GetBool();
}

// battle_point := max_battle_point in the document's record, when it has both.
void refillRecord(rapidjson::Document& document, const char* name) {
    rapidjson::Value* record = GameData::findMember_json(document, name);
    if (!record) return;
    rapidjson::Value* points = GameData::findMember_json(*record, "battle_point");
    if (!points) return;
    points->SetInt(getInt(jsonMember(*record, "max_battle_point")));
}

}  // namespace

// Shared completion of the rename, class change, skill reset and account reset requests below. The
// overlay pointer is read and the user object cleared before loadingEnd; a user object that is
// some other node is left alone.
void MainView::doResponseBuyItem(bool ok) {
    engine::Log::print("doResponseBuyItem");
    engine::LayerColor* overlay = m_loadingLayer.get();
    if (overlay && getUserObject() == overlay) setUserObject(nullptr);
    loadingEnd(nullptr);
    // With ok false the answer is not read at all. A refusal has already been shown by
    // purchaseSucceeded, so returning is enough.
    if (!ok || !purchaseSucceeded()) return;

    const rapidjson::Value& bought = jsonMember(GameData::getInstance()->m_shopBuyDoc, "shop_data");
    // A bought unit has its own result popup, so this test comes first and skips the item message
    // and the refill.
    if (isTrue(jsonMember(bought, "is_unit"))) {
        resultLottoPopup();
        return;
    }
    const int itemId = getInt(jsonMember(bought, "item_id"));
    if (itemId == kAccountResetItemId) {
        // The account is gone: start again from the server check.
        if (engine::Scene* start = GameStart::scene()) replaceFadeScene(this, start);
        return;
    }
    showMessage(GameData::getString_json(bought, "item_name"),
                VtLangHandler::valueForKey("item_buy_success"));
    // Item 21, for example, sets battle_point of user_team_battle_info to its maximum, while item
    // 14 matches no row and changes nothing.
    refillBattlePoints(itemId);
}

// The overlay and the user object's node are dealt with before the result is judged, so this
// happens on a failure or refusal too.
void MainView::doResponseBuyBuilderItem(bool ok) {
    loadingEnd(nullptr);
    removeUserObjectNode();
    if (!ok || !purchaseSucceeded()) return;
    const rapidjson::Value& bought = jsonMember(GameData::getInstance()->m_shopBuyDoc, "shop_data");
    if (getInt(jsonMember(bought, "item_id")) != kBuilderItemId) return;
    // The new count goes into the shop list before the page change, so a page that reads the list
    // while it is built finds the new number.
    setShopItemCount(kBuilderItemId, getInt(jsonMember(bought, "item_count")));
    movePage(kPageIndexWonder, true, -1, -1);
}

// Judges the answer in m_shopBuyDoc and tells the player about a refusal itself. Code 0 merges the
// user info and returns true. Code 9004 opens the shortage popup, merges as well and returns
// false. Another code goes to renderCommonResult with the answer's message and merges nothing.
bool MainView::purchaseSucceeded() {
    const rapidjson::Document& answer = GameData::getInstance()->m_shopBuyDoc;
    const int code = getInt(jsonMember(answer, "result_code"));
    if (code == kResultCodeCash) {
        engine::Log::print("RESULT_CODE_CASH");
        showFailure(kCashShortageKind);
        mergePurchaseUserInfo();
        return false;
    }
    if (code != 0) {
        renderCommonResult(code, GameData::getString_json(answer, "result_msg"));
        return false;
    }
    mergePurchaseUserInfo();
    return true;
}

// The same record can be present in both documents, so both are refilled; refillRecord passes over
// a document that lacks it.
void MainView::refillBattlePoints(int itemId) {
    GameData* store = GameData::getInstance();
    for (const Refill& refill : kRefills) {
        if (refill.itemId != itemId) continue;
        refillRecord(store->m_battleProcDoc, refill.record);
        refillRecord(store->m_commonDoc, refill.record);
    }
}

// The merge comes first because the top bar is refreshed from the merged figures.
void MainView::mergePurchaseUserInfo() {
    GameData::getInstance()->mergeUserInfo(GameData::getInstance()->m_shopBuyDoc);
    refresh_pTopUserInfoLayer();
}

// Keeps the stored shop list in step with a count the server has answered. The loop does not stop
// at the first match: each entry with this id gets the count. Without a shop_data array nothing
// happens.
void MainView::setShopItemCount(int itemId, int count) {
    rapidjson::Document& shop = GameData::getInstance()->m_shopDoc;
    rapidjson::Value* items = GameData::findMember_json(shop, "shop_data");
    if (!items || !items->IsArray()) return;
    for (rapidjson::Value& item : items->GetArray()) {
        if (!item.IsObject() || getInt(jsonMember(item, "item_id")) != itemId) continue;
        if (rapidjson::Value* held = GameData::findMember_json(item, "item_count")) {
            held->SetInt(count);
        } else {
            // The new member must come from the shop document's own allocator, since that document
            // owns the entry and its memory.
            item.AddMember("item_count", count, shop.GetAllocator());
        }
    }
}

// Has to run before the request is sent; afterwards the document is where the answer arrives.
void MainView::emptyPurchaseDocument() {
    // A refused purchase changes only the code and message of a purchase document that holds an
    // earlier answer, and a shortage answer's figures would be lost behind the earlier ones:
    // an empty document takes the whole answer.
    GameData::getInstance()->m_shopBuyDoc.SetNull();
}

// For items that need no further argument. The caller starts the loading overlay first, and the
// completion has to end it.
void MainView::sendPurchase(int itemId, std::function<void(bool)> completion) {
    emptyPurchaseDocument();
    GameData::getInstance()->getDoBuyItemProcInfo(std::move(completion), itemId);
}

// The rename passes the new name along with the item, so it empties the document itself instead of
// going through sendPurchase. The name is trimmed before it is sent.
void MainView::requestChangeName(engine::Node* /*sender*/, const std::string& name) {
    loadingStart(true);
    emptyPurchaseDocument();
    GameData::getInstance()->getDoBuyItemProcInfo(bindAlive(this, &MainView::doResponseBuyItem),
                                                  kRenameItemId, TypedText::trimmed(name));
}

// Like the rename, but the extra argument is the number of the chosen class.
void MainView::requestChangeChrType(engine::Node* /*sender*/, int chrType) {
    loadingStart(true);
    emptyPurchaseDocument();
    GameData::getInstance()->getDoBuyItemProcInfo(bindAlive(this, &MainView::doResponseBuyItem),
                                                  kClassChangeItemId, chrType);
}

void MainView::requestInitSkill(engine::Node* /*sender*/) {
    loadingStart(true);
    sendPurchase(kSkillResetItemId, bindAlive(this, &MainView::doResponseBuyItem));
}

// On success doResponseBuyItem recognises item 17 and replaces the scene with the one from
// GameStart instead of showing a message.
void MainView::requestInitUser(engine::Node* /*sender*/) {
    loadingStart(true);
    sendPurchase(kAccountResetItemId, bindAlive(this, &MainView::doResponseBuyItem));
}
