/*
 * Puts a member's portrait on a row and lays a touch button over it; a tap plays the click sound
 * and moves the running main view to that member's profile page.
 */
#include "clan/MemberPortrait.h"

#include "core/GameData.h"
#include "engine/Size.h"
#include "engine/Sprite.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"
#include "ui/Common.h"
#include "ui/CommonButton.h"
#include "ui/NamePattern.h"

namespace {

constexpr const char* kPortraitPattern = "image/leader/thum_%02d.png";
constexpr engine::Size kPortraitTouchSize{110.0f, 110.0f};
constexpr int kPortraitTouchTag = 1;

}  // namespace

void MemberPortrait::add(engine::Node* row, int nationId, int userId, float x, float y) {
    // The number is padded to two digits: nation 3 uses thum_03.png.
    engine::Sprite* portrait =
        spriteOrPlaceholder(NamePattern::numbered(kPortraitPattern, nationId));
    portrait->setPosition(x, y);
    row->addChild(portrait);
    // The handler keeps its own copy of the user's id, since a tap comes after add has returned.
    CommonButton* touch = CommonButton::create(
        kPortraitTouchSize,
        [userId](engine::Ref*) {
            GameData::playEffect(CommonButton::kClickSound);
            // Asked for at the tap and not stored; with no main view running, the tap only makes
            // its sound.
            if (MainView* view = MainView::runningMainView()) {
                view->movePage(kPageIndexProfile, false, userId, -1);
            }
        },
        kPortraitTouchTag);
    touch->setPosition(x, y);
    row->addChild(touch);
}
