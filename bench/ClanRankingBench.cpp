// The ranking tab and the wonder page of the clan screen in the main scene: a clan ranking
// answer of 200 ranked clans and a five-row window, from its text stored into the common
// document to the page drawn anew in the fitted scroll view, within half a 60 Hz frame; and one
// tick of the wonder timer over 20 running wonders within 1 % of drawing that page
// (bench/main.cpp).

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

constexpr engine::Size kWindow{640.0f, 960.0f};
constexpr int kOwnClan = 100;

std::string userDocument() {
    return R"({"result_code":0,"result_msg":"","g_user_info":{"user_id":2001,"user_name":"Vey",)"
           R"("level":12,"coin":254000,"cash":900,"tutorial_step":5},)"
           R"("g_clan_info":{"clan_id":)" +
           std::to_string(kOwnClan) + R"(,"grade":1,"master_user_id":2001,"clan_cash":9000}})";
}

std::string clanRow(int clanId) {
    return R"({"clan_id":)" + std::to_string(clanId) + R"(,"clan_logo":)" +
           std::to_string(1 + clanId % 53) + R"(,"clan_name":"Clan )" + std::to_string(clanId) +
           R"(","clan_trophy":")" + std::to_string(900000 - 37 * clanId) +
           R"(","member_count":12,"max_member_count":20})";
}

std::string clanRankingAnswer(int rows) {
    std::string list;
    for (int id = 1; id <= rows; ++id) list += (id > 1 ? "," : "") + clanRow(id);
    std::string window;
    for (int id = kOwnClan - 2; id <= kOwnClan + 2; ++id) {
        window += (id > kOwnClan - 2 ? "," : "") + clanRow(id);
    }
    return R"({"result_code":0,"result_msg":"","clan_list":[)" + list + R"(],"myclan_list":[)" +
           window + R"(],"myclan_rank":)" + std::to_string(kOwnClan) + R"(,"end_time":302400})";
}

// A clan of `running` wonders, every one a step running with time left: ten days, so that no
// step ends within the run and every tick measured moves every bar and rewrites every time.
std::string wonderDocument(int running) {
    std::string wonders;
    for (int id = 1; id <= running; ++id) {
        wonders += (id > 1 ? "," : "") + std::string("\"") + std::to_string(id) +
                   R"(":{"wonder_id":)" + std::to_string(id) +
                   R"(,"wonder_type":1,"wonder_name":"Wonder )" + std::to_string(id) +
                   R"(","wonder_level":3,"min_trophy":0,"cash":1500,"effect_value":5,)"
                   R"("description":"Raids bring %d to %d cash","is_progress":1,)"
                   R"("start_time":600,"end_time":-864000,"upgrade_time":864600})";
    }
    return R"({"result_code":0,"result_msg":"","clan_user_info":{"clan_logo":3,)"
           R"("clan_name":"Iron Wolves","master_user_name":"Vey","master_user_id":2001,)"
           R"("msg":"Wonders first.","member_count":9,"max_member_count":20,)"
           R"("clan_trophy":150000,"clan_cash":9000,"donation_time":86400,)"
           R"("wonder_effect":{"CLAN_DONATION":100,"UNIT_BATTLE":2},"clan_users":[]},)"
           R"("wonder_list":{"1":{)" +
           wonders + "}}}";
}

MainView* mainScene(engine::headless::HeadlessApp& app) {
    GameData::getInstance()->m_userDoc.Parse(userDocument().c_str());
    app.runScene(MainView::scene(kPageIndexBank));
    app.stepFrames(1);
    return MainView::runningMainView();
}

GuildLayer* showPage(MainView* view, int page) {
    GuildLayer* screen = GuildLayer::create(page, 0);
    view->addToScrollView(screen);
    view->resizeScrollView(true, 0.0f);
    return screen;
}

void flushBetweenRuns(benchmark::State& state) {
    state.PauseTiming();
    engine::AutoreleasePool::instance().drain();
    engine::Log::flush();
    state.ResumeTiming();
}

void BM_ClanRankingAnswer(benchmark::State& state) {
    useHostLog();
    engine::headless::HeadlessApp app(kWindow);
    MainView* view = mainScene(app);
    GuildLayer* page = showPage(view, kPageIndexGuildRanking);
    const std::string answer = clanRankingAnswer(static_cast<int>(state.range(0)));
    GameData* store = GameData::getInstance();
    for (auto _ : state) {
        GameData::setMemberDocument(store->m_commonDoc, answer);
        page->responseGuildRanking(true);
        flushBetweenRuns(state);
    }
    store->m_commonDoc.SetObject();
}
BENCHMARK(BM_ClanRankingAnswer)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_ClanWonderPage(benchmark::State& state) {
    useHostLog();
    engine::headless::HeadlessApp app(kWindow);
    MainView* view = mainScene(app);
    GameData::getInstance()->m_clanDoc.Parse(
        wonderDocument(static_cast<int>(state.range(0))).c_str());
    for (auto _ : state) {
        benchmark::DoNotOptimize(showPage(view, kPageIndexGuildWonder));
        state.PauseTiming();
        view->removeScrollView();
        state.ResumeTiming();
        flushBetweenRuns(state);
    }
}
BENCHMARK(BM_ClanWonderPage)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_ClanWonderTick(benchmark::State& state) {
    useHostLog();
    engine::headless::HeadlessApp app(kWindow);
    MainView* view = mainScene(app);
    GameData::getInstance()->m_clanDoc.Parse(
        wonderDocument(static_cast<int>(state.range(0))).c_str());
    GuildLayer* page = showPage(view, kPageIndexGuildWonder);
    for (auto _ : state) page->scheduleWonderTimer(1.0f);
    engine::Log::flush();
}
BENCHMARK(BM_ClanWonderTick)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
