/*
 * Times a frame step and a button tap on one crowded scene. Each benchmark creates its own app
 * first and then a BenchScene, which builds the scene, runs it and steps one frame before the
 * timed loop begins.
 */
#include <benchmark/benchmark.h>

#include "engine/Button.h"
#include "engine/Layer.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/headless/HeadlessApp.h"

namespace {

using namespace engine;

constexpr int kGroups = 10;
constexpr int kNodesPerGroup = 99;  // with the group layers: 1,000 nodes under the scene
constexpr int kAnimatedEvery = 10;  // 100 running actions
constexpr int kButtonEvery = 10;    // 100 buttons with touch listeners

// scene
//   10 layers, each holding 99 nodes in a row: sprites, every tenth a spinning one, and buttons
//   between them, so that a touch is weighed against a hundred listeners.
struct BenchScene {
    explicit BenchScene(headless::HeadlessApp& app) {
        Scene* scene = Scene::create();
        for (int g = 0; g < kGroups; ++g) {
            Layer* group = Layer::create();
            scene->addChild(group, g);
            for (int i = 0; i < kNodesPerGroup; ++i) {
                const Vec2 position(static_cast<float>(i * 6), static_cast<float>(g * 90 + 40));
                // Buttons fall on i = 5, 15 up to 95 and spinning sprites on 0, 10 up to 90, so no
                // node is claimed by both.
                if (i % kButtonEvery == 5) {
                    Button* button = Button::create("bench/button.png");
                    button->setPosition(position);
                    button->addClickEventListener([this](Ref*) { ++clicks; });
                    group->addChild(button);
                    // Each button overwrites this, so the last one made stays: g = 9, i = 95, at
                    // (570, 850).
                    target = button;
                    continue;
                }
                Sprite* sprite = Sprite::create("bench/tile.png");
                sprite->setPosition(position);
                group->addChild(sprite);
                // Repeating forever keeps the number of actions steady however many frames a run
                // steps.
                if (i % kAnimatedEvery == 0)
                    sprite->runAction(RepeatForever::create(RotateBy::create(1.0f, 360.0f)));
            }
        }
        app.runScene(scene);
        app.stepFrames(1);
    }
    Node* target = nullptr;
    long clicks = 0;
};

void BM_FrameStep(benchmark::State& state) {
    headless::HeadlessApp app(Size(640, 960));
    BenchScene bench(app);
    for (auto _ : state) app.stepFrames(1);
    state.counters["actions"] = static_cast<double>(app.director().getActionManager().size());
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

void BM_TouchDispatch(benchmark::State& state) {
    headless::HeadlessApp app(Size(640, 960));
    BenchScene bench(app);
    for (auto _ : state) benchmark::DoNotOptimize(app.tap(bench.target));
    // Every tap must raise exactly one click; a lost or doubled one makes the totals differ, and
    // the benchmark reports an error.
    if (bench.clicks != static_cast<long>(state.iterations())) state.SkipWithError("tap missed");
}
BENCHMARK(BM_TouchDispatch)->Unit(benchmark::kMicrosecond);

}  // namespace
