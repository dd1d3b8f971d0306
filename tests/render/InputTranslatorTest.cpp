/*
 * Feeds hand-built SDL events straight into an InputTranslator and checks what they do to a
 * running scene. The helper functions zero an event and fill in only the fields a test needs, so
 * neither SDL's event queue nor a real window takes part. The fixture runs a scene on a headless
 * application, and its tests give positions in window points that are turned into mouse pixels on
 * the way in. Results are read from the nodes themselves, from a click counter and from an edit
 * box delegate.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/EditBoxDelegate.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/sdl/InputTranslator.h"

namespace engine::sdl::test {

namespace {

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event wheel(float notches) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = notches;
    event.wheel.y = static_cast<Sint32>(notches);
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return event;
}

// The copy is bounded by the event's fixed text array, so a longer string would be cut at a byte
// count, even inside a UTF-8 character.
SDL_Event typed(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, utf8, sizeof(event.text.text));
    return event;
}

SDL_Event key(SDL_Keycode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    return event;
}

class ReturnCounter : public EditBoxDelegate {
public:
    void editBoxReturn(EditBox*) override { ++returns; }
    int returns = 0;
};

}  // namespace

// Window 320 x 480 points shown in a window of 160 x 240 pixels: mouse coordinates are halved
// points, y from the top.
//
//   Scene
//     Button (100 x 40, invisible touch area) at (160, 400)
//     ScrollView 200 x 200 at (60, 50) with a 200 x 600 container
//     EditBox 200 x 40 at (160, 300)
class InputTranslatorTest : public ::testing::Test {
protected:
    static constexpr Size kWindow{320.0f, 480.0f};

    void SetUp() override {
        scene = Scene::create();
        button = Button::create();
        button->setContentSize(Size(100, 40));
        button->setPosition(160, 400);
        button->addClickEventListener([this](Ref*) { ++clicks; });
        scene->addChild(button);
        view = ScrollView::create();
        view->setViewSize(Size(200, 200));
        view->setPosition(60, 50);
        view->setInnerContainerSize(Size(200, 600));
        // Needs both sizes set first: the top of a 600-point container in a 200-point view lies at
        // y = 200 - 600 = -400, the value the scroll test starts from.
        view->jumpToTop();
        scene->addChild(view);
        box = EditBox::create(Size(200, 40));
        box->setPosition(160, 300);
        box->setDelegate(&delegate);
        scene->addChild(box);
        app.runScene(scene);
    }

    // Mouse pixels of a window point.
    static int px(float x) { return static_cast<int>(x / 2); }
    // Flips y as well as halving it: point 400 becomes (480 - 400) / 2 = pixel 40. The cast
    // truncates, so tests keep to even points, which convert without loss.
    static int py(float y) { return static_cast<int>((kWindow.height - y) / 2); }
    void click(float x, float y) {
        input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, px(x), py(y)));
        input.handle(mouseButton(SDL_MOUSEBUTTONUP, px(x), py(y)));
    }

    headless::HeadlessApp app{kWindow};
    // 320 points over 160 pixels and 480 over 240 both give two points per pixel, the factor px()
    // and py() divide by.
    InputTranslator input{kWindow, Size(160, 240)};
    Scene* scene = nullptr;
    Button* button = nullptr;
    ScrollView* view = nullptr;
    EditBox* box = nullptr;
    ReturnCounter delegate;
    int clicks = 0;
};

TEST_F(InputTranslatorTest, MouseCoordinatesBecomeWindowPoints) {
    EXPECT_EQ(input.toWindowPoint(0, 0), Vec2(0, 480));
    EXPECT_EQ(input.toWindowPoint(160, 240), Vec2(320, 0));
    // x is 80 * 2 = 160, and y is 480 - 60 * 2 = 360.
    EXPECT_EQ(input.toWindowPoint(80, 60), Vec2(160, 360));
}

TEST_F(InputTranslatorTest, APressAndReleaseOnAButtonIsATap) {
    click(160, 400);
    EXPECT_EQ(clicks, 1);
    // Released beside it: cancelled, no tap.
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, px(160), py(400)));
    EXPECT_TRUE(button->isHighlighted());
    // (300, 100) lies outside the button and also right of the scroll view, which ends at x = 260.
    input.handle(mouseMotion(px(300), py(100)));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, px(300), py(100)));
    EXPECT_EQ(clicks, 1);
    // Other buttons of the mouse are no touch.
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, px(160), py(400), SDL_BUTTON_RIGHT));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, px(160), py(400), SDL_BUTTON_RIGHT));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(app.director().getEventDispatcher().activeTouchCount(), 0u);
}

TEST_F(InputTranslatorTest, LosingTheWindowFocusCancelsAPress) {
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, px(160), py(400)));
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.handle(lost);
    EXPECT_FALSE(button->isHighlighted());
    // The release still arrives after the cancel and must not complete the tap.
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, px(160), py(400)));
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputTranslatorTest, ADragMovesAScrollViewAndTheWheelScrollsIt) {
    const float top = view->getInnerContainerPosition().y;  // showing the container's top
    ASSERT_FLOAT_EQ(top, -400.0f);
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, px(160), py(100)));
    for (float y = 110; y <= 200; y += 10) input.handle(mouseMotion(px(160), py(y)));
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, px(160), py(200)));
    // The pointer travels 100 points upwards; the check asks for just over half of that.
    EXPECT_GT(view->getInnerContainerPosition().y, top + 50);

    view->jumpToTop();
    // The wheel events built here carry no position, so the last motion decides which view
    // scrolls.
    input.handle(mouseMotion(px(160), py(150)));  // the pointer over the view
    input.handle(wheel(-1));                      // towards the user: further down the content
    // One notch moves the container 48 points, from -400 to -352.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, top + 48);
    // Five notches would be 240 points, far past the 48 available, so the position stops at -400.
    input.handle(wheel(5));  // back up, and no further than the top
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, top);
    input.handle(mouseMotion(px(160), py(400)));  // outside the view: nothing scrolls
    EXPECT_FALSE(input.handle(wheel(-1)));
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, top);
}

TEST_F(InputTranslatorTest, TypingGoesToTheFocusedEditBoxAndReturnEndsIt) {
    EXPECT_FALSE(input.handle(typed("lost")));  // no box has the focus
    click(160, 300);
    ASSERT_TRUE(box->isEditing());
    input.handle(typed("Kim"));
    input.handle(typed("\xEA\xB9\x80"));  // a Hangul syllable from the input method
    EXPECT_EQ(box->getText(), "Kim\xEA\xB9\x80");
    // One backspace removes the whole three-byte syllable, not just its last byte.
    input.handle(key(SDLK_BACKSPACE));
    EXPECT_EQ(box->getText(), "Kim");
    input.handle(key(SDLK_RETURN));
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(delegate.returns, 1);
    // With editing over, the text must stay as it was.
    input.handle(typed("x"));
    EXPECT_EQ(box->getText(), "Kim");
}

}  // namespace engine::sdl::test
