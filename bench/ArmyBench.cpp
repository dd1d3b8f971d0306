// The army's two long lists: the unit catalogue with 500 units of one type, and the combine list
// with 500 tiles, each built and laid out from the stored unit document. Each is measured
// against making, bare, as many engine labels, sprites and nine-slices as its screen holds, in
// the same run (the goal: at most twice that).

#include <benchmark/benchmark.h>

#include <string>

#include "army/UnitBuyLayer.h"
#include "army/UnitCombineLayer.h"
#include "bench/AllocationCounter.h"
#include "bench/HostLog.h"
#include "core/GameData.h"
#include "engine/AutoreleasePool.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/headless/NodeFinder.h"

namespace {

constexpr engine::Size kWindow{640.0f, 960.0f};
constexpr int kLastGrade = 15;
constexpr int kFirstGrade = 2;

// unit/main with `count` units: all of type 1 for the catalogue (level 1, coin priced, held);
// for the combine list spread over the types 1 to 4 and the grades, none with an oil price.
std::string unitAnswer(int count, bool spread) {
    // Each unit below is held 3 times, so 500 units give a total of 1500.
    std::string text = R"({"result_code":0,"result_msg":"","unit_list":{"unit_count":)" +
                       std::to_string(count * 3) + R"(,"user_allowed_unit_count":120)";
    for (int type = 1; type <= (spread ? 4 : 1); ++type) {
        text += ",\"" + std::to_string(type) + "\":{";
        // The spread divides by the four types, 125 each for 500; a count that is not a multiple
        // of 4 would lose its remainder and build fewer rows than the benchmark divides by.
        const int perType = spread ? count / 4 : count;
        for (int index = 0; index < perType; ++index) {
            // Type 2 starts at id 2000, so ids stay distinct across the types as long as a type
            // has at most 1000 units.
            const std::string id = std::to_string(type * 1000 + index);
            // The spread runs through the 14 grades 2 to 15 and starts over: index 13 gets grade
            // 15, index 14 grade 2 again.
            const int grade = spread ? kFirstGrade + index % (kLastGrade - kFirstGrade + 1) : 2;
            text += std::string(index == 0 ? "" : ",") + "\"" + id + "\":{\"unit_id\":" + id +
                    ",\"unit_type\":" + std::to_string(type) + ",\"unit_name\":\"Rifle Squad " +
                    std::to_string(index) + "\",\"grade\":" + std::to_string(grade) +
                    R"(,"plus":0,"attack":1234,"defense":987,"upkeep":12,"unit_count":3,)"
                    R"("min_level":1,"coin":650,"cash":0,"oil":0,"resold_coin":325})";
        }
        text += "}";
    }
    return text + "}}";
}

// The player's level 30 and 5000 coins lie above each unit's minimum level of 1 and price of 650.
void storeDocuments(int count, bool spread) {
    GameData* store = GameData::getInstance();
    GameData::setMemberDocument(
        store->m_userDoc,
        R"({"result_code":0,"result_msg":"","g_user_info":{"user_id":7,"level":30,"coin":5000,)"
        R"("cash":100,"oil":100,"upkeep":1234,"rank":0,"wonder_effect":{"UNIT_BATTLE":5}}})");
    // Emptied first, so that units stored by an earlier benchmark, such as the catalogue's, do not
    // stay in the list of the next one.
    store->m_unitDoc.SetObject();
    GameData::setMemberDocument(store->m_unitDoc, unitAnswer(count, spread));
}

// Returns the base type, as buildCombineList does, so that either function fits the Build
// parameter of the benchmark templates.
engine::Node* buildCatalogue() {
    UnitBuyLayer* screen = UnitBuyLayer::create(false, {});
    screen->renderList(true);
    return screen;
}

engine::Node* buildCombineList() {
    UnitCombineLayer* screen = UnitCombineLayer::create(false, {});
    screen->renderList(true);
    return screen;
}

// What the screen holds, by the kinds the baseline makes.
struct NodeCounts {
    size_t labels = 0;
    size_t sprites = 0;
    size_t nineSlices = 0;
};

NodeCounts countNodes(const engine::Node* screen) {
    using engine::headless::NodeFinder;
    // The values follow the order of the fields in NodeCounts: labels, sprites, nine-slices.
    return {NodeFinder::byType<engine::Label>(screen).size(),
            NodeFinder::byType<engine::Sprite>(screen).size(),
            NodeFinder::byType<engine::Scale9Sprite>(screen).size()};
}

// The same count of each kind, made bare: no parent, no place.
void makeBare(const NodeCounts& counts) {
    for (size_t i = 0; i < counts.labels; ++i) {
        // The number gives each label its own text, as the unit names in the stored document have.
        // DoNotOptimize keeps the compiler from dropping a result that nothing uses.
        benchmark::DoNotOptimize(engine::Label::create("Rifle Squad " + std::to_string(i),
                                                       "fonts/OrbitronNanum-Black.ttf", 20));
    }
    for (size_t i = 0; i < counts.sprites; ++i) {
        benchmark::DoNotOptimize(engine::Sprite::create("image/unit/unit_101.png"));
    }
    for (size_t i = 0; i < counts.nineSlices; ++i) {
        benchmark::DoNotOptimize(engine::Scale9Sprite::create("image/common/box/box1.png",
                                                              engine::Rect(0, 0, 640, 80),
                                                              engine::Rect(36, 36, 568, 8)));
    }
}

// Build is the screen to make and Spread the shape of the document it reads; the two have to
// match, the catalogue with one type and the combine list with four. The document is stored once
// and read again by each build.
template <engine::Node* (*Build)(), bool Spread>
void BM_ArmyList(benchmark::State& state) {
    useHostLog();
    engine::headless::HeadlessApp app(kWindow);
    storeDocuments(static_cast<int>(state.range(0)), Spread);
    // This build counts allocations and runs before the timed loop, so work that only a first
    // build does stays out of the times.
    AllocationCounter::reportPerRow(state, static_cast<double>(state.range(0)), Build);
    engine::Log::flush();
    engine::AutoreleasePool::instance().drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Build());
        // Writing out the log and freeing the screen happen with the clock stopped, so the time
        // covers building alone. Draining in each round also keeps finished screens from piling up
        // in memory.
        state.PauseTiming();
        engine::Log::flush();
        engine::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
}

template <engine::Node* (*Build)(), bool Spread>
void BM_ArmyListNodesBare(benchmark::State& state) {
    useHostLog();
    engine::headless::HeadlessApp app(kWindow);
    storeDocuments(static_cast<int>(state.range(0)), Spread);
    // The counts come from a real build of the same screen, so the baseline follows along when a
    // row gains or loses a node. They are plain numbers and outlast the screen, which the drain
    // below lets go before the bare nodes are made.
    const NodeCounts counts = countNodes(Build());
    engine::Log::flush();
    engine::AutoreleasePool::instance().drain();
    AllocationCounter::reportPerRow(state, static_cast<double>(state.range(0)),
                                    [&] { makeBare(counts); });
    engine::AutoreleasePool::instance().drain();
    for (auto _ : state) {
        makeBare(counts);
        state.PauseTiming();
        // The bare nodes have no parent to hold them, so the drain frees them here, outside the
        // measured time.
        engine::AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    // Shows how many nodes one round makes, all three kinds together, beside the time.
    state.counters["nodes"] =
        static_cast<double>(counts.labels + counts.sprites + counts.nineSlices);
}

// Gives the template instance a plain name: the comma between its template arguments would split
// it into two arguments of the registering macro.
void BM_UnitCatalogueBuild(benchmark::State& state) {
    BM_ArmyList<&buildCatalogue, false>(state);
}
void BM_UnitCatalogueNodesBare(benchmark::State& state) {
    BM_ArmyListNodesBare<&buildCatalogue, false>(state);
}
void BM_CombineListBuild(benchmark::State& state) {
    BM_ArmyList<&buildCombineList, true>(state);
}
void BM_CombineListNodesBare(benchmark::State& state) {
    BM_ArmyListNodesBare<&buildCombineList, true>(state);
}

// The 500 reaches the benchmarks as state.range(0), where it sets both the units stored and the
// rows that the allocations are divided by.
#define ARMY_LIST_BENCHMARK(name) BENCHMARK(name)->Arg(500)->Unit(benchmark::kMillisecond)

ARMY_LIST_BENCHMARK(BM_UnitCatalogueBuild);
ARMY_LIST_BENCHMARK(BM_UnitCatalogueNodesBare);
ARMY_LIST_BENCHMARK(BM_CombineListBuild);
ARMY_LIST_BENCHMARK(BM_CombineListNodesBare);

}  // namespace
