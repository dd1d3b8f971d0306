/*
 * Plays a fixed sequence in which two unit pictures jump to the middle of the canvas and a chest
 * shakes and flashes there. Initialisation builds the pictures and starts their actions at once;
 * nothing coordinates them afterwards, so they keep in step through their delays and durations
 * alone. The layer's own delayed removal ends the show, whether or not an action is still running.
 * A change to one time constant has to be checked against the others and against kDuration.
 */
#include "army/CombineChestAnimation.h"

#include "core/EncryptUtil.h"
#include "engine/Actions.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "popups/TreasureChest.h"
#include "ui/Common.h"

namespace {

constexpr uint8_t kOverlayAlpha = 100;
constexpr float kCentreX = 320.0f;
constexpr float kUnitStartDrop = 40.0f;
constexpr float kUnitStartLeft = -320.0f;
constexpr float kUnitStartRight = 960.0f;
constexpr float kFirstLandingX = 300.0f;
constexpr float kSecondLandingX = 340.0f;
constexpr float kUnitScale = 1.2f;
constexpr int kUnitZ = 1;
constexpr float kJumpSeconds = 0.8f;
constexpr float kJumpHeight = 350.0f;
constexpr float kFadeSeconds = 0.1f;
constexpr float kChestSwap = 0.9f;
constexpr float kChestOpenWait = 2.0f;
constexpr float kShakeWait = 0.8f;
constexpr float kLightOffset = 60.0f;
constexpr float kFirstFlashStart = 2.0f;
constexpr float kFirstFlashFrame = 0.2f;
constexpr float kSecondFlashStart = 3.0f;
constexpr float kSecondFlashFrame = 0.15f;
constexpr unsigned kSecondFlashRuns = 3;

}  // namespace

CombineChestAnimation* CombineChestAnimation::create(engine::Size canvasSize, int firstUnitId,
                                                     int secondUnitId) {
    auto* overlay = new CombineChestAnimation;
    return engine::autoreleaseIfInitialized(
        overlay, overlay->initAnimation(canvasSize, firstUnitId, secondUnitId));
}

bool CombineChestAnimation::initAnimation(engine::Size canvasSize, int firstUnitId,
                                          int secondUnitId) {
    if (!initWithColor(engine::Color4B(0, 0, 0, kOverlayAlpha), canvasSize.width,
                       canvasSize.height))
        return false;
    setPosition(0.0f, 0.0f);
    modalLayer(this);
    // Heights follow the canvas while the x values are fixed: on a canvas 960 high the middle is
    // 480, the units start at 440 and the light hangs at 540.
    const float middle = canvasSize.height / 2.0f;
    addUnit(firstUnitId, engine::Vec2(kUnitStartLeft, middle - kUnitStartDrop),
            engine::Vec2(kFirstLandingX, middle));
    addUnit(secondUnitId, engine::Vec2(kUnitStartRight, middle - kUnitStartDrop),
            engine::Vec2(kSecondLandingX, middle));
    addChest(engine::Vec2(kCentreX, middle));
    addLight(engine::Vec2(kCentreX, middle + kLightOffset));
    runAction(engine::Sequence::create(engine::Delay::create(kDuration),
                                       engine::RemoveSelf::create(true)));
    return true;
}

void CombineChestAnimation::addUnit(int unitId, engine::Vec2 from, engine::Vec2 to) {
    engine::Sprite* unit =
        spriteOrPlaceholder(EncryptUtil::string_format("image/unit/unit_%d.png", unitId));
    unit->setScale(kUnitScale);
    // JumpTo leaves from wherever the sprite stands, so the start has to be set before the action
    // runs.
    unit->setPosition(from);
    // The chest pictures are added later at the default depth; this z keeps the units in front of
    // them.
    addChild(unit, kUnitZ);
    // The jump ends at 0.8 s and the fade at 0.9 s, the moment the chest pictures begin to swap.
    unit->runAction(
        engine::Sequence::create(engine::JumpTo::create(kJumpSeconds, to, kJumpHeight, 1),
                                 engine::FadeOut::create(kFadeSeconds)));
}

// Two pictures of one chest: the open one shows while the units land and once the shake is
// over; the closed one shakes in between.
void CombineChestAnimation::addChest(engine::Vec2 centre) {
    engine::Sprite* closed = spriteOrPlaceholder("image/store/treasure_1.png");
    closed->setPosition(centre);
    // The first action is a wait, so without this the closed chest would stand behind the open one
    // from the start.
    closed->setOpacity(0);
    addChild(closed);
    engine::Sprite* open = spriteOrPlaceholder("image/store/treasure_1_1.png");
    open->setPosition(centre);
    addChild(open);

    // Hidden from 1.0 s (0.9 + 0.1) to 3.0 s, then fully back at 3.1 s, just ahead of the layer's
    // removal at 3.2 s.
    open->runAction(engine::Sequence::create(
        engine::Delay::create(kChestSwap), engine::FadeOut::create(kFadeSeconds),
        engine::Delay::create(kChestOpenWait), engine::FadeIn::create(kFadeSeconds)));
    // Fully visible at 1.0 s and still until 1.8 s. The fade-out waits for the whole shake, so a
    // longer shake can run into the open picture's return at 3.0 s.
    closed->runAction(engine::Sequence::create(
        engine::Delay::create(kChestSwap), engine::FadeIn::create(kFadeSeconds),
        engine::Delay::create(kShakeWait), TreasureChest::shake(),
        engine::FadeOut::create(kFadeSeconds)));
}

// The light flashes once while still transparent, then shows and flashes three times; the
// overlay goes before the last flash ends.
void CombineChestAnimation::addLight(engine::Vec2 centre) {
    engine::Sprite* light = spriteOrPlaceholder("image/store/treasure_effect_1.png");
    light->setPosition(centre);
    light->setOpacity(0);
    addChild(light);
    light->runAction(engine::Sequence::create(
        engine::Delay::create(kFirstFlashStart),
        engine::Animate::create(TreasureChest::flashFrames(kFirstFlashFrame))));
    light->runAction(engine::Sequence::create(
        engine::Delay::create(kSecondFlashStart), engine::FadeIn::create(kFadeSeconds),
        engine::Repeat::create(
            engine::Animate::create(TreasureChest::flashFrames(kSecondFlashFrame)),
            kSecondFlashRuns)));
}
