// Long list screens: building one, and drawing it. Each goal is measured against its baseline in
// the same run (bench/BenchGoals): building and laying out a list of 1,000 rows costs at most
// twice making its 8,000 nodes bare, and drawing it at most 1.5 times drawing a list of 100
// rows, since only the rows in view may cost.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchImages.h"
#include "bench/OffscreenDrawing.h"
#include "engine/AutoreleasePool.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/headless/HeadlessApp.h"
#include "ui/CommonLayer.h"

namespace {

using namespace engine;

constexpr Size kWindow{640.0f, 960.0f};
constexpr float kRowGap = 10.0f;
constexpr int kNodesPerRow = 8;

const char* const kFrameImage = "image/list/row_bg.png";
const char* const kIconImage = "image/list/icon.png";
const char* const kStarImage = "image/list/star.png";
const char* const kButtonImage = "image/list/button.png";

// The pictures of a row, made for the run.
class ListAssets {
public:
    ListAssets() {
        m_images.write(kFrameImage, 640, 110, {120, 110, 90, 255});
        m_images.write(kIconImage, 80, 80, {200, 80, 60, 255});
        m_images.write(kStarImage, 24, 24, {250, 220, 40, 255});
        m_images.write(kButtonImage, 120, 50, {50, 120, 200, 255});
    }

private:
    BenchImages m_images;
};

// The eight nodes of a row, made bare: no parent, no place.
std::vector<Node*> rowNodes(int index) {
    return {
        Sprite::create(kFrameImage),
        Sprite::create(kIconImage),
        Label::create("Unit " + std::to_string(index), "fonts/OrbitronNanum-Black.ttf", 26),
        Label::create("Attack 1,234  Defense 987", "fonts/OrbitronNanum-Black.ttf", 18),
        Label::create("Upkeep 12 / hour", "fonts/OrbitronNanum-Black.ttf", 18),
        Sprite::create(kStarImage),
        Sprite::create(kButtonImage),
        Label::create("BUY", "fonts/OrbitronNanum-Black.ttf", 22),
    };
}

// A row as a list screen builds it: the frame holding the other seven, each placed.
Node* row(int index) {
    const std::vector<Node*> nodes = rowNodes(index);
    Node* frame = nodes[0];
    frame->setAnchorPoint(Vec2(0.0f, 0.0f));
    const Vec2 places[] = {{60, 55},  {220, 85}, {240, 55}, {220, 25},
                           {400, 85}, {540, 55}, {540, 55}};
    for (size_t i = 1; i < nodes.size(); ++i) {
        nodes[i]->setPosition(places[i - 1]);
        frame->addChild(nodes[i]);
    }
    return frame;
}

// scene > scroll view (the main scene's page area) > its container > the screen, a layer 640
// wide that grows with every row stacked into it.
ScrollView* listScrollView(Scene* scene, int rows) {
    ScrollView* view = ScrollView::create();
    view->setViewSize(Size(640, 664));
    view->setPosition(0, 111);
    scene->addChild(view);
    CommonLayer* screen = CommonLayer::create(Color4B(255, 255, 255, 0), 640.0f, 0.0f);
    // Stacked in one pass, as the list screens stack theirs.
    std::vector<Node*> stacked;
    stacked.reserve(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) stacked.push_back(row(i));
    CommonLayer::addChildRows(screen, stacked, kRowGap);
    view->getInnerContainer()->addChild(screen);
    view->setInnerContainerSize(screen->getContentSize());
    view->jumpToTop();
    return view;
}

void BM_ListBuild(benchmark::State& state) {
    ListAssets assets;
    headless::HeadlessApp app(kWindow);
    const int rows = static_cast<int>(state.range(0));
    AllocationCounter::reportPerRow(state, rows, [&] { listScrollView(Scene::create(), rows); });
    AutoreleasePool::instance().drain();
    for (auto _ : state) {
        Scene* scene = Scene::create();
        benchmark::DoNotOptimize(listScrollView(scene, rows));
        state.PauseTiming();
        AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    state.counters["nodes"] = rows * kNodesPerRow;
}
BENCHMARK(BM_ListBuild)->Arg(1000)->Unit(benchmark::kMillisecond);

// The baseline: the same nodes, the same pictures and texts, made bare.
void BM_ListNodesBare(benchmark::State& state) {
    ListAssets assets;
    headless::HeadlessApp app(kWindow);
    const int rows = static_cast<int>(state.range(0));
    AllocationCounter::reportPerRow(state, rows, [&] {
        for (int i = 0; i < rows; ++i) benchmark::DoNotOptimize(rowNodes(i));
    });
    AutoreleasePool::instance().drain();
    for (auto _ : state) {
        for (int i = 0; i < rows; ++i) benchmark::DoNotOptimize(rowNodes(i));
        state.PauseTiming();
        AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    state.counters["nodes"] = rows * kNodesPerRow;
}
BENCHMARK(BM_ListNodesBare)->Arg(1000)->Unit(benchmark::kMillisecond);

// A list of rows shown from its top, drawn offscreen with the window renderer; about six rows
// are in view whatever the length.
void BM_ListDraw(benchmark::State& state) {
    ListAssets assets;
    headless::HeadlessApp app(kWindow);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    listScrollView(scene, static_cast<int>(state.range(0)));
    app.runScene(scene);
    app.stepFrames(1);
    drawEachIteration(state, app, kWindow);
}
BENCHMARK(BM_ListDraw)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
