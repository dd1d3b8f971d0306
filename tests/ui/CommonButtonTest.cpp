/*
 * Drives CommonButton with simulated touches and checks what is seen and heard as well as what the
 * handler receives. A test creates a button, place() puts it into the fixture's scene at
 * kButtonCentre, and the app's tap and touch calls then act on it there. The handler from
 * counting() writes to calls and lastSender in the fixture, which the expectations read
 * afterwards. Image sizes and unreadable images have to be set before the button that uses them is
 * created.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "tests/ui/UiKitTestFixture.h"
#include "ui/CommonButton.h"

namespace ui::test {
namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kGrey{100, 100, 100};
constexpr engine::Vec2 kButtonCentre{320.0f, 480.0f};

// A screen with a member handler, as most screens write them.
class ShopScreen : public engine::Node {
public:
    static ShopScreen* create() {
        auto* screen = new ShopScreen;
        return engine::autoreleaseIfInitialized(screen, screen->init());
    }
    void clickBuy(engine::Ref* sender) {
        ++clicks;
        lastSender = sender;
    }
    int clicks = 0;
    engine::Ref* lastSender = nullptr;
};

class CommonButtonTest : public UiKitTest {
protected:
    // The handler captures the fixture, so presses of several buttons in one test add up unless
    // calls is reset.
    CommonButton::Callback counting() {
        return [this](engine::Ref* sender) {
            ++calls;
            lastSender = sender;
        };
    }
    CommonButton* place(CommonButton* button) {
        button->setPosition(kButtonCentre);
        scene->addChild(button);
        return button;
    }

    int calls = 0;
    engine::Ref* lastSender = nullptr;
};

struct PressCase {
    const char* name;
    // A function rather than a finished button, so that each case builds a fresh one with its own
    // handler when it runs.
    std::function<CommonButton*(CommonButton::Callback)> make;
    std::function<void(CommonButton*)> prepare;
    bool soundOn;
    int calls;
    int clickSounds;
    engine::Color3B tint;
};

TEST_F(CommonButtonTest, APressPlaysTheClickAndCallsTheHandlerUnlessDisabled) {
    auto textButton = [](CommonButton::Callback cb) {
        return CommonButton::create("Buy", std::move(cb), 25, 1);
    };
    auto nothing = [](CommonButton*) {};
    const PressCase cases[] = {
        {"text button", textButton, nothing, true, 1, 1, kWhite},
        {"disabled: grey, calls nothing", textButton, [](auto* b) { b->setEnabled(false); }, true,
         0, 0, kGrey},
        {"enabled again: white", textButton,
         [](auto* b) {
             b->setEnabled(false);
             b->setEnabled(true);
         },
         true, 1, 1, kWhite},
        {"sound off: the handler runs in silence", textButton, nothing, false, 1, 0, kWhite},
        {"own image",
         [](auto cb) { return CommonButton::create("Buy", "image/shop/btn", cb, 25, 1); }, nothing,
         true, 1, 1, kWhite},
        {"invisible touch area: no sound",
         [](auto cb) { return CommonButton::create(engine::Size(200, 80), cb, 1); }, nothing, true,
         1, 0, kWhite},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left behind; the expected counts of 0 and 1 are for a
        // single press.
        calls = 0;
        audio().clearCalls();
        setSoundOn(c.soundOn);
        CommonButton* button = place(c.make(counting()));
        c.prepare(button);

        app->tapAt(kButtonCentre);

        EXPECT_EQ(calls, c.calls);
        int clicks = 0;
        // The comparison adds 1 for the click and 0 for another effect, so other sounds do not
        // disturb the count.
        for (const std::string& path : effectsPlayed()) clicks += path == kClickSound;
        EXPECT_EQ(clicks, c.clickSounds);
        EXPECT_EQ(button->getItem()->getDisplayedColor(), c.tint);
        if (button->getLabel()) {
            EXPECT_EQ(button->getLabel()->getDisplayedColor(), c.tint);
        }
        // The cases share one spot on the screen, so a button left there could take the next
        // case's tap.
        button->removeFromParent();
    }
}

TEST_F(CommonButtonTest, TheSenderIsTheItemWithTheTagAndTheUserObject) {
    CommonButton* button = place(CommonButton::create("Sell", counting(), 25, 7));
    engine::Node* record = engine::Node::create();
    button->setUserObject(record);
    app->tapText("Sell");
    // The handler receives the inner menu item, not the CommonButton, so the tag and the user
    // object have to be readable from that item.
    ASSERT_EQ(lastSender, button->getItem());
    EXPECT_EQ(button->getItem()->getTag(), 7);
    EXPECT_EQ(button->getItem()->getUserObject(), record);

    // The new tag goes to the item, where 12 replaces the 7 given at creation; the button node's
    // own tag stays unset.
    button->setTag(12);
    app->tapText("Sell");
    EXPECT_EQ(static_cast<engine::Node*>(lastSender)->getTag(), 12);
    EXPECT_EQ(button->getTag(), engine::Node::kInvalidTag);
}

TEST_F(CommonButtonTest, AMemberHandlerIsCalledWhileItsScreenLives) {
    ShopScreen* screen = ShopScreen::create();
    scene->addChild(screen);
    CommonButton* button = CommonButton::create("Buy", screen, &ShopScreen::clickBuy, 25, 3);
    place(button);
    app->tapText("Buy");
    EXPECT_EQ(screen->clicks, 1);
    EXPECT_EQ(screen->lastSender, button->getItem());

    // The screen goes (a page change) while the button lives on elsewhere.
    screen->removeFromParent();
    app->stepFrames(1);
    app->tapText("Buy");  // nothing left to call; must not touch the freed screen
    // One effect for each of the two taps: the second press still reached the button and clicked
    // although its screen was gone.
    EXPECT_EQ(effectsPlayed().size(), 2u);
}

TEST_F(CommonButtonTest, ALabelWiderThanItsImageIsScaledToKeep15Free) {
    engine::ImageSource::instance().setListedSize("image/common/btn_01.png", {200, 80});
    // The headless measurer gives 10 units a character at size 20.
    CommonButton* wide = place(CommonButton::create(std::string(30, 'W'), counting(), 20, 0));
    // The image is 200 wide and 15 stays free on both sides, which leaves 170; 30 characters of 10
    // units need 300, so the scale is 170 / 300, about 0.57.
    EXPECT_FLOAT_EQ(wide->getLabel()->getScale(), 170.0f / 300.0f);
    EXPECT_EQ(wide->getContentSize(), engine::Size(200, 80));

    // 17 characters take exactly the 170 that are free, the largest width that is not scaled. The
    // label sits in the middle of the 200 x 80 image.
    CommonButton* narrow = CommonButton::create(std::string(17, 'W'), counting(), 20, 0);
    EXPECT_FLOAT_EQ(narrow->getLabel()->getScale(), 1.0f);
    EXPECT_EQ(narrow->getLabel()->getPosition(), engine::Vec2(100, 40));
}

TEST_F(CommonButtonTest, WithoutAPressedImageTheNormalOneShrinksWhilePressed) {
    CommonButton* button =
        place(CommonButton::create("Go", "image/common/pop_btn01", counting(), 25, 0, true));
    auto* pressed = dynamic_cast<engine::Sprite*>(button->getItem()->getSelectedImage());
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->getFile(), "image/common/pop_btn01.png");

    app->touchDown(kButtonCentre);
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(button->getItem()->getNormalImage()->isVisible());
    EXPECT_FLOAT_EQ(pressed->getScale(), 0.95f);
    const engine::Size item = button->getItem()->getContentSize();
    // Held at the item's middle, the smaller image shrinks evenly from all sides instead of
    // towards a corner.
    EXPECT_EQ(pressed->getPosition(), engine::Vec2(item.width / 2, item.height / 2));
    app->touchUp(kButtonCentre);
    EXPECT_TRUE(button->getItem()->getNormalImage()->isVisible());
    EXPECT_EQ(calls, 1);
}

TEST_F(CommonButtonTest, MissingImages) {
    // A missing "_on" image is not an error: the normal image stands in for it, shrunk to 0.95 as
    // in the test above.
    engine::ImageSource::instance().setUnreadable("image/shop/buy_on.png");
    CommonButton* fallback =
        place(CommonButton::create("Buy", "image/shop/buy", counting(), 25, 0));
    ASSERT_NE(fallback, nullptr);
    auto* pressed = dynamic_cast<engine::Sprite*>(fallback->getItem()->getSelectedImage());
    EXPECT_EQ(pressed->getFile(), "image/shop/buy.png");
    EXPECT_FLOAT_EQ(pressed->getScale(), 0.95f);

    engine::ImageSource::instance().setUnreadable("image/shop/sell.png");
    EXPECT_EQ(CommonButton::create("Sell", "image/shop/sell", counting(), 25, 0), nullptr);
}

}  // namespace
}  // namespace ui::test
