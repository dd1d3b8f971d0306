#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/MoveBy.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/sdl/GameWindow.h"

namespace engine::sdl::test {

// The window on SDL's dummy display (no X server needed; under Xvfb the same code runs on X):
// mouse events pushed into SDL's queue reach a button as a tap, and the window closes on the
// quit event.
class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        window = GameWindow::open("test", error);
        if (!window) GTEST_SKIP() << error;
    }
    void TearDown() override {
        window.reset();
        unsetenv("SDL_VIDEODRIVER");
    }

    static void push(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }

    headless::HeadlessApp app{Size(320, 480)};
    std::unique_ptr<GameWindow> window;
};

TEST_F(GameWindowTest, AClickInTheWindowTapsTheButtonUnderIt) {
    Scene* scene = Scene::create();
    Button* button = Button::create();
    button->setContentSize(Size(100, 40));
    button->setPosition(160, 400);
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    scene->addChild(button);
    app.runScene(scene);

    int width = 0, height = 0;
    SDL_GetWindowSize(window->window(), &width, &height);
    ASSERT_GT(width, 0);
    // The button's centre, in window coordinates (y from the top).
    const int x = width / 2;
    const int y = static_cast<int>((480.0f - 400.0f) / 480.0f * static_cast<float>(height));
    push(SDL_MOUSEBUTTONDOWN, x, y);
    push(SDL_MOUSEBUTTONUP, x, y);
    const uint64_t frames = Director::getInstance()->getFrameCount();
    window->runFrame(1.0 / 60.0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Director::getInstance()->getFrameCount(), frames + 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->run();  // returns once the quit event is seen
    EXPECT_FALSE(window->isOpen());
}

// A frame is drawn only when the look changed: a still screen draws once, a changed text draws
// once more, and a running action draws each of its frames and no more after it ends.
TEST_F(GameWindowTest, OnlyAChangedSceneIsDrawn) {
    Scene* scene = Scene::create();
    Label* label = Label::create("still", "fonts/OrbitronNanum-Black.ttf", 20);
    label->setPosition(160, 240);
    scene->addChild(label);
    app.runScene(scene);
    const auto frames = [this](int count) {
        for (int i = 0; i < count; ++i) window->runFrame(1.0 / 60.0);
        return window->framesDrawn();
    };
    const uint64_t first = frames(1);
    EXPECT_EQ(frames(10), first);

    label->setString("changed");
    EXPECT_EQ(frames(5), first + 1);

    label->runAction(MoveBy::create(0.5f, Vec2(50, 0)));
    const uint64_t moved = frames(60);
    EXPECT_GE(moved, first + 25);
    EXPECT_EQ(frames(30), moved);

    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    EXPECT_EQ(frames(1), moved + 1);
}

}  // namespace engine::sdl::test
