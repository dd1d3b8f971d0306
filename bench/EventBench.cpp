// The team battle's live view, each figure against its baseline in the same run
// (bench/BenchGoals): a view answer with 100 joined players stored and the view built through
// the main scene takes at most a quarter of a 60 Hz frame (BM_FrameBudget), and the rank tab's
// rebuild over 100 rows at most 6 times its rebuild over 20.

#include <benchmark/benchmark.h>

#include <string>

#include "core/GameData.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessApp.h"
#include "events/TeamBattleViewLayer.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"

namespace {

constexpr engine::Size kWindow{640.0f, 960.0f};

std::string viewAnswer(int rows) {
    std::string list;
    for (int i = 0; i < rows; ++i) {
        list += (i ? "," : "") + std::string(R"({"user_name":"Player )") + std::to_string(i) +
                R"(","level":)" + std::to_string(1 + i % 60) + R"(,"nation_id":)" +
                std::to_string(1 + i % 8) + R"(,"point":)" + std::to_string(100000 - i * 7) + "}";
    }
    return R"({"result_code":0,"result_msg":"","team_battle_detail":{"team_battle_id":702,)"
           R"("start_time":3600,"end_time":-82800,"team1_point":1000,"team2_point":900,)"
           R"("team3_point":800,"team4_point":700,"team1_count":25,"team2_count":25,)"
           R"("team3_count":25,"team4_count":25},"user_team_battle_info":{"team_battle_id":702,)"
           R"("team":3,"point":50,"team_rank":3,"rank":12,"battle_point":4,"max_battle_point":5,)"
           R"("point_time":300,"reward":""},"battle_join_users_count":)" +
           std::to_string(rows) + R"(,"battle_join_users":[)" + list +
           R"(],"g_user_info":{"coin":1000}})";
}

// The main scene on the bank page, with a player past the tutorial; no server answers.
MainView* openMainScene(engine::headless::HeadlessApp& app) {
    GameData::getInstance()->m_userDoc.Parse(
        R"({"result_code":0,"g_user_info":{"user_id":7,"user_name":"Ada","level":12,)"
        R"("tutorial_step":5}})");
    app.runScene(MainView::scene(kPageIndexBank));
    app.stepFrames(2);
    return MainView::runningMainView();
}

void resetStore() {
    GameData::getInstance()->m_commonDoc.SetObject();
    GameData::getInstance()->m_userDoc.SetObject();
}

void BM_TeamBattleViewAnswer(benchmark::State& state) {
    engine::headless::HeadlessApp app(kWindow);
    MainView* view = openMainScene(app);
    const std::string answer = viewAnswer(static_cast<int>(state.range(0)));
    for (auto _ : state) view->responseTeamBattleView(answer);
    benchmark::DoNotOptimize(view->getCurrentScreen());
    resetStore();
}
BENCHMARK(BM_TeamBattleViewAnswer)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_EventRankTabRebuild(benchmark::State& state) {
    engine::headless::HeadlessApp app(kWindow);
    MainView* view = openMainScene(app);
    view->responseTeamBattleView(viewAnswer(static_cast<int>(state.range(0))));
    auto* layer = dynamic_cast<TeamBattleViewLayer*>(view->getCurrentScreen());
    if (!layer) {
        state.SkipWithError("no team battle view");
        return;
    }
    for (auto _ : state) layer->selectTabRender();
    resetStore();
}
BENCHMARK(BM_EventRankTabRebuild)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
