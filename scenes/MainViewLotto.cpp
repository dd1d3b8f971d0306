// The unit box: its opening animation on an overlay of its own, then the unit drawn.

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "core/BindAlive.h"
#include "core/GameData.h"
#include "engine/Actions.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "popups/LottoResultPopup.h"
#include "popups/PopupFrame.h"
#include "scenes/MainView.h"

namespace {

constexpr uint8_t kOverlayAlpha = 100;
constexpr float kBoxX = 320.0f;
constexpr float kShakeStart = 0.8f;
constexpr float kShakeStep = 0.1f;
constexpr float kShakeWidth = 20.0f;
constexpr int kShakeSwings = 5;
constexpr float kOpenTime = 2.0f;
constexpr float kFadeSeconds = 0.1f;
constexpr float kFlashFrameSeconds = 0.15f;
constexpr unsigned kFlashRuns = 3;
constexpr float kSecondFlashFrameSeconds = 0.2f;
constexpr float kResultTime = 2.2f;
// Boxes from picture 4 on are drawn larger, so their flash sits elsewhere.
constexpr int kLargeBoxPicture = 4;
constexpr engine::Vec2 kSmallFlashOffset{0.0f, 60.0f};
constexpr engine::Vec2 kLargeFlashOffset{50.0f, 100.0f};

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

std::string numberedImage(const char* format, int picture) {
    char name[64];
    std::snprintf(name, sizeof name, format, picture);
    return name;
}

engine::Animation* flashFrames(float seconds) {
    return engine::Animation::create({numberedImage("image/store/treasure_effect_%d.png", 1),
                                      numberedImage("image/store/treasure_effect_%d.png", 2)},
                                     seconds);
}

// Sideways by -20, then +40 and -40 five times, then +20: it ends where it began.
engine::FiniteTimeAction* shake() {
    std::vector<engine::FiniteTimeAction*> moves;
    moves.push_back(engine::MoveBy::create(kShakeStep, engine::Vec2(-kShakeWidth, 0.0f)));
    for (int swing = 0; swing < kShakeSwings; ++swing) {
        moves.push_back(engine::MoveBy::create(kShakeStep, engine::Vec2(2 * kShakeWidth, 0.0f)));
        moves.push_back(engine::MoveBy::create(kShakeStep, engine::Vec2(-2 * kShakeWidth, 0.0f)));
    }
    moves.push_back(engine::MoveBy::create(kShakeStep, engine::Vec2(kShakeWidth, 0.0f)));
    return engine::Sequence::create(moves);
}

}  // namespace

void MainView::renderLottoDragon(int boxKind) {
    const int picture = treasurePictureOf(boxKind);
    engine::LayerColor* overlay = replaceLoadingLayer(kOverlayAlpha, kLottoLayerTag);
    setUserObject(overlay);

    const engine::Vec2 centre(kBoxX, static_cast<float>(m_canvasHeight) / 2.0f);
    engine::Sprite* closed =
        spriteOrPlaceholder(numberedImage("image/store/treasure_%d.png", picture));
    closed->setPosition(centre);
    overlay->addChild(closed);
    engine::Sprite* open =
        spriteOrPlaceholder(numberedImage("image/store/treasure_%d_1.png", picture));
    open->setPosition(centre);
    open->setOpacity(0);
    overlay->addChild(open);
    engine::Sprite* flash = spriteOrPlaceholder("image/store/treasure_effect_1.png");
    flash->setPosition(centre +
                       (picture < kLargeBoxPicture ? kSmallFlashOffset : kLargeFlashOffset));
    flash->setOpacity(0);
    overlay->addChild(flash);

    closed->runAction(engine::Sequence::create(engine::Delay::create(kShakeStart), shake(),
                                               engine::FadeOut::create(kFadeSeconds)));
    open->runAction(engine::Sequence::create(engine::Delay::create(kOpenTime),
                                             engine::FadeIn::create(kFadeSeconds)));
    flash->runAction(engine::Sequence::create(
        engine::Delay::create(kOpenTime), engine::FadeIn::create(kFadeSeconds),
        engine::Repeat::create(engine::Animate::create(flashFrames(kFlashFrameSeconds)),
                               kFlashRuns)));
    flash->runAction(
        engine::Sequence::create(engine::Delay::create(kOpenTime),
                                 engine::Animate::create(flashFrames(kSecondFlashFrameSeconds))));

    overlay->runAction(engine::Sequence::create(
        engine::Delay::create(kResultTime),
        engine::CallBack::create(bindAlive(this, [this] { doResponseBuyItem(true); }))));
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
    engine::Sprite* unit = spriteOrPlaceholder(numberedImage("image/unit/unit_%d.png", unitId));
    unit->setPosition(kDragonUnitPosition);
    unit->setScale(kDragonUnitScale);
    holder->addChild(unit);
    return holder;
}
