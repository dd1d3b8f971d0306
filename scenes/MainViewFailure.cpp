// The shortage popup of a kind, with its shortcuts: the hospital for health, and the refill
// item of the event battle points bought on the spot.

#include "core/GameData.h"
#include "popups/FailurePopup.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"

engine::LayerColor* MainView::showFailure(int kind) {
    engine::WeakRef<MainView> weak(this);
    FailurePopup* popup = FailurePopup::create(
        engine::Size(static_cast<float>(m_canvasWidth), static_cast<float>(m_canvasHeight)), kind,
        GameData::getSubDictionary_json(GameData::getInstance()->m_shopDoc, "shop_data"),
        [weak](int itemId) {
            MainView* view = weak.get();
            if (!view) return;
            view->loadingStart(true);
            view->sendPurchase(itemId, [weak](bool ok) {
                if (MainView* alive = weak.get()) alive->doResponseBuyItem(ok);
            });
        },
        [weak] {
            if (MainView* view = weak.get()) view->movePage(kPageIndexHospital, false, -1, -1);
        });
    if (!popup) return nullptr;
    m_canvas->addChild(popup, kPopupZOrder);
    popup->popIn();
    return popup;
}
