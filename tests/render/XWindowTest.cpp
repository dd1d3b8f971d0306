#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/sdl/GameWindow.h"
#include "tests/host/ChildProcess.h"
#include "tests/render/RenderTestFixture.h"

// SDL's X11 video opens a D-Bus connection (for input methods) that lives until the process
// ends; the leak checker is told so.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace engine::sdl::test {

namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr const char* kXdotool = "/usr/bin/xdotool";

}  // namespace

// The window on a real X server (Xvfb, its own display) clicked by a real X pointer (xdotool):
// the click travels through X and SDL to the dispatcher and taps the button under it.
//
//   Scene (320 x 480 points)
//     Button 100 x 40 at (160, 400), an invisible touch area
class XWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kXvfb) || !std::filesystem::exists(kXdotool))
            GTEST_SKIP() << "needs Xvfb and xdotool";
        server = std::make_unique<ChildProcess>(
            kXvfb,
            std::vector<std::string>{"-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten",
                                     "tcp"},
            dir.file("xvfb.out"), dir.file("xvfb.err"));
        ASSERT_TRUE(server->waitForOutput("\n", std::chrono::seconds(10))) << server->err();
        display = ":" + server->out().substr(0, server->out().find('\n'));
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        std::string error;
        window = GameWindow::open("x window test", error);
        ASSERT_TRUE(window) << error;
    }
    void TearDown() override {
        window.reset();
        server.reset();
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("DISPLAY");
    }

    // Clicks at a point of the window (pixels from its top left) with the X pointer.
    void clickAt(int x, int y) {
        int left = 0, top = 0;
        SDL_GetWindowPosition(window->window(), &left, &top);
        ChildProcess click(
            kXdotool,
            {"mousemove", std::to_string(left + x), std::to_string(top + y), "click", "1"},
            dir.file("xdotool.out"), dir.file("xdotool.err"));
        ASSERT_EQ(click.waitFor(std::chrono::seconds(10)), 0) << click.err();
    }
    // Frames until the condition holds, for at most two seconds of real time.
    template <class Condition>
    bool runFramesUntil(Condition done) {
        for (int frame = 0; frame < 100 && !done(); ++frame) {
            SDL_Delay(20);
            window->runFrame(1.0 / 60.0);
        }
        return done();
    }

    ScratchDirectory dir;
    std::unique_ptr<ChildProcess> server;
    std::string display;
    headless::HeadlessApp app{Size(320, 480)};
    std::unique_ptr<GameWindow> window;
};

TEST_F(XWindowTest, AClickOnTheButtonTapsItAndAClickBesideItDoesNot) {
    Scene* scene = Scene::create();
    Button* button = Button::create();
    button->setContentSize(Size(100, 40));
    button->setPosition(160, 400);
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    scene->addChild(button);
    app.runScene(scene);
    for (int frame = 0; frame < 20; ++frame) window->runFrame(1.0 / 60.0);  // mapped and shown

    int width = 0, height = 0;
    SDL_GetWindowSize(window->window(), &width, &height);
    const float pixelsPerPoint = static_cast<float>(height) / 480.0f;
    clickAt(width / 2, static_cast<int>(200 * pixelsPerPoint));
    runFramesUntil([&] { return !app.director().getEventDispatcher().isTouchActive(0); });
    EXPECT_EQ(clicks, 0);
    clickAt(width / 2, static_cast<int>(80 * pixelsPerPoint));
    EXPECT_TRUE(runFramesUntil([&] { return clicks == 1; }));
}

}  // namespace engine::sdl::test
