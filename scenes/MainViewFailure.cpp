// The shortage popup of a kind, with its shortcuts: the hospital for health, and the refill
// item of the kind bought on the spot.

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "popups/FailurePopup.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"

engine::LayerColor* MainView::showFailure(int kind) {
    GameData* store = GameData::getInstance();
    const rapidjson::Value& info = GameData::getSubDictionary_json(store->m_userDoc, "g_user_info");
    const FailurePopup::Offer offer{GameData::getSubDictionary_json(store->m_shopDoc, "shop_data"),
                                    getInt64(GameData::getSubDictionary_json(info, "refill_coin"))};
    FailurePopup* popup = FailurePopup::create(
        getCanvasSize(), kind, offer,
        bindAlive(this,
                  [this](int itemId) {
                      loadingStart(true);
                      sendPurchase(itemId, bindAlive(this, &MainView::doResponseBuyItem));
                  }),
        bindAlive(this, [this] { movePage(kPageIndexHospital, false, -1, -1); }));
    if (!popup) return nullptr;
    m_canvas->addChild(popup, kPopupZOrder);
    popup->popIn();
    return popup;
}
