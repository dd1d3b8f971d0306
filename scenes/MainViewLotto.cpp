// The unit box: its opening animation on an overlay of its own, then the unit drawn.

#include <array>
#include <string>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "economy/ShopSpItemPopup.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "popups/LottoResultPopup.h"
#include "popups/PopupFrame.h"
#include "popups/TreasureChest.h"
#include "scenes/MainView.h"

namespace {

constexpr uint8_t kOverlayAlpha = 100;

// Unit boxes whose items are numbered past the treasure pictures use these.
struct BoxPicture {
    int itemId;
    int picture;
};
constexpr std::array<BoxPicture, 2> kBoxPictures = {{{23, 4}, {24, 5}}};

int treasurePictureOf(int itemId) {
    for (const BoxPicture& box : kBoxPictures) {
        if (box.itemId == itemId) return box.picture;
    }
    return itemId < 1 ? 1 : itemId;
}

constexpr engine::Size kDragonSize{300.0f, 338.0f};
constexpr engine::Vec2 kDragonUnitPosition{150.0f, 188.0f};
constexpr float kDragonUnitScale = 2.0f;

}  // namespace

void MainView::renderLottoDragon(int boxKind) {
    engine::LayerColor* overlay = replaceLoadingLayer(kOverlayAlpha, kLottoLayerTag);
    setUserObject(overlay);
    TreasureChest::play(overlay, treasurePictureOf(boxKind), true,
                        bindAlive(this, [this] { doResponseBuyItem(true); }));
}

void MainView::resultLottoPopup() {
    const rapidjson::Value& bought =
        GameData::getSubDictionary_json(GameData::getInstance()->m_shopBuyDoc, "shop_data");
    LottoResultPopup* popup = LottoResultPopup::create(
        getCanvasSize(), GameData::getSubDictionary_json(bought, "lotto_unit"));
    if (!popup) return;
    m_canvas->addChild(popup, kPopupZOrder);
    popup->popIn();
}

engine::Sprite* MainView::createAniDragon(int unitId) {
    engine::Sprite* holder = engine::Sprite::create();
    holder->setContentSize(kDragonSize);
    engine::Sprite* unit =
        spriteOrPlaceholder("image/unit/unit_" + std::to_string(unitId) + ".png");
    unit->setPosition(kDragonUnitPosition);
    unit->setScale(kDragonUnitScale);
    holder->addChild(unit);
    return holder;
}

engine::LayerColor* MainView::createSpItemPopup(int itemId) {
    ShopSpItemPopup* popup = ShopSpItemPopup::create(itemId);
    if (!popup) return nullptr;
    popup->setPosition(0.0f, 0.0f);
    // Modal as the shop row makes it, so that nothing beneath reacts while it is open.
    modalLayer(popup);
    m_canvas->addChild(popup, kOverlayZOrder);
    return popup;
}
