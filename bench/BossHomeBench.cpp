// The home screen's steady frame and the boss lists' countdown tick, each against its baseline
// in the same run (bench/BenchGoals): a frame of the home screen with its six clouds and two
// tickers moving (actions and schedules, no drawing) takes at most 3 % of a 60 Hz frame, and a
// tick over 200 running boss cards at most 25 times one over 10.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "battle/BossBattleListView.h"
#include "core/GameData.h"
#include "economy/HomeLayer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/headless/HeadlessApp.h"
#include "scenes/PageIndex.h"

namespace {

constexpr engine::Size kWindow{640.0f, 960.0f};

void setDocument(rapidjson::Document& document, const std::string& text) {
    document.Parse(text.c_str(), text.size());
}

// Busy for one frame of the 60 Hz loop: the budget the other figures are measured against.
void BM_FrameBudget(benchmark::State& state) {
    const auto frame = std::chrono::microseconds(16'667);
    for (auto _ : state) {
        const auto end = std::chrono::steady_clock::now() + frame;
        while (std::chrono::steady_clock::now() < end) {
        }
    }
}
BENCHMARK(BM_FrameBudget)->Unit(benchmark::kMillisecond);

void BM_HomeSteadyFrame(benchmark::State& state) {
    setDocument(GameData::getInstance()->m_userDoc,
                R"({"result_code":0,"g_user_info":{"user_name":"Ada","user_code":"1234567890",)"
                R"("tutorial_step":4},"top_line_notice":[{"grade":9,"user_name":"Orrin",)"
                R"("contents":"drew a Railgun"},{"grade":7,"user_name":"Kestrel",)"
                R"("contents":"took the pass"}],"world_msg":[{"user_name":"Ivo",)"
                R"("contents":"clan war tonight?"},{"user_name":"Sela","contents":"raids"}]})");
    engine::headless::HeadlessApp app(kWindow);
    engine::Scene* scene = engine::Scene::create();
    HomeLayer* home = HomeLayer::create();
    scene->addChild(home);
    app.runScene(scene);
    app.step(10.0);  // every cloud crossing, both tickers running
    for (auto _ : state) app.stepFrames(1);
    benchmark::DoNotOptimize(home->getClouds().front()->getPositionX());
    GameData::getInstance()->m_userDoc.SetObject();
}
BENCHMARK(BM_HomeSteadyFrame)->Unit(benchmark::kMicrosecond);

std::string runningFights(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        list += (i ? "," : "") + std::string(R"({"battle_id":)") + std::to_string(5000 + i) +
                R"(,"boss_id":1,"unit_type":1,"grade":2,"plus":0,"boss_name":"Golem",)"
                R"("level":10,"boss_hp":50,"hp":100,"summon_user_id":7,"reward":1000,)"
                R"("summon_reward":100,"kill_date":-2000000000})";
    }
    return R"({"result_code":0,"array_boss_join_list":[)" + list + "]}";
}

void BM_BossCountdownTick(benchmark::State& state) {
    setDocument(GameData::getInstance()->m_commonDoc,
                runningFights(static_cast<int>(state.range(0))));
    engine::headless::HeadlessApp app(kWindow);
    engine::Scene* scene = engine::Scene::create();
    BossBattleListView* view = BossBattleListView::create(kPageIndexBossSummonList);
    scene->addChild(view);
    app.runScene(scene);
    for (auto _ : state) view->scheduleSummonCoolTime(1.0f);
    state.counters["cards"] = static_cast<double>(view->getCountdownCount());
    GameData::getInstance()->m_commonDoc.SetObject();
}
BENCHMARK(BM_BossCountdownTick)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
