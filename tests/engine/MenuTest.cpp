/*
 * Drives menus with simulated touches and checks which item fires, which image shows and which
 * touches go on to whatever lies below. The fixture puts one item in a menu in the scene, and its
 * callback records a count and the sender. Tests then press, move and release through the app
 * helper and compare those records with the item's state. Further tests build toggles, items
 * inside a scroll view and a popup, where the press must also cope with dragging or with its own
 * item being removed. Loops that share the fixture's counter clear it before each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MenuItemToggle.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "tests/engine/WidgetTestFixture.h"

namespace engine::test {
namespace {

// scene
//   Menu at (0, 0)
//     MenuItemImage "btn.png" / "btn_on.png", 100 x 100 centred at (200, 200): spans 150..250
class MenuTest : public WidgetTest {
protected:
    // The base SetUp has to run first, since the scene and the app used below come from the base
    // fixture.
    void SetUp() override {
        WidgetTest::SetUp();
        item = MenuItemImage::create("btn.png", "btn_on.png", [this](Ref* sender) {
            ++fired;
            // The parameter hides the field of the same name, so the field needs this-> to be
            // reached.
            this->sender = sender;
        });
        item->setPosition(200, 200);
        menu = Menu::create({item});
        scene->addChild(menu);
        app->stepFrames(1);
    }

    // Plain pointers that own nothing: menu and item stay usable as long as the scene holds them.
    Menu* menu = nullptr;
    MenuItemImage* item = nullptr;
    int fired = 0;
    Ref* sender = nullptr;
};

// One touch from press to release, with the moves played in order between them; fired is the
// number of callbacks expected from the whole touch.
struct PressCase {
    const char* name;
    Vec2 press;
    std::vector<Vec2> moves;
    Vec2 release;
    int fired;
};

TEST_F(MenuTest, ItemFiresOnlyWhenReleasedInsideIt) {
    // The item covers 150 to 250 on both axes and its border counts as inside, so the corner (150,
    // 250) fires. A press at x = 260 misses, and sliding onto the item afterwards does not start a
    // press.
    const PressCase cases[] = {
        {"tap at the centre", {200, 200}, {}, {200, 200}, 1},
        {"tap on the edge", {150, 250}, {}, {150, 250}, 1},
        {"released outside", {200, 200}, {{300, 200}}, {300, 200}, 0},
        {"out and back in", {200, 200}, {{300, 200}, {210, 210}}, {210, 210}, 1},
        {"pressed beside the item", {260, 200}, {{200, 200}}, {200, 200}, 0},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        fired = 0;
        app->touchDown(c.press);
        for (Vec2 move : c.moves) app->touchMove(move);
        app->touchUp(c.release);
        EXPECT_EQ(fired, c.fired);
        // The highlight must be gone after each touch, whether or not the item fired.
        EXPECT_FALSE(item->isSelected());
    }
    app->tap(item);
    // The callback receives the item that was tapped, not the menu that handled the touch.
    EXPECT_EQ(sender, item);
}

TEST_F(MenuTest, PressedItemShowsItsSelectedImageUntilReleased) {
    app->touchDown({200, 200});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());

    // Leaving the item drops the highlight but not the press: moving back lights it again without
    // a new touch.
    app->touchMove({400, 400});
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
    app->touchMove({200, 200});
    EXPECT_TRUE(item->getSelectedImage()->isVisible());

    app->touchUp({200, 200});
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_FALSE(item->getSelectedImage()->isVisible());
}

TEST_F(MenuTest, DisabledItemShowsItsDisabledImage) {
    MenuItemImage* other = MenuItemImage::create("a.png", "a_on.png", "a_off.png");
    other->setEnabled(false);
    EXPECT_TRUE(other->getDisabledImage()->isVisible());
    EXPECT_FALSE(other->getNormalImage()->isVisible());
    other->setEnabled(true);
    EXPECT_TRUE(other->getNormalImage()->isVisible());
}

// Each case gets the menu and item as arguments because setUp is a plain function pointer, which a
// capturing lambda could not convert to.
struct PassCase {
    const char* name;
    void (*setUp)(Menu*, MenuItemImage*);
    bool menuTakesIt;
};

TEST_F(MenuTest, TouchPassesBelowUnlessItLandsOnAnEnabledVisibleItem) {
    TouchCatcher* below = addCatcher();
    const PassCase cases[] = {
        {"enabled item", [](Menu*, MenuItemImage*) {}, true},
        {"menu disabled", [](Menu* m, MenuItemImage*) { m->setEnabled(false); }, false},
        {"item disabled", [](Menu*, MenuItemImage* i) { i->setEnabled(false); }, false},
        {"item hidden", [](Menu*, MenuItemImage* i) { i->setVisible(false); }, false},
        {"menu hidden", [](Menu* m, MenuItemImage*) { m->setVisible(false); }, false},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the previous case switched off. Without this, a hidden or disabled item
        // would carry over and the later cases would pass for the wrong reason.
        menu->setEnabled(true);
        menu->setVisible(true);
        item->setEnabled(true);
        item->setVisible(true);
        c.setUp(menu, item);
        below->began = 0;
        fired = 0;
        app->tapAt({200, 200});
        // Exactly one side gets the touch: the menu fires and the catcher sees nothing, or the
        // reverse.
        EXPECT_EQ(fired, c.menuTakesIt ? 1 : 0);
        EXPECT_EQ(below->began, c.menuTakesIt ? 0 : 1);
    }
    below->began = 0;
    app->tapAt({400, 400});  // beside every item
    EXPECT_EQ(below->began, 1);
}

// The callback reads the index itself, so the values show the state during the call rather than
// after it. Starting from index 0, four taps on three items give 1, 2, 0, 1, wrapping after the
// last.
TEST_F(MenuTest, ToggleHasSwitchedBeforeItsCallbackRuns) {
    std::vector<size_t> seen;
    MenuItemToggle* toggle = MenuItemToggle::create(
        [&seen](Ref* sender) {
            seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex());
        },
        {MenuItemImage::create("off.png", "off.png"), MenuItemImage::create("on.png", "on.png"),
         MenuItemImage::create("auto.png", "auto.png")});
    ASSERT_NE(toggle, nullptr);
    // Well away from the fixture's item, so the taps reach only the toggle.
    toggle->setPosition(400, 600);
    menu->addChild(toggle);

    for (int i = 0; i < 4; ++i) app->tap(toggle);
    EXPECT_EQ(seen, (std::vector<size_t>{1, 2, 0, 1}));
    EXPECT_EQ(toggle->getSelectedItem()->getParent(), toggle);
    // Only the selected item is a child; the other two stay outside the tree until their turn.
    EXPECT_EQ(toggle->getChildrenCount(), 1u);
}

// A null entry does not count as an item, so one real item plus null is refused just like one item
// alone.
TEST_F(MenuTest, ToggleNeedsTwoItems) {
    EXPECT_EQ(MenuItemToggle::create(nullptr, {MenuItemImage::create("a.png", "")}), nullptr);
    EXPECT_EQ(MenuItemToggle::create(nullptr, {MenuItemImage::create("a.png", ""), nullptr}),
              nullptr);
}

TEST_F(MenuTest, ColourAndOpacityCascadeToItemsAndTheirImages) {
    Label* onItem = Label::create("Go", "font.ttf", 20);
    item->addChild(onItem);
    Label* onImage = Label::create("Icon", "font.ttf", 20);
    item->getNormalImage()->addChild(onImage);
    // The item and its image keep their own default look, so what they display is the menu's
    // colour and opacity unchanged.
    menu->setColor(Color3B(100, 100, 100));
    menu->setOpacity(128);
    EXPECT_EQ(item->getNormalImage()->getDisplayedColor(), Color3B(100, 100, 100));
    EXPECT_EQ(item->getNormalImage()->getDisplayedOpacity(), 128);
    EXPECT_EQ(onItem->getDisplayedColor(), Color3B(100, 100, 100));
    // A sprite does not cascade: a label on an item's image keeps its own look.
    EXPECT_EQ(onImage->getDisplayedColor(), Color3B::WHITE);
}

TEST_F(MenuTest, NewItemShowsItsNormalImageAndTakesItsSize) {
    // Must come before the items are created, because they take their size from the normal image
    // at creation.
    ImageSource::instance().setListedSize("a.png", {120, 60});
    struct Case {
        const char* name;
        const char* selected;
        const char* disabled;
    };
    const Case cases[] = {
        {"normal image only", "", ""},
        {"with a selected image", "a_on.png", ""},
        {"with all three", "a_on.png", "a_off.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuItemImage* fresh = MenuItemImage::create("a.png", c.selected, c.disabled);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->getContentSize(), Size(120, 60));
        std::vector<std::string> visible;
        for (Node* image :
             {fresh->getNormalImage(), fresh->getSelectedImage(), fresh->getDisabledImage()}) {
            // An image the item was not given may have no node, so null is skipped rather than
            // treated as a failure.
            if (!image) continue;
            EXPECT_EQ(image->getParent(), fresh);
            // Position and anchor both at the origin make the image start at the item's lower left
            // corner and, with equal sizes, cover it.
            EXPECT_EQ(image->getPosition(), Vec2(0, 0));
            EXPECT_EQ(image->getAnchorPoint(), Vec2(0, 0));
            if (image->isVisible()) visible.push_back(static_cast<Sprite*>(image)->getFile());
        }
        // Comparing the whole list checks both that the normal image shows and that no other image
        // shows with it.
        EXPECT_EQ(visible, std::vector<std::string>{"a.png"});
    }
}

// A node has one parent at a time, so a sprite already in the scene cannot become an item's image.
// Creation fails and must leave the sprite where it was.
TEST_F(MenuTest, NormalImageOfAnotherNodeMakesNoItem) {
    Sprite* taken = Sprite::create("a.png");
    scene->addChild(taken);
    EXPECT_EQ(MenuItemSprite::create(taken, Sprite::create("a_on.png")), nullptr);
    EXPECT_EQ(taken->getParent(), scene);
}

// Either image being unreadable stops the creation, while leaving the selected image out is
// allowed.
TEST_F(MenuTest, UnreadableImageMakesNoItem) {
    ImageSource::instance().setUnreadable("broken.png");
    EXPECT_EQ(MenuItemImage::create("broken.png", "ok.png"), nullptr);
    EXPECT_EQ(MenuItemImage::create("ok.png", "broken.png"), nullptr);
    EXPECT_NE(MenuItemImage::create("ok.png", ""), nullptr);
}

// scene
//   ScrollView 640 x 400 at (0, 100), inner container 640 x 800 showing its top
//     Menu
//       item centred at (320, 500) of the container: (320, 200) in the window
TEST_F(MenuTest, DragInsideAScrollViewCancelsThePress) {
    ScrollView* view = ScrollView::create();
    view->setViewSize({640, 400});
    view->setPosition(0, 100);
    view->setInnerContainerSize({640, 800});
    // At the top, the 400-high window shows container heights 400 to 800, so the item at 500
    // appears at 500 - 400 + 100 = 200.
    view->jumpToTop();
    scene->addChild(view);
    MenuItemImage* rowItem =
        MenuItemImage::create("row.png", "row_on.png", [this](Ref*) { ++fired; });
    rowItem->setPosition(320, 500);
    Menu* rowMenu = Menu::create({rowItem});
    view->getInnerContainer()->addChild(rowMenu);
    const Vec2 onItem(320, 200);

    struct DragCase {
        const char* name;
        float distance;
        int fired;
    };
    // The two moving cases lie on either side of the threshold: 2 short of it still counts as a
    // tap, 20 beyond it is a drag.
    const DragCase cases[] = {
        {"still tap", 0, 1},
        {"jitter under the threshold", ScrollView::kDragThreshold - 2, 1},
        {"drag past the threshold and back", ScrollView::kDragThreshold + 20, 0},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the item back under the touch point, since the previous case may have scrolled it
        // away.
        view->jumpToTop();
        fired = 0;
        app->touchDown(onItem);
        app->touchMove(onItem + Vec2(0, c.distance));
        // Checked in mid-touch: the drag must cancel the press at once, not on release.
        EXPECT_EQ(rowItem->isSelected(), c.fired == 1);
        // Returns to the starting point, which would fire an item in a plain menu. Here a press
        // lost to scrolling must stay lost.
        app->touchMove(onItem);
        app->touchUp(onItem);
        EXPECT_EQ(fired, c.fired);
        EXPECT_FALSE(rowItem->isSelected());
        app->step(1.0);
    }
}

// scene
//   popup: LayerColor that swallows every touch
//     Menu
//       "close" item whose callback removes the popup
TEST_F(MenuTest, PopupRemovedByItsOwnItemRunsClean) {
    LayerColor* popup = LayerColor::create(Color4B(0, 0, 0, 100));
    popup->addTouchListener(TouchListener::createBlocking());
    int closed = 0;
    MenuItemImage* close = MenuItemImage::create("close.png", "close_on.png", [&](Ref* sender) {
        ++closed;
        // Drops the scene's hold on the popup, and so on its menu and item, while that menu is
        // still handling the touch.
        popup->removeFromParent();
        // Still alive: the menu keeps the sender until the callback returns.
        EXPECT_EQ(static_cast<MenuItem*>(sender)->getTag(), 9);
    });
    // A recognisable value for the callback to read back from the sender after the removal.
    close->setTag(9);
    close->setPosition(320, 480);
    Menu* popupMenu = Menu::create({close});
    popup->addChild(popupMenu);
    scene->addChild(popup, 6);
    app->stepFrames(1);  // the pool lets go: the scene holds the only reference

    app->tapAt({320, 480});
    EXPECT_EQ(closed, 1);
    app->stepFrames(1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // only the menu of the fixture is left
    // With the popup gone nothing takes this touch: its blocking listener must have left with it,
    // and the fixture's item ends at 250.
    EXPECT_EQ(app->tapAt({320, 480}), false);
}

}  // namespace
}  // namespace engine::test
