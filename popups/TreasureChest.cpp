/*
 * Puts three sprites on the layer at once and gives each its own timed sequence, with a further
 * sequence on the layer for the callback. The sequences do not wait for each other: they fit
 * together only because they start in the same call and their delays add up. The chest's shake and
 * the flash's frames are built by separate methods so that other animations can use them.
 */
#include "popups/TreasureChest.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "ui/Common.h"

namespace {

// The middle of a layer 640 wide; only the height is read from the layer.
constexpr float kChestX = 320.0f;
// The shake takes 1.2 s, so it ends at 0.8 + 1.2 = 2.0 s, which is kOpenTime. A change to the
// start, step or number of swings has to keep that sum, or the closed chest fades out of time with
// the open one.
constexpr float kShakeStart = 0.8f;
constexpr float kShakeStep = 0.1f;
constexpr float kShakeWidth = 20.0f;
constexpr int kShakeSwings = 5;
constexpr float kOpenTime = 2.0f;
constexpr float kFadeSeconds = 0.1f;
constexpr float kFlashFrameSeconds = 0.15f;
constexpr unsigned kFlashRuns = 3;
constexpr float kSecondFlashFrameSeconds = 0.2f;
// Chests from picture 4 on are drawn larger, so their flash sits elsewhere.
constexpr int kLargeChestPicture = 4;
constexpr engine::Vec2 kSmallFlashOffset{0.0f, 60.0f};
constexpr engine::Vec2 kLargeFlashOffset{50.0f, 100.0f};

// The format must hold exactly one %d. A name longer than 63 characters would be cut off.
std::string chestImage(const char* format, int picture) {
    char name[64];
    std::snprintf(name, sizeof name, format, picture);
    return name;
}

}  // namespace

void TreasureChest::play(engine::Node* layer, int picture, bool secondFlash,
                         std::function<void()> onOpened) {
    const engine::Vec2 centre(kChestX, layer->getContentSize().height / 2.0f);
    engine::Sprite* closed =
        spriteOrPlaceholder(chestImage("image/store/treasure_%d.png", picture));
    closed->setPosition(centre);
    layer->addChild(closed);
    engine::Sprite* open =
        spriteOrPlaceholder(chestImage("image/store/treasure_%d_1.png", picture));
    open->setPosition(centre);
    // The open chest and the flash are on the layer from the start and stay invisible until their
    // fade-in at 2.0 s.
    open->setOpacity(0);
    layer->addChild(open);
    engine::Sprite* flash = spriteOrPlaceholder("image/store/treasure_effect_1.png");
    flash->setPosition(centre +
                       (picture < kLargeChestPicture ? kSmallFlashOffset : kLargeFlashOffset));
    flash->setOpacity(0);
    layer->addChild(flash);

    closed->runAction(engine::Sequence::create(engine::Delay::create(kShakeStart), shake(),
                                               engine::FadeOut::create(kFadeSeconds)));
    open->runAction(engine::Sequence::create(engine::Delay::create(kOpenTime),
                                             engine::FadeIn::create(kFadeSeconds)));
    // After the fade-in the flash runs 3 times 2 frames of 0.15 s, from 2.1 to 3.0 s. onOpened
    // comes at 2.2 s, so the flash is still playing then.
    flash->runAction(engine::Sequence::create(
        engine::Delay::create(kOpenTime), engine::FadeIn::create(kFadeSeconds),
        engine::Repeat::create(engine::Animate::create(flashFrames(kFlashFrameSeconds)),
                               kFlashRuns)));
    if (secondFlash) {
        // A separate action on the same sprite, so it runs alongside the first sequence and not
        // after it: 2 frames of 0.2 s, from 2.0 to 2.4 s.
        flash->runAction(engine::Sequence::create(
            engine::Delay::create(kOpenTime),
            engine::Animate::create(flashFrames(kSecondFlashFrameSeconds))));
    }
    layer->runAction(engine::Sequence::create(engine::Delay::create(kOpenedTime),
                                              engine::CallBack::create(std::move(onOpened))));
}

// The 1 and 2 are frame numbers of the flash, not chest pictures, so each chest has the same
// flash.
engine::Animation* TreasureChest::flashFrames(float seconds) {
    return engine::Animation::create({chestImage("image/store/treasure_effect_%d.png", 1),
                                      chestImage("image/store/treasure_effect_%d.png", 2)},
                                     seconds);
}

// The moves are relative, so the shake works wherever the chest stands. It swings between 20 left
// and 20 right of the start, and since each move is a multiple of kShakeWidth, another width still
// brings it back to where it began.
engine::FiniteTimeAction* TreasureChest::shake() {
    std::vector<engine::FiniteTimeAction*> moves;
    moves.push_back(engine::MoveBy::create(kShakeStep, engine::Vec2(-kShakeWidth, 0.0f)));
    for (int swing = 0; swing < kShakeSwings; ++swing) {
        moves.push_back(engine::MoveBy::create(kShakeStep, engine::Vec2(2 * kShakeWidth, 0.0f)));
        moves.push_back(engine::MoveBy::create(kShakeStep, engine::Vec2(-2 * kShakeWidth, 0.0f)));
    }
    moves.push_back(engine::MoveBy::create(kShakeStep, engine::Vec2(kShakeWidth, 0.0f)));
    return engine::Sequence::create(moves);
}
