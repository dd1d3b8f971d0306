// The chat tab of a team battle's live view: a chat answer of 100 lines parsed into the view's
// document and the tab rebuilt from it takes at most a quarter of a 60 Hz frame
// (bench/BenchGoals, against BM_FrameBudget).

#include <benchmark/benchmark.h>

#include <string>

#include "bench/HostLog.h"
#include "core/GameData.h"
#include "engine/AutoreleasePool.h"
#include "engine/headless/HeadlessApp.h"
#include "events/TeamBattleViewLayer.h"

namespace {

using namespace engine;

constexpr Size kWindow{640.0f, 960.0f};

std::string chatAnswer(int lines) {
    std::string list;
    for (int i = 0; i < lines; ++i) {
        const std::string comment =
            "Line " + std::to_string(i) + " of the team's chat: hold the northern ridge.";
        list += std::string(i ? "," : "") + R"({"sender_id":)" + std::to_string(3000 + i) +
                R"(,"news_type":1,"sender_name":"Sender )" + std::to_string(i) +
                R"(","nation_id":)" + std::to_string(i % 8 + 1) +
                R"(,"create_datetime":"2024-03-02 18:40:00","comment":")" + comment +
                R"(","news_data":"{\"comment\":\")" + comment + R"(\"}"})";
    }
    return R"({"result_code":0,"result_msg":"","battle_msg_list":[)" + list + "]}";
}

void BM_EventChatAnswer(benchmark::State& state) {
    useHostLog();
    headless::HeadlessApp app(kWindow);
    GameData::getInstance()->m_commonDoc.Parse(
        R"({"result_code":0,"team_battle_detail":{"team_battle_id":702,"start_time":-10,)"
        R"("end_time":-90000},"battle_join_users_count":0,"battle_join_users":[]})");
    TeamBattleViewLayer* view = TeamBattleViewLayer::create();
    view->retain();
    // Without a record of the event the chat tab is chosen without a request of its own.
    view->clickTab(EventViewLayer::kTabChat);
    const std::string answer = chatAnswer(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        view->responseBattleTab(answer);
        state.PauseTiming();
        AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    view->release();
    AutoreleasePool::instance().drain();
}
BENCHMARK(BM_EventChatAnswer)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
