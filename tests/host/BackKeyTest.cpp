// The desktop's back key: Escape in the window taps the top bar's back button through the touch
// dispatcher, so a modal dialog above the bar takes it first.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Director.h"
#include "engine/sdl/GameWindow.h"
#include "host/BackKey.h"
#include "scenes/PageIndex.h"
#include "tests/scenes/MainSceneFixture.h"

namespace {

using mainscene::kPlayer;

class BackKeyTest : public mainscene::MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        window = engine::sdl::GameWindow::open("back key test", error);
        if (!window) GTEST_SKIP() << error;
        window->setHooks({{}, {}, [this] { BackKey::press(window->input()); }});
    }
    void TearDown() override {
        window.reset();
        unsetenv("SDL_VIDEODRIVER");
        MainSceneTest::TearDown();
    }

    // Escape pressed and released, then one frame of the window (its events, a step).
    void pressEscape() {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&event);
        }
        window->runFrame(1.0 / 60);
        settle();
    }

    // The bank, then the hospital, with the top bar slid into place.
    MainView* openHospitalAfterBank() {
        setUserInfo(kPlayer);
        MainView* view = openMainView(kPageIndexBank);
        view->movePage(kPageIndexHospital, false, -1, -1);
        app->step(1.5);
        settle();
        return view;
    }

    std::unique_ptr<engine::sdl::GameWindow> window;
};

TEST_F(BackKeyTest, EscapePressesTheBackButtonUnlessAModalDialogIsAboveTheBar) {
    MainView* view = openHospitalAfterBank();
    ASSERT_EQ(screenCaption(view), "HospitalLayer()");
    ASSERT_TRUE(BackKey::buttonPoint());

    // A dialog above the bar takes the tap: the page stays.
    view->showMessage("title", "text");
    pressEscape();
    EXPECT_EQ(screenCaption(view), "HospitalLayer()");

    view = openHospitalAfterBank();
    pressEscape();
    EXPECT_EQ(screenCaption(view), "BankLayer(26)");
}

TEST_F(BackKeyTest, WithoutTheMainSceneEscapeDoesNothing) {
    app->runScene(engine::Scene::create());
    app->stepFrames(1);
    EXPECT_FALSE(BackKey::buttonPoint());
    pressEscape();
    EXPECT_EQ(MainView::runningMainView(), nullptr);
}

}  // namespace
