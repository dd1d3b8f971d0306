/*
 * Times the drawing of one still scene laid out like a game's main screen. The benchmark writes
 * its images, starts the app, installs the text measurer, builds the scene and steps one frame, in
 * that order, and then hands over to drawEachIteration. No frame is stepped between draws, so the
 * figure is for drawing and not for updating. The small helpers hang each new node under the
 * parent they are given, so their positions are in that parent's coordinates.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchImages.h"
#include "bench/OffscreenDrawing.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/sdl/TtfTextMeasurer.h"

namespace {

using namespace engine;

constexpr Size kWindow{720.0f, 1280.0f};
constexpr Size kCanvas{640.0f, 1138.0f};
// 640 * 1.125 is exactly 720 and 1138 * 1.125 is 1280.25, so the scaled canvas fills the window
// with a quarter of a pixel to spare.
constexpr float kCanvasScale = 1.125f;
constexpr int kRows = 24;  // rows in the page's scroll view, about 6 on screen
constexpr int kBottomButtons = 5;

// Images of the main scene's kinds, made for the run: a full-canvas background, and cut-out
// bars, a row frame, an icon, a button and a gauge.
class BenchAssets {
public:
    // The star picture that addRow asks for is not written here; that is what makes it the row's
    // missing image.
    BenchAssets() {
        m_images.write("image/main/bg.png", 640, 1138, {40, 60, 80, 255});
        m_images.write("image/main/top_bar.png", 640, 150, {90, 70, 40, 255}, true);
        m_images.write("image/main/bottom_bar.png", 640, 120, {60, 60, 60, 255}, true);
        m_images.write("image/common/row_bg.png", 60, 60, {120, 110, 90, 255}, true);
        m_images.write("image/common/icon.png", 80, 80, {200, 80, 60, 255}, true);
        m_images.write("image/common/btn_02.png", 150, 60, {50, 120, 200, 255}, true);
        m_images.write("image/main/gauge.png", 200, 20, {60, 200, 60, 255}, true);
    }

private:
    BenchImages m_images;
};

Label* text(const std::string& s, float size, Vec2 position, Node* parent) {
    Label* label = Label::create(s, "fonts/OrbitronNanum-Black.ttf", size);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

Sprite* image(const std::string& file, Vec2 position, Node* parent) {
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

// The bar is 150 high and placed by its centre, 75 below the canvas top, so it covers 988 to 1138.
// The page in mainLikeScene ends where it begins.
void addTopBar(Node* canvas) {
    Sprite* bar = image("image/main/top_bar.png", Vec2(320, kCanvas.height - 75), canvas);
    const char* figures[] = {"Lv 42", "12,345,678", "1,234", "567", "89 / 100", "12 / 30"};
    for (int i = 0; i < 6; ++i) {
        Label* label = text(figures[i], 22, Vec2(60.0f + 105.0f * i, 100), bar);
        label->enableOutline(Color4B(0, 0, 0, 255), 2);
    }
    // Gauges at x 110, 320 and 530, filled to 30, 50 and 70 percent, so that none is empty or
    // full. Each time text is added after its gauge at the same spot, to lie over it.
    for (int i = 0; i < 3; ++i) {
        auto* gauge = ProgressTimer::create(Sprite::create("image/main/gauge.png"));
        gauge->setMidpoint(Vec2(0, 0.5f));
        gauge->setBarChangeRate(Vec2(1, 0));
        gauge->setPercentage(30.0f + 20.0f * i);
        gauge->setPosition(110.0f + 210.0f * i, 40);
        gauge->setScale(0.9f);
        bar->addChild(gauge);
        text("03:2" + std::to_string(i), 18, Vec2(110.0f + 210.0f * i, 40), bar);
    }
}

// Five slots of 128 make up the width of 640, with centres from 64 to 576. A button 150 wide at
// scale 0.8 takes 120 of its slot, so neighbours stay 8 apart.
void addBottomBar(Node* canvas) {
    Sprite* bar = image("image/main/bottom_bar.png", Vec2(320, 60), canvas);
    for (int i = 0; i < kBottomButtons; ++i) {
        Button* button = Button::create("image/common/btn_02.png");
        button->setScale(0.8f);
        button->setTitleText("MENU " + std::to_string(i));
        button->setTitleFontSize(22);
        button->setPosition(Vec2(64.0f + 128.0f * i, 60));
        bar->addChild(button);
    }
}

// One row: a nine-slice frame with an icon, three texts, a missing image (a placeholder) and a
// button.
void addRow(Node* container, int index, float y) {
    Scale9Sprite* frame = Scale9Sprite::create("image/common/row_bg.png");
    frame->setContentSize(Size(600, 140));
    // y is the row's centre in the container. A frame 140 high in a step of 150 leaves a gap of 10
    // between rows.
    frame->setPosition(320, y);
    container->addChild(frame);
    image("image/common/icon.png", Vec2(60, 70), frame);
    text("Unit " + std::to_string(index), 26, Vec2(220, 105), frame);
    text("Attack 1,234  Defense 987", 18, Vec2(240, 70), frame);
    text("Upkeep 12 / hour", 18, Vec2(220, 35), frame);
    image("image/unit/grade_star.png", Vec2(400, 105), frame)->setScale(0.3f);
    Button* buy = Button::create("image/common/btn_02.png");
    buy->setTitleText("BUY");
    buy->setPosition(Vec2(510, 70));
    frame->addChild(buy);
}

// The main scene's shape: background, top bar, bottom bar and a page of rows in a scroll view.
Scene* mainLikeScene(int& nodes) {
    Scene* scene = Scene::create();
    LayerColor* root = LayerColor::create(Color4B(0, 0, 0, 255));
    scene->addChild(root);
    Sprite* canvas = Sprite::create();
    canvas->setContentSize(kCanvas);
    canvas->setPosition(kWindow.width / 2, kWindow.height / 2);
    canvas->setScale(kCanvasScale);
    root->addChild(canvas);
    image("image/main/bg.png", Vec2(320, kCanvas.height / 2), canvas);
    ScrollView* view = ScrollView::create();
    // 270 is the top bar's 150 and the bottom bar's 120. The 868 left, starting at y 120, show
    // just under six rows of 150.
    view->setViewSize(Size(640, kCanvas.height - 270));
    view->setPosition(0, 120);
    view->setInnerContainerSize(Size(640, 150.0f * kRows));
    // y grows upward, so the rows are placed from the top down: row 0 at 3525, row 23 at 75, in a
    // container 3600 high.
    for (int i = 0; i < kRows; ++i)
        addRow(view->getInnerContainer(), i, 150.0f * kRows - 75.0f - 150.0f * i);
    view->jumpToTop();
    canvas->addChild(view);
    addTopBar(canvas);
    addBottomBar(canvas);
    // Counted once the tree is complete; nodes added later would be missing from the reported
    // counter.
    nodes = 0;
    scene->visitInDrawOrder([&](Node*) { ++nodes; }, false);
    return scene;
}

void BM_RenderMainLikeScene(benchmark::State& state) {
    BenchAssets assets;
    headless::HeadlessApp app(kWindow);
    // Installed before the scene is built, so that its labels are measured with it from the start.
    engine::sdl::TtfTextMeasurer::install();
    int nodes = 0;
    app.runScene(mainLikeScene(nodes));
    app.stepFrames(1);
    if (drawEachIteration(state, app, kWindow)) state.counters["nodes"] = nodes;
    // The measurer is set for the Label class as a whole, so it is taken out again, even after a
    // skipped run, to keep it from later benchmarks.
    Label::setTextMeasurer(nullptr);
}
// Five runs; the median of their frame times is the figure to read.
BENCHMARK(BM_RenderMainLikeScene)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
