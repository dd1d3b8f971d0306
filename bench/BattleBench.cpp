// The alliance revenge list with its countdown: one countdown step over 200 cards against a
// 60 Hz frame (BM_FrameBudget; at most 2 % of it), and drawing a list of 200 cards against one of
// 10 (at most 25 times), each against its baseline in the same run (bench/main.cpp).

#include <benchmark/benchmark.h>

#include <string>

#include "battle/BattleAllianceWantedListView.h"
#include "bench/OffscreenDrawing.h"
#include "core/GameData.h"
#include "engine/AutoreleasePool.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/headless/HeadlessApp.h"

namespace {

using namespace engine;

constexpr Size kWindow{640.0f, 960.0f};

// The wanted-list document with `cards` revenge requests, all posted just now, and the player.
void storeRequests(int cards) {
    GameData* store = GameData::getInstance();
    store->m_userDoc.Parse(R"({"result_code":0,"g_user_info":{"user_id":1,"level":12}})");
    std::string rows;
    for (int i = 0; i < cards; ++i) {
        if (i > 0) rows += ",";
        rows += R"({"user_id":")" + std::to_string(100 + i) + R"(","user_name":"Target )" +
                std::to_string(i) +
                R"(","level":12,"nation_id":3,"friend_name":"Tobin Sark","hit_id":")" +
                std::to_string(i + 1) + R"(","cool_time":0})";
    }
    store->m_wantedListDoc.Parse((R"({"result_code":0,"battle_list":[)" + rows + "]}").c_str());
}

// scene > scroll view (the main scene's page area) > its container > the list, its cards drawn
// from the document.
BattleAllianceWantedListView* revengeList(Scene* scene, int cards) {
    storeRequests(cards);
    ScrollView* view = ScrollView::create();
    view->setViewSize(Size(640, 664));
    view->setPosition(0, 111);
    scene->addChild(view);
    BattleAllianceWantedListView* list = BattleAllianceWantedListView::create(false);
    view->getInnerContainer()->addChild(list);
    list->renderList(true);
    view->setInnerContainerSize(list->getContentSize());
    view->jumpToTop();
    return list;
}

void BM_RevengeCountdownStep(benchmark::State& state) {
    headless::HeadlessApp app(kWindow);
    Scene* scene = Scene::create();
    BattleAllianceWantedListView* list = revengeList(scene, static_cast<int>(state.range(0)));
    app.runScene(scene);
    for (auto _ : state) list->scheduleLimitTime(1.0f);
    AutoreleasePool::instance().drain();
}
// Fewer steps than a day has seconds, so that every step changes every card's text.
BENCHMARK(BM_RevengeCountdownStep)->Arg(200)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_RevengeDraw(benchmark::State& state) {
    headless::HeadlessApp app(kWindow);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    revengeList(scene, static_cast<int>(state.range(0)));
    app.runScene(scene);
    app.stepFrames(1);
    drawEachIteration(state, app, kWindow);
}
BENCHMARK(BM_RevengeDraw)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
