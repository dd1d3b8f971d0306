#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/headless/NodeFinder.h"
#include "engine/sdl/GameWindow.h"
#include "scenes/GameStart.h"
#include "scenes/PageIndex.h"
#include "scenes/Title.h"
#include "tests/host/ChildProcess.h"
#include "tests/render/RenderTestFixture.h"
#include "tests/scenes/MainSceneFixture.h"

// SDL's X11 video opens a D-Bus connection (for input methods) that lives until the process
// ends; the leak checker is told so.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace engine::sdl::test {

namespace {

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr const char* kXdotool = "/usr/bin/xdotool";

// A real X server (Xvfb, on a display of its own that SDL is pointed at) with a window on it,
// clicked by a real X pointer (xdotool): a click travels through X and SDL to the dispatcher.
class XDisplay {
public:
    static bool available() {
        return std::filesystem::exists(kXvfb) && std::filesystem::exists(kXdotool);
    }
    ~XDisplay() {
        window.reset();
        m_server.reset();
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
        unsetenv("SDL_RENDER_DRIVER");
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("DISPLAY");
    }

    // Starts the server and opens the window of the director's window size on it.
    void open() {
        m_server = std::make_unique<ChildProcess>(
            kXvfb,
            std::vector<std::string>{"-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten",
                                     "tcp"},
            m_dir.file("xvfb.out"), m_dir.file("xvfb.err"));
        ASSERT_TRUE(m_server->waitForOutput("\n", std::chrono::seconds(10))) << m_server->err();
        const std::string display = ":" + m_server->out().substr(0, m_server->out().find('\n'));
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        // SDL's own software drawing: Mesa's software GL driver keeps a few bytes to the end of
        // the process, after SDL has unloaded it, where no leak suppression can name it.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        std::string error;
        window = GameWindow::open("x window test", error);
        ASSERT_TRUE(window) << error;
    }

    // Clicks at a point of the window (pixels from its top left) with the X pointer.
    void clickAt(int x, int y) {
        int left = 0, top = 0;
        SDL_GetWindowPosition(window->window(), &left, &top);
        ChildProcess click(
            kXdotool,
            {"mousemove", std::to_string(left + x), std::to_string(top + y), "click", "1"},
            m_dir.file("xdotool.out"), m_dir.file("xdotool.err"));
        ASSERT_EQ(click.waitFor(std::chrono::seconds(10)), 0) << click.err();
    }
    // Clicks at the centre of a node, wherever the window's scale puts it.
    void clickOn(const Node* node) {
        const Vec2 point = headless::NodeFinder::centreOf(node);
        const Size points = Director::getInstance()->getWindowSize();
        int width = 0, height = 0;
        SDL_GetWindowSize(window->window(), &width, &height);
        clickAt(static_cast<int>(point.x * static_cast<float>(width) / points.width),
                static_cast<int>((points.height - point.y) * static_cast<float>(height) /
                                 points.height));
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
    void runFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) window->runFrame(1.0 / 60.0);
    }

    std::unique_ptr<GameWindow> window;

private:
    ScratchDirectory m_dir;
    std::unique_ptr<ChildProcess> m_server;
};

}  // namespace

//   Scene (320 x 480 points)
//     Button 100 x 40 at (160, 400), an invisible touch area
class XWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XDisplay::available()) GTEST_SKIP() << "needs Xvfb and xdotool";
        x.open();
    }

    headless::HeadlessApp app{Size(320, 480)};
    XDisplay x;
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
    x.runFrames(20);  // mapped and shown

    int width = 0, height = 0;
    SDL_GetWindowSize(x.window->window(), &width, &height);
    const float pixelsPerPoint = static_cast<float>(height) / 480.0f;
    x.clickAt(width / 2, static_cast<int>(200 * pixelsPerPoint));
    x.runFramesUntil([&] { return !app.director().getEventDispatcher().isTouchActive(0); });
    EXPECT_EQ(clicks, 0);
    x.clickAt(width / 2, static_cast<int>(80 * pixelsPerPoint));
    EXPECT_TRUE(x.runFramesUntil([&] { return clicks == 1; }));
}

// The game's own scenes in the window on the X server, against the local game server.
class XGameWindowTest : public mainscene::MainSceneTest {
protected:
    void SetUp() override {
        mainscene::MainSceneTest::SetUp();
        if (HasFatalFailure()) return;
        if (!XDisplay::available()) GTEST_SKIP() << "needs Xvfb and xdotool";
        x = std::make_unique<XDisplay>();
        x->open();
    }
    void TearDown() override {
        x.reset();
        mainscene::MainSceneTest::TearDown();
    }

    std::unique_ptr<XDisplay> x;
};

TEST_F(XGameWindowTest, AClickOnTapToStartOpensTheStartSceneWhichChecksTheServer) {
    app->runScene(Title::scene());
    Node* tapToStart = nullptr;
    for (int frame = 0; frame < 600 && !tapToStart; ++frame) {
        x->window->runFrame(1.0 / 60.0);
        tapToStart = app->findShownText("TAP TO START");
    }
    ASSERT_NE(tapToStart, nullptr) << app->dump();
    x->clickOn(tapToStart);
    EXPECT_TRUE(x->runFramesUntil([] { return dynamic_cast<GameStart*>(Common::runningRoot()); }))
        << app->dump();
    settle();
    EXPECT_EQ(routes().front(), "server_check.php");
}

TEST_F(XGameWindowTest, AClickOnABottomBarButtonOpensItsPage) {
    setUserInfo(mainscene::kPlayer);
    answerWith("shop/main",
               R"({"result_code":0,"result_msg":"","shop_data":[{"item_id":1,"price":10}]})");
    MainView* view = openMainView(kPageIndexBank);
    ASSERT_NE(view, nullptr);
    x->runFrames(126);  // 2.1 s: the bar has slid in
    server->clearLog();
    Node* shop = app->findShownText("Shop");
    ASSERT_NE(shop, nullptr) << app->dump();
    x->clickOn(shop);
    ASSERT_TRUE(x->runFramesUntil([&] { return server->requestCount() > 0; })) << app->dump();
    settle();
    EXPECT_EQ(routes(), std::vector<std::string>{"shop/main"});
    EXPECT_EQ(screenCaption(view), "ShopLayer(44)");
}

}  // namespace engine::sdl::test
