/*
 * Drags and taps at window positions and checks where a ScrollView puts its inner container, and
 * which of several overlapping nodes gets the touch. The container's y is its bottom edge in the
 * view's points: with a view of 400 and a container of 1000, -600 shows the top and 0 the bottom,
 * and an upward drag raises it. The fixture starts at the top, so many expected values are written
 * as -600 plus the travel. Nested views, a button in the content and a catcher behind it then show
 * who may take a press over.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/LayerColor.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "tests/engine/WidgetTestFixture.h"

namespace engine::test {
namespace {

// scene
//   ScrollView 640 x 400 at (0, 100): the window's band y 100..500
class ScrollViewTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        view = ScrollView::create();
        view->setViewSize({640, 400});
        view->setPosition(0, 100);
        view->setInnerContainerSize({640, 1000});
        // Reads both sizes, so it has to follow them: 400 - 1000 gives the starting y of -600.
        view->jumpToTop();
        scene->addChild(view);
        app->stepFrames(1);
    }
    float containerY() const { return view->getInnerContainerPosition().y; }

    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, ContainerSizeAndPositionAreNeverClamped) {
    struct Case {
        const char* name;
        Size size;
        Vec2 position;
    };
    const Case cases[] = {
        {"empty container", {640, 0}, {0, 0}},
        {"shorter than the view", {640, 100}, {0, 300}},
        {"far above the top", {640, 1000}, {0, 5000}},
        {"below the bottom", {640, 1000}, {0, -2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setInnerContainerSize(c.size);
        view->setInnerContainerPosition(c.position);
        app->tapAt({320, 300});  // a tap is not a drag: nothing moves
        // A second of frames would let any easing back into range show itself.
        app->step(1.0);
        EXPECT_EQ(view->getInnerContainerSize(), c.size);
        EXPECT_EQ(view->getInnerContainerPosition(), c.position);
    }
}

TEST_F(ScrollViewTest, JumpToTopShowsTheContainersTop) {
    const struct {
        float height;
        float y;
    } cases[] = {{1000, -600}, {400, 0}, {100, 300}, {0, 400}};
    // The top is at view height minus container height: 400 - 100 gives 300, so a short container
    // hangs from the view's top edge.
    for (const auto& c : cases) {
        view->setInnerContainerSize({640, c.height});
        view->setInnerContainerPosition({0, -12345});
        view->jumpToTop();
        EXPECT_FLOAT_EQ(containerY(), c.y) << "height " << c.height;
    }
}

TEST_F(ScrollViewTest, DragMovesTheContainerWithTheFinger) {
    app->drag({320, 200}, {320, 450}, 5);
    // The whole travel counts, with nothing held back for recognising the drag: 250 up here, then
    // 150 down, leaves 100.
    EXPECT_FLOAT_EQ(containerY(), -600 + 250);
    app->drag({320, 450}, {320, 300}, 5);
    EXPECT_FLOAT_EQ(containerY(), -600 + 100);
    // Outside the view the drag belongs to nobody.
    app->drag({320, 50}, {320, 90}, 2);
    EXPECT_FLOAT_EQ(containerY(), -600 + 100);
}

TEST_F(ScrollViewTest, DragIsMeasuredInTheViewsOwnPoints) {
    view->setScale(2.0f);  // view points are two window points
    // 100 window points are 50 of the view's, and the container moves in the latter.
    app->drag({100, 200}, {100, 300}, 5);
    EXPECT_FLOAT_EQ(containerY(), -600 + 50);
}

TEST_F(ScrollViewTest, WithoutBounceTheDragStopsAtTheEnds) {
    app->drag({320, 450}, {320, 150}, 5);  // pulls the top further down
    EXPECT_FLOAT_EQ(containerY(), -600);
    app->drag({320, 150}, {320, 495}, 5);
    // One drag of 345 only reaches -255; the second would pass 0 by 90 and is cut off there.
    app->drag({320, 150}, {320, 495}, 5);
    EXPECT_FLOAT_EQ(containerY(), 0);
}

TEST_F(ScrollViewTest, WithBounceTheContainerEasesBackAfterRelease) {
    view->setBounceEnabled(true);
    app->drag({320, 400}, {320, 300}, 5);  // 100 past the top
    // Past the end the container still follows the finger one to one, and the way back begins with
    // the release.
    EXPECT_FLOAT_EQ(containerY(), -700);
    EXPECT_TRUE(view->isBouncing());
    app->step(ScrollView::kBounceDuration - 0.05);
    EXPECT_LT(containerY(), -600.0f);
    EXPECT_GT(containerY(), -700.0f);
    app->step(0.1);
    EXPECT_FLOAT_EQ(containerY(), -600);
    EXPECT_FALSE(view->isBouncing());
}

TEST_F(ScrollViewTest, TouchDisabledViewDoesNotScrollNorStealPresses) {
    Button* button = Button::create("row.png");
    button->setPosition(320, 800);  // window (320, 300)
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    view->getInnerContainer()->addChild(button);
    view->setTouchEnabled(false);

    app->drag({320, 200}, {320, 400}, 4);
    EXPECT_FLOAT_EQ(containerY(), -600);
    // The button spans window y 250 to 350, so the release at 330 still clicks it; a view that
    // took the drag over would have cancelled the press.
    app->drag({320, 300}, {320, 330}, 3);  // starts and ends on the button
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(containerY(), -600);
}

TEST_F(ScrollViewTest, ContentOutsideTheViewIsNotTouched) {
    Button* button = Button::create("row.png");  // 100 x 100 placeholder
    button->setPosition(320, 200);
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    view->getInnerContainer()->addChild(button);
    TouchCatcher* below = addCatcher();
    view->setClippingEnabled(false);
    view->setInnerContainerPosition({0, 0});  // container y 200 is window y 300: inside
    app->tapAt({320, 300});
    EXPECT_EQ(clicks, 1);

    view->setClippingEnabled(true);
    // 100 - 300 + 200 gives 0, while the view's band starts at 100: the clipped button lets the
    // tap through to the catcher.
    view->setInnerContainerPosition({0, -300});  // the button at window y 0, below the view
    app->tapAt({320, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(below->began, 1);
}

// scene
//   outer ScrollView 640 x 400 at (0, 100), container 640 x 1000 showing its top
//     inner ScrollView 300 x 200 at (0, 700) in the container: window 0..300 x 200..400
//       inner container 300 x 600 showing its top
//         Button centred at (150, 500): window (150, 300)
TEST_F(ScrollViewTest, InnermostViewTakesTheDrag) {
    ScrollView* inner = ScrollView::create();
    inner->setViewSize({300, 200});
    inner->setPosition(0, 700);
    inner->setInnerContainerSize({300, 600});
    inner->jumpToTop();
    view->getInnerContainer()->addChild(inner);
    Button* button = Button::create("cell.png");
    button->setPosition(150, 500);
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    inner->getInnerContainer()->addChild(button);
    // Inner view height minus inner container height, -400, as for the outer view.
    const float innerTop = 200 - 600;

    struct Case {
        const char* name;
        Vec2 from;
        float dy;
        float outerMoves;
        float innerMoves;
    };
    const Case cases[] = {
        {"drag on the inner view", {250, 250}, 80, 0, 80},
        {"drag from a button of the inner view", {150, 300}, 80, 0, 80},
        {"drag on the outer view beside it", {500, 250}, 80, 80, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both views keep their position between cases, and the press points hold only with both
        // at the top.
        view->jumpToTop();
        inner->jumpToTop();
        app->drag(c.from, c.from + Vec2(0, c.dy), 4);
        EXPECT_FLOAT_EQ(containerY(), -600 + c.outerMoves);
        EXPECT_FLOAT_EQ(inner->getInnerContainerPosition().y, innerTop + c.innerMoves);
        // The view that takes the drag also ends the button's press, so no click comes.
        EXPECT_EQ(clicks, 0);
    }
    // A touch-disabled inner view leaves the drag to the outer one.
    view->jumpToTop();
    inner->jumpToTop();
    inner->setTouchEnabled(false);
    app->drag({150, 300}, {150, 380}, 4);
    EXPECT_FLOAT_EQ(containerY(), -600 + 80);
    EXPECT_FLOAT_EQ(inner->getInnerContainerPosition().y, innerTop);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewTest, BackgroundColourFollowsTheViewSize) {
    view->setBackgroundColor(Color3B::BLACK);
    ASSERT_NE(view->getBackgroundLayer(), nullptr);
    EXPECT_EQ(view->getBackgroundLayer()->getFillColor(), Color4B(0, 0, 0, 255));
    // The layer exists already, so the size change has to be passed on to it.
    view->setViewSize({640, 300});
    EXPECT_EQ(view->getBackgroundLayer()->getContentSize(), Size(640, 300));
}

}  // namespace
}  // namespace engine::test
