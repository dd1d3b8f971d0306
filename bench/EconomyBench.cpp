// The buildings and wonder lists with 200 rows against the same lists with 10: building either
// list costs at most 25 times the short one (bench/main.cpp), so a row costs about what it costs
// in a short list; a purchase answer's row update at most twice its time on 10 rows, since the
// row is found by name; and one tick of the wonder list's timer over 200 wonders stays under 2 %
// of a 60 Hz frame (the frame budget of the boss and home benchmarks).

#include <benchmark/benchmark.h>

#include <string>

#include "bench/HostLog.h"
#include "core/GameData.h"
#include "economy/BuildingBuyLayer.h"
#include "economy/WonderBuyLayer.h"
#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "engine/RefPtr.h"
#include "engine/headless/HeadlessApp.h"

namespace {

constexpr engine::Size kWindow{640.0f, 960.0f};

void loadPlayer() {
    GameData::getInstance()->m_userDoc.Parse(
        R"({"result_code":0,"g_user_info":{"level":12,"coin":900000,"cash":500,)"
        R"("income":48000,"upkeep":2000,"net_income":46000}})");
    GameData::getInstance()->m_shopDoc.Parse(
        R"({"result_code":0,"shop_data":[{"item_id":22,"item_count":5,"price":25}]})");
}

std::string buildingRecord(int id) {
    const std::string number = std::to_string(id);
    return "\"" + number + "\":{\"building_id\":" + number +
           R"(,"building_type":1,"building_name":"Building )" + number + R"(","building_count":)" +
           std::to_string(id % 7) + R"(,"min_level":)" + std::to_string(id % 15) + R"(,"coin":)" +
           std::to_string(1000 * id) + R"(,"resold_coin":)" + std::to_string(500 * id) +
           R"(,"plus_point":)" + std::to_string(10 * id) + "}";
}

// Wonders of every kind in turn: built, being built, collectable, new.
std::string wonderRecord(int id) {
    // Odd rows are collectable (ids 100 to 199), even ones not.
    const int wonderId = id % 2 == 1 ? 100 + id / 2 : 1000 + id;
    const bool building = id % 4 == 1;
    const std::string number = std::to_string(wonderId);
    return "\"" + number + "\":{\"wonder_id\":" + number +
           R"(,"wonder_type":1,"wonder_name":"Wonder )" + number +
           R"(","description":"Yields %d cash (%d with a bonus).","min_level":)" +
           std::to_string(id % 15) + R"(,"wonder_level":)" + std::to_string(id % 12) +
           R"(,"coin":)" + std::to_string(id % 3 == 0 ? 0 : 5000 * id) + R"(,"cash":50,)" +
           R"("effect_value":5,"is_progress":)" + (building ? "1" : "0") +
           R"(,"start_time":600,"end_time":-3000,"collect_time":)" + std::to_string(60 * id) +
           R"(,"upgrade_time":3600})";
}

template <class Record>
std::string listAnswer(const char* list, int rows, Record record) {
    std::string members;
    for (int id = 1; id <= rows; ++id) members += (id > 1 ? "," : "") + record(id);
    return std::string(R"({"result_code":0,")") + list + R"(":{"1":{)" + members + "}}}";
}

// One build of a tab's list from a stored answer of `rows` records, again and again.
template <class Tab, class Record>
void buildListRepeatedly(benchmark::State& state, rapidjson::Document& stored, const char* list,
                         Record record) {
    useHostLog();
    engine::headless::HeadlessApp app(kWindow);
    loadPlayer();
    stored.Parse(listAnswer(list, static_cast<int>(state.range(0)), record).c_str());
    engine::RefPtr<Tab> tab(Tab::create());
    for (auto _ : state) {
        tab->renderList(true);
        state.PauseTiming();
        engine::AutoreleasePool::instance().drain();
        engine::Log::flush();
        state.ResumeTiming();
    }
}

void BM_BuildingList(benchmark::State& state) {
    buildListRepeatedly<BuildingBuyLayer>(state, GameData::getInstance()->m_buildingDoc,
                                          "building_list", buildingRecord);
}
BENCHMARK(BM_BuildingList)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_WonderList(benchmark::State& state) {
    buildListRepeatedly<WonderBuyLayer>(state, GameData::getInstance()->m_wonderDoc, "wonder_list",
                                        wonderRecord);
}
BENCHMARK(BM_WonderList)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

// The answer of a purchase of the list's middle building: its row, the header and the stored
// documents brought up to date.
void BM_BuildingAnswer(benchmark::State& state) {
    useHostLog();
    engine::headless::HeadlessApp app(kWindow);
    loadPlayer();
    const int rows = static_cast<int>(state.range(0));
    GameData::getInstance()->m_buildingDoc.Parse(
        listAnswer("building_list", rows, buildingRecord).c_str());
    engine::RefPtr<BuildingBuyLayer> tab(BuildingBuyLayer::create());
    tab->renderList(true);
    const int id = rows / 2;
    const std::string answer =
        R"({"result_code":0,"result_msg":"","BuildingBuyPopupType":0,)"
        R"("g_user_info":{"coin":800000,"income":48100},"building_info":[{"building_id":")" +
        std::to_string(id) + R"(","building_type":"1","building_count":9,"min_level":1,)" +
        R"("coin":)" + std::to_string(1000 * id) + "}]}";
    for (auto _ : state) {
        tab->responseBuildingBuy(answer);
        state.PauseTiming();
        engine::Log::flush();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildingAnswer)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

// One second of the wonder list's timer over 200 wonders.
void BM_WonderTick(benchmark::State& state) {
    useHostLog();
    engine::headless::HeadlessApp app(kWindow);
    loadPlayer();
    GameData::getInstance()->m_wonderDoc.Parse(
        listAnswer("wonder_list", static_cast<int>(state.range(0)), wonderRecord).c_str());
    engine::RefPtr<WonderBuyLayer> tab(WonderBuyLayer::create());
    tab->renderList(true);
    for (auto _ : state) tab->scheduleWonderTimer(1.0f);
    engine::Log::flush();
}
BENCHMARK(BM_WonderTick)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
