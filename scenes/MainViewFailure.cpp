// The shortage popup of a kind, with its shortcuts: the hospital for health, and the refill
// item of the event battle points bought on the spot.

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "popups/FailurePopup.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"

engine::LayerColor* MainView::showFailure(int kind) {
    FailurePopup* popup = FailurePopup::create(
        getCanvasSize(), kind,
        GameData::getSubDictionary_json(GameData::getInstance()->m_shopDoc, "shop_data"),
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
