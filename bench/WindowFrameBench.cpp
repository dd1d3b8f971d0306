// The desktop window's frame, against the 60 Hz frame budget (BM_FrameBudget) in the same run: a
// frame of the home screen with its clouds and tickers moving, drawn each frame, takes at most an
// eighth of the budget; a still screen walks its tree and draws nothing (its counter
// "drawn_per_frame" stays 0).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/GameData.h"
#include "economy/HomeLayer.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/sdl/GameWindow.h"

namespace {

constexpr engine::Size kWindow{640.0f, 960.0f};

// A window on SDL's dummy display (no display needed): its renderer draws into memory as a
// window's would.
std::unique_ptr<engine::sdl::GameWindow> openWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    auto window = engine::sdl::GameWindow::open("benchmark", error);
    if (!window) state.SkipWithError(error.c_str());
    return window;
}

void runFrames(benchmark::State& state, engine::sdl::GameWindow& window) {
    window.runFrame(1.0 / 60.0);  // the first drawing fills the text and picture caches
    const uint64_t drawn = window.framesDrawn();
    for (auto _ : state) window.runFrame(1.0 / 60.0);
    state.counters["drawn_per_frame"] =
        benchmark::Counter(static_cast<double>(window.framesDrawn() - drawn) /
                           static_cast<double>(state.iterations()));
}

void BM_WindowFrameHome(benchmark::State& state) {
    GameData::getInstance()->m_userDoc.Parse(
        R"({"result_code":0,"g_user_info":{"user_name":"Ada","user_code":"1234567890",)"
        R"("tutorial_step":4},"top_line_notice":[{"grade":9,"user_name":"Orrin",)"
        R"("contents":"drew a Railgun"}],"world_msg":[{"user_name":"Ivo",)"
        R"("contents":"clan war tonight?"}]})");
    engine::headless::HeadlessApp app(kWindow);
    auto window = openWindow(state);
    if (!window) return;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(HomeLayer::create());
    app.runScene(scene);
    app.step(10.0);  // every cloud crossing, both tickers running
    runFrames(state, *window);
    window.reset();
    GameData::getInstance()->m_userDoc.SetObject();
}
BENCHMARK(BM_WindowFrameHome)->Unit(benchmark::kMicrosecond);

// A page of 200 labelled pictures that nothing moves.
void BM_WindowFrameStill(benchmark::State& state) {
    engine::headless::HeadlessApp app(kWindow);
    auto window = openWindow(state);
    if (!window) return;
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < 200; ++i) {
        engine::Sprite* picture = engine::Sprite::create("image/common/icon.png");
        picture->setPosition(40.0f + 60.0f * (i % 10), 40.0f + 45.0f * (i / 10));
        engine::Label* label =
            engine::Label::create("Row " + std::to_string(i), "fonts/OrbitronNanum-Black.ttf", 18);
        picture->addChild(label);
        scene->addChild(picture);
    }
    app.runScene(scene);
    app.stepFrames(1);
    runFrames(state, *window);
}
BENCHMARK(BM_WindowFrameStill)->Unit(benchmark::kMicrosecond);

}  // namespace
