// The clan hall of a 100-member clan as its leader sees it (every other row with its three
// buttons): built from the stored clan document into the main scene's fitted scroll view, and a
// promotion's answer redrawing one row in place. bench/main.cpp: the build within a quarter of a
// 60 Hz frame, the redraw within 5 % of the build.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/HostLog.h"
#include "clan/GuildLayer.h"
#include "core/GameData.h"
#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "engine/headless/HeadlessApp.h"
#include "scenes/MainView.h"
#include "scenes/PageIndex.h"

namespace {

constexpr int kLeaderId = 2001;

std::string userDocument() {
    return R"({"result_code":0,"result_msg":"","g_user_info":{"user_id":2001,"user_name":"Vey",)"
           R"("level":12,"coin":254000,"cash":900,"tutorial_step":5},)"
           R"("g_clan_info":{"clan_id":301,"grade":1,"master_user_id":2001}})";
}

// A clan of `members`, the leader first, then members of grade 10.
std::string clanDocument(int members) {
    std::string users;
    for (int i = 0; i < members; ++i) {
        const int userId = kLeaderId + i;
        users += (i == 0 ? "" : ",") + std::string(R"({"user_id":)") + std::to_string(userId) +
                 R"(,"user_name":"Member )" + std::to_string(i) + R"(","grade":)" +
                 (i == 0 ? "1" : "10") + R"(,"level":)" + std::to_string(10 + i % 40) +
                 R"(,"nation_id":)" + std::to_string(1 + i % 6) + R"(,"donation_cash":)" +
                 std::to_string(i * 10) + R"(,"trophy":)" + std::to_string(1000 + i) + "}";
    }
    return R"({"result_code":0,"result_msg":"","clan_user_info":{"clan_logo":3,)"
           R"("clan_name":"Iron Wolves","master_user_name":"Vey","master_user_id":2001,)"
           R"("msg":"Hold the line. Donate daily.","member_count":)" +
           std::to_string(members) +
           R"(,"max_member_count":100,"clan_trophy":150000,)"
           R"("clan_cash":1200,"donation_time":86400,)"
           R"("wonder_effect":{"CLAN_DONATION":100,"UNIT_BATTLE":2},"clan_users":[)" +
           users + "]}}";
}

// The main scene with the player and the clan stored, on a page without a request.
MainView* mainSceneWithClan(engine::headless::HeadlessApp& app, int members) {
    GameData* store = GameData::getInstance();
    store->m_userDoc.Parse(userDocument().c_str());
    store->m_clanDoc.Parse(clanDocument(members).c_str());
    app.runScene(MainView::scene(kPageIndexBank));
    app.stepFrames(1);
    return MainView::runningMainView();
}

GuildLayer* showHall(MainView* view) {
    GuildLayer* hall = GuildLayer::create(kPageIndexGuildMain, 0);
    view->addToScrollView(hall);
    view->resizeScrollView(true, 0.0f);
    return hall;
}

void BM_ClanHallBuild(benchmark::State& state) {
    useHostLog();
    engine::headless::HeadlessApp app({640.0f, 960.0f});
    MainView* view = mainSceneWithClan(app, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(showHall(view));
        state.PauseTiming();
        view->removeScrollView();
        engine::AutoreleasePool::instance().drain();
        engine::Log::flush();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClanHallBuild)->Arg(100)->Unit(benchmark::kMillisecond);

// The answer of a promotion, then of a relegation, of the member in the middle of the list.
void BM_ClanGradeRedraw(benchmark::State& state) {
    useHostLog();
    engine::headless::HeadlessApp app({640.0f, 960.0f});
    const int members = static_cast<int>(state.range(0));
    MainView* view = mainSceneWithClan(app, members);
    GuildLayer* hall = showHall(view);
    GameData* store = GameData::getInstance();
    const std::string target = std::to_string(kLeaderId + members / 2);
    bool promote = true;
    for (auto _ : state) {
        state.PauseTiming();
        store->m_commonDoc.Parse((R"({"result_code":0,"result_msg":"","user_id":)" + target +
                                  R"(,"grade":)" + (promote ? "2" : "10") + "}")
                                     .c_str());
        store->m_resultCode = 0;
        promote = !promote;
        state.ResumeTiming();
        hall->responseChangeGrade(true);
        state.PauseTiming();
        engine::AutoreleasePool::instance().drain();
        engine::Log::flush();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClanGradeRedraw)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
