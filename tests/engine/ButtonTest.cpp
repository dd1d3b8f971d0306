/*
 * Drives a Button with simulated touches and checks the phases it reports, its clicks, the picture
 * it shows and its title. The fixture puts one button into the scene, whose listeners fill
 * `phases` and `clicks`; tests that go through several cases clear what they read before each one.
 * Image sizes come from a list instead of real files, so positions can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/LayerColor.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "tests/engine/WidgetTestFixture.h"

namespace engine::test {
namespace {

using Phase = Button::TouchEventType;

// scene
//   Button "btn.png" (200 x 80 listed) centred at (320, 480): spans 220..420 x 440..520
class ButtonTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The sizes must be listed before the button is created, as it takes its own size from the
        // normal image.
        ImageSource::instance().setListedSize("btn.png", {200, 80});
        ImageSource::instance().setListedSize("btn_big.png", {300, 100});
        button = Button::create("btn.png", "btn_on.png", "btn_off.png");
        button->setPosition(320, 480);
        button->addTouchEventListener([this](Ref*, Phase phase) { phases.push_back(phase); });
        button->addClickEventListener([this](Ref* sender) {
            ++clicks;
            EXPECT_EQ(sender, button);
        });
        scene->addChild(button);
        app->stepFrames(1);
    }

    Button* button = nullptr;
    std::vector<Phase> phases;
    int clicks = 0;
};

TEST_F(ButtonTest, TouchPhasesAndClick) {
    struct Case {
        const char* name;
        Vec2 press;
        std::vector<Vec2> moves;
        Vec2 release;
        std::vector<Phase> phases;
        int clicks;
    };
    // The bounds are 220..420 by 440..520 and the corner itself counts as inside. A release at x
    // 500 cancels the press and gives no click; a press at 430 belongs to nobody, even if the
    // finger then slides onto the button.
    const Case cases[] = {
        {"tap", {320, 480}, {}, {320, 480}, {Phase::Began, Phase::Ended}, 1},
        {"tap on the corner", {220, 440}, {}, {220, 440}, {Phase::Began, Phase::Ended}, 1},
        {"slide within",
         {300, 480},
         {{340, 490}},
         {340, 490},
         {Phase::Began, Phase::Moved, Phase::Ended},
         1},
        {"released outside",
         {320, 480},
         {{500, 480}},
         {500, 480},
         {Phase::Began, Phase::Moved, Phase::Cancelled},
         0},
        {"pressed outside", {430, 480}, {{320, 480}}, {320, 480}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        phases.clear();
        clicks = 0;
        app->touchDown(c.press);
        for (Vec2 move : c.moves) app->touchMove(move);
        app->touchUp(c.release);
        EXPECT_EQ(phases, c.phases);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(button->isHighlighted());
    }
}

TEST_F(ButtonTest, EnabledAndTouchEnabledAreTwoFlags) {
    // Receives the touches that the button lets through, so each case can tell a refused touch
    // from a swallowed one.
    TouchCatcher* below = addCatcher();
    struct Case {
        const char* name;
        bool enabled;
        bool touchEnabled;
        bool buttonTakesIt;
        const char* imageShown;
    };
    // Only setEnabled changes the picture; setTouchEnabled alone stops the touches and leaves the
    // button looking normal. Both must be on for a click.
    const Case cases[] = {
        {"both on", true, true, true, "btn.png"},
        {"disabled", false, true, false, "btn_off.png"},
        {"not touch-enabled", true, false, false, "btn.png"},
        {"neither", false, false, false, "btn_off.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->setEnabled(c.enabled);
        button->setTouchEnabled(c.touchEnabled);
        below->began = 0;
        clicks = 0;
        app->tap(button);
        EXPECT_EQ(clicks, c.buttonTakesIt ? 1 : 0);
        EXPECT_EQ(below->began, c.buttonTakesIt ? 0 : 1);
        std::vector<std::string> shown;
        for (Sprite* image :
             {button->getNormalImage(), button->getPressedImage(), button->getDisabledImage()})
            if (image->isVisible()) shown.push_back(image->getFile());
        EXPECT_EQ(shown, std::vector<std::string>{c.imageShown});
    }
}

TEST_F(ButtonTest, PressedLookZoomsTheShownImageAndTitle) {
    button->setTitleText("Buy");
    struct Case {
        const char* name;
        float zoom;
        bool pressedImage;
        float scale;
    };
    // The zoom is added to 1: -0.05 gives a scale of 0.95. Without a pressed image the normal one
    // stays on show and takes the zoom itself.
    const Case cases[] = {
        {"default zoom", Button::kDefaultZoomScale, true, 1.1f},
        {"no zoom", 0.0f, true, 1.0f},
        {"shrinks", -0.05f, false, 0.95f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->setZoomScale(c.zoom);
        button->loadTexturePressed(c.pressedImage ? "btn_on.png" : "");
        app->touchDown({320, 480});
        Sprite* shown = c.pressedImage ? button->getPressedImage() : button->getNormalImage();
        EXPECT_TRUE(shown->isVisible());
        EXPECT_FLOAT_EQ(shown->getScale(), c.scale);
        EXPECT_FLOAT_EQ(button->getTitleLabel()->getScale(), c.scale);
        app->touchUp({320, 480});
        // The release undoes the zoom and brings the normal image back.
        EXPECT_FLOAT_EQ(shown->getScale(), 1.0f);
        EXPECT_TRUE(button->getNormalImage()->isVisible());
    }
}

TEST_F(ButtonTest, NewButtonShowsOneImageCentredInEachState) {
    struct Case {
        const char* name;
        const char* pressed;
        const char* disabled;
        const char* shownDisabled;
        const char* shownPressed;
    };
    const Case cases[] = {
        {"normal image only", "", "", "btn.png", "btn.png"},
        {"with a pressed image", "btn_on.png", "", "btn.png", "btn_on.png"},
        {"with all three", "btn_on.png", "btn_off.png", "btn_off.png", "btn_on.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button* fresh = Button::create("btn.png", c.pressed, c.disabled);
        ASSERT_NE(fresh, nullptr);
        // Spans 660..740 in height, clear of the fixture's button at 440..520, so the two do not
        // compete for a touch.
        fresh->setPosition(320, 700);
        scene->addChild(fresh);
        EXPECT_EQ(fresh->getContentSize(), Size(200, 80));
        // What each image shows, as "file scale" for the visible ones.
        auto shown = [fresh] {
            std::vector<std::string> visible;
            for (Sprite* image :
                 {fresh->getNormalImage(), fresh->getPressedImage(), fresh->getDisabledImage()}) {
                // An image that was not given has no sprite; the normal one then stands in for it.
                if (!image) continue;
                // Half of 200 x 80, the centre of the button.
                EXPECT_EQ(image->getPosition(), Vec2(100, 40));
                EXPECT_EQ(image->getAnchorPoint(), Vec2(0.5f, 0.5f));
                if (image->isVisible())
                    visible.push_back(image->getFile() + " " + std::to_string(image->getScale()));
            }
            return visible;
        };
        using Shown = std::vector<std::string>;
        EXPECT_EQ(shown(), Shown{"btn.png 1.000000"});
        fresh->setEnabled(false);
        EXPECT_EQ(shown(), Shown{std::string(c.shownDisabled) + " 1.000000"});
        fresh->setEnabled(true);
        app->touchDown({320, 700});
        EXPECT_EQ(shown(), Shown{std::string(c.shownPressed) + " 1.100000"});
        fresh->setZoomScale(0.3f);  // while pressed: at once
        EXPECT_EQ(shown(), Shown{std::string(c.shownPressed) + " 1.300000"});
        app->touchUp({320, 700});
        EXPECT_EQ(shown(), Shown{"btn.png 1.000000"});
        // The next case puts its button in the same place, so this one must not stay to take the
        // touches.
        fresh->removeFromParent();
    }
}

TEST_F(ButtonTest, NormalImageCanBeReplacedAndSetsTheSize) {
    EXPECT_EQ(button->getContentSize(), Size(200, 80));
    ASSERT_TRUE(button->loadTextureNormal("btn_big.png"));
    EXPECT_EQ(button->getContentSize(), Size(300, 100));
    EXPECT_EQ(button->getNormalImage()->getFile(), "btn_big.png");
    ImageSource::instance().setUnreadable("missing.png");
    // A picture that cannot be read leaves the old one in place, while a new button has nothing to
    // fall back on and is not created at all.
    EXPECT_FALSE(button->loadTextureNormal("missing.png"));
    EXPECT_EQ(button->getNormalImage()->getFile(), "btn_big.png");
    EXPECT_EQ(Button::create("missing.png"), nullptr);
}

TEST_F(ButtonTest, TitleIsCentredAndStyledThroughItsLabel) {
    button->setTitleText("Hospital");
    button->setTitleFontName("fonts/title.ttf");
    button->setTitleFontSize(25);
    button->setTitleColor(Color3B(100, 100, 100));
    Label* title = button->getTitleLabel();
    title->setDimensions(185, 0);
    title->setOverflow(LabelOverflow::Shrink);
    EXPECT_EQ(title->getPosition(), Vec2(100, 40));
    EXPECT_EQ(button->getTitleText(), "Hospital");
    EXPECT_EQ(title->getFontFile(), "fonts/title.ttf");
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 25);
    EXPECT_EQ(button->getTitleColor(), Color3B(100, 100, 100));
    // A tint reaches the images and the title.
    button->setColor(Color3B(166, 166, 166));
    EXPECT_EQ(button->getNormalImage()->getDisplayedColor(), Color3B(166, 166, 166));
    // The tint multiplies the title's own colour: 100 * 166 / 255 is 65.
    EXPECT_EQ(title->getDisplayedColor(), Color3B(65, 65, 65));
}

TEST_F(ButtonTest, PicturelessButtonTakesTouchesOverItsContentSize) {
    Button* area = Button::create();
    area->setContentSize({100, 50});
    area->setPosition(100, 100);  // spans 50..150 x 75..125
    int areaClicks = 0;
    area->addClickEventListener([&](Ref*) { ++areaClicks; });
    scene->addChild(area);
    EXPECT_TRUE(app->tapAt({60, 80}));
    // x 160 lies beyond the right edge at 150, and nothing else is there to take the tap.
    EXPECT_FALSE(app->tapAt({160, 100}));
    EXPECT_EQ(areaClicks, 1);
}

TEST_F(ButtonTest, DragPastTheThresholdInAScrollViewCancelsThePress) {
    ScrollView* view = ScrollView::create();
    view->setViewSize({640, 960});
    view->setInnerContainerSize({640, 2000});
    view->jumpToTop();
    scene->addChild(view);
    Button* row = Button::create("btn.png");
    // Scrolled to the top, the container sits at 960 - 2000 = -1040, so 1500 in it is 460 in the
    // window.
    row->setPosition(320, 1500);  // window (320, 460)
    // Writes to the same list as the fixture's button, which lies beneath the view at this spot;
    // the list would also show if that one had received the touch.
    row->addTouchEventListener([this](Ref*, Phase phase) { phases.push_back(phase); });
    int rowClicks = 0;
    row->addClickEventListener([&](Ref*) { ++rowClicks; });
    view->getInnerContainer()->addChild(row);

    // 100 units in four moves. The view takes the touch over for scrolling, so the row gets a
    // Cancelled with no Moved before it, and the container ends at -1040 + 100 = -940.
    app->drag({320, 460}, {320, 560}, 4);
    EXPECT_EQ(phases, (std::vector<Phase>{Phase::Began, Phase::Cancelled}));
    EXPECT_EQ(rowClicks, 0);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 960 - 2000 + 100);
}

// scene
//   popup: LayerColor that swallows every touch
//     Button whose click removes the popup
TEST_F(ButtonTest, PopupRemovedByItsOwnButtonRunsClean) {
    LayerColor* popup = LayerColor::create(Color4B(0, 0, 0, 100));
    popup->addTouchListener(TouchListener::createBlocking());
    Button* ok = Button::create("ok.png");
    ok->setPosition(320, 200);
    int closed = 0;
    // Disables the button and removes its popup, and with it the owner of the button, in the
    // middle of the button's own touch. The sender must still be usable after that.
    ok->addTouchEventListener([&](Ref* sender, Phase phase) {
        if (phase != Phase::Ended) return;
        ok->setEnabled(false);
        popup->removeFromParent();
        EXPECT_FALSE(static_cast<Button*>(sender)->isEnabled());
    });
    ok->addClickEventListener([&](Ref*) { ++closed; });
    popup->addChild(ok);
    scene->addChild(popup, 10);
    app->stepFrames(1);

    app->tap(ok);
    // The click is still counted, although the Ended handler has disabled the button and taken it
    // out of the scene.
    EXPECT_EQ(closed, 1);
    app->stepFrames(1);
    // Only the fixture's button is left.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

}  // namespace
}  // namespace engine::test
