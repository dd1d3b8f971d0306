/*
 * Creates portraits of units and bosses and checks the skin, the picture laid on it and the values
 * the portrait reports back. The picture is optional: without one, the portrait is the skin alone.
 * The skin is required: without it, create returns null. Whether an image can be read is held in a
 * process-wide source, which the last test switches back and forth between portraits.
 */
#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "tests/ui/UiKitTestFixture.h"
#include "ui/ProfileThumb.h"

namespace ui::test {
namespace {

class ProfileThumbTest : public UiKitTest {};

struct PortraitCase {
    const char* name;
    // Zero and negative ids have no picture.
    int unitId;
    bool isBoss;
    const char* picture;  // null: the background alone
};

TEST_F(ProfileThumbTest, ThePictureOnTheSkinFollowsTheUnit) {
    // The id goes into the path as it is, for example 12 gives unit_12.png, and a boss uses
    // another folder and name pattern. The last id is the largest 32-bit signed value, so
    // arithmetic on it that went one higher would overflow.
    const PortraitCase cases[] = {
        {"unit 0", 0, false, nullptr},
        {"a negative id", -3, false, nullptr},
        {"unit 12", 12, false, "image/unit/unit_12.png"},
        // A unit and a boss of the same number, one after the other, each with its own picture.
        {"unit 4", 4, false, "image/unit/unit_4.png"},
        {"boss 4", 4, true, "image/boss/boss_4_1.png"},
        {"unit 4 again", 4, false, "image/unit/unit_4.png"},
        {"the largest id", 2147483647, false, "image/unit/unit_2147483647.png"},
    };
    for (const PortraitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Type 2, grade 5 and plus 1 all differ, so a mix-up between the arguments would show in
        // the getters below.
        ProfileThumb* thumb = ProfileThumb::create(c.unitId, 2, 5, 1, c.isBoss);
        ASSERT_NE(thumb, nullptr);
        EXPECT_EQ(thumb->getFile(), "image/common/skin_bg1.png");
        EXPECT_EQ(thumb->getUnitId(), c.unitId);
        EXPECT_EQ(thumb->getUnitType(), 2);
        EXPECT_EQ(thumb->getGrade(), 5);
        EXPECT_EQ(thumb->getPlus(), 1);
        if (!c.picture) {
            EXPECT_EQ(thumb->getChildrenCount(), 0u);
            // There is no child to look at, and reading index 0 below would go out of range.
            continue;
        }
        ASSERT_EQ(thumb->getChildrenCount(), 1u);
        auto* picture = dynamic_cast<engine::Sprite*>(thumb->getChildren()[0].get());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getFile(), c.picture);
        EXPECT_EQ(picture->getPosition(), engine::Vec2(56, 57));
        EXPECT_FLOAT_EQ(picture->getScale(), 1.15f);
    }
}

TEST_F(ProfileThumbTest, SetColorTintsTheSkinAndThePictureTogether) {
    ProfileThumb* thumb = ProfileThumb::create(12, 0, 0, 0, false);
    const engine::Color3B grey{100, 100, 100};
    thumb->setColor(grey);
    EXPECT_EQ(thumb->getColor(), grey);
    // The child is checked on its own, since a tint on the skin alone would leave the picture at
    // full brightness.
    EXPECT_EQ(thumb->getChildren()[0]->getColor(), grey);
}

// Each portrait follows the pictures' state when it is made, also right after a portrait of the
// same unit was made with them in another state.
TEST_F(ProfileThumbTest, MissingImages) {
    engine::ImageSource& source = engine::ImageSource::instance();
    // This first portrait shows that the picture loads, so the empty one below is due to the
    // switch and not to the id.
    EXPECT_EQ(ProfileThumb::create(12, 0, 0, 0, false)->getChildrenCount(), 1u);
    source.setUnreadable("image/unit/unit_12.png");
    ProfileThumb* thumb = ProfileThumb::create(12, 0, 0, 0, false);
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->getChildrenCount(), 0u);
    // The second argument false makes the image readable again, and the next portrait must pick
    // that up.
    source.setUnreadable("image/unit/unit_12.png", false);
    EXPECT_EQ(ProfileThumb::create(12, 0, 0, 0, false)->getChildrenCount(), 1u);

    source.setUnreadable("image/common/skin_bg1.png");
    EXPECT_EQ(ProfileThumb::create(12, 0, 0, 0, false), nullptr);
    source.setUnreadable("image/common/skin_bg1.png", false);
    EXPECT_NE(ProfileThumb::create(12, 0, 0, 0, false), nullptr);
}

}  // namespace
}  // namespace ui::test
