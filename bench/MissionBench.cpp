// The mission screen with a long list: building and laying out 300 open missions of one type,
// against making the same labels, sprites and nine-slices bare in the same run, with the rows'
// texts and pictures (goal in bench/main.cpp: at most twice the baseline).

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "army/MissionLayer.h"
#include "army/MissionRow.h"
#include "bench/AllocationCounter.h"
#include "core/GameData.h"
#include "engine/AutoreleasePool.h"
#include "engine/Label.h"
#include "engine/MenuItemSprite.h"
#include "engine/ProgressTimer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/headless/NodeFinder.h"
#include "ui/Common.h"

namespace {

using namespace engine;

constexpr Size kWindow{640.0f, 960.0f};

// Missions of type 0 open at level 1, each needing two kinds of unit and finding a third.
std::string missionDocument(int missions) {
    std::string list;
    for (int i = 1; i <= missions; ++i) {
        list += (i > 1 ? "," : "") + std::string(R"({"mission_id":)") + std::to_string(i) +
                R"(,"mission_type":0,"mission_name":"Mission )" + std::to_string(i) +
                R"(","min_level":1,"mission_rank":1,"progress":3,"progress_max":10,)"
                R"("coin_min":1200,"coin_max":1800,"reward_exp":12,"loot_unit_id":301,)"
                R"("loot_rate":20,"required_energy":8,"required_friend":1,)"
                R"("required_unit1_count":6,"required_unit1_type":1,"required_unit1_id":101,)"
                R"("required_unit2_count":3,"required_unit2_type":2,"required_unit2_id":201})";
    }
    return R"({"result_code":0,"mission_type":[{"mission_type":0,"type_name":"Border Patrol",)"
           R"("min_level":1}],"mission_main_data":{"mission_list":[)" +
           list + "]}}";
}

constexpr const char* kUnitDocument =
    R"({"result_code":0,"unit_list":{"1":{"101":{"unit_id":101,"unit_type":1,"unit_count":10}},)"
    R"("2":{"201":{"unit_id":201,"unit_type":2,"unit_count":1}}}})";
constexpr const char* kUserDocument =
    R"({"result_code":0,"g_user_info":{"level":30,"nation_id":2,"radar_time":0}})";

// The documents the screen draws from, for the run.
class MissionDocuments {
public:
    explicit MissionDocuments(int missions) {
        GameData* store = GameData::getInstance();
        store->m_missionDoc.Parse(missionDocument(missions).c_str());
        store->m_unitDoc.Parse(kUnitDocument);
        store->m_userDoc.Parse(kUserDocument);
    }
    ~MissionDocuments() {
        GameData* store = GameData::getInstance();
        store->m_missionDoc.SetNull();
        store->m_unitDoc.SetNull();
        store->m_userDoc.SetNull();
    }
};

// The labels, sprites and nine-slices one row builds, with their texts and pictures, read from
// a row built for the purpose: the nodes of its tree, and the pictures its menu items and
// progress bar hold outside it.
struct RowNodes {
    struct Text {
        std::string text;
        std::string font;
        float size;
    };
    std::vector<Text> labels;
    std::vector<std::string> sprites;
    std::vector<std::string> nineSlices;

    size_t count() const { return labels.size() + sprites.size() + nineSlices.size(); }
};

void addHeldOutsideTheTree(std::initializer_list<const Node*> images, RowNodes& nodes) {
    for (const Node* image : images) {
        const auto* sprite = dynamic_cast<const Sprite*>(image);
        if (sprite && !sprite->getParent()) nodes.sprites.push_back(sprite->getFile());
    }
}

RowNodes rowNodes(MissionLayer* screen) {
    MissionRow* row = MissionRow::create(screen, 0, {});
    RowNodes nodes;
    for (const Label* label : headless::NodeFinder::byType<Label>(row)) {
        nodes.labels.push_back({label->getString(), label->getFontFile(), label->getFontSize()});
    }
    for (const Sprite* sprite : headless::NodeFinder::byType<Sprite>(row)) {
        nodes.sprites.push_back(sprite->getFile());
    }
    for (const Scale9Sprite* slice : headless::NodeFinder::byType<Scale9Sprite>(row)) {
        nodes.nineSlices.push_back(slice->getFile());
    }
    for (const MenuItemSprite* item : headless::NodeFinder::byType<MenuItemSprite>(row)) {
        addHeldOutsideTheTree({item->getSelectedImage(), item->getDisabledImage()}, nodes);
    }
    for (const ProgressTimer* bar : headless::NodeFinder::byType<ProgressTimer>(row)) {
        addHeldOutsideTheTree({bar->getSprite()}, nodes);
    }
    AutoreleasePool::instance().drain();
    return nodes;
}

void BM_MissionScreenBuild(benchmark::State& state) {
    headless::HeadlessApp app(kWindow);
    const int missions = static_cast<int>(state.range(0));
    MissionDocuments documents(missions);
    AllocationCounter::reportPerRow(state, missions, [] { MissionLayer::create(0); });
    AutoreleasePool::instance().drain();
    for (auto _ : state) {
        MissionLayer* screen = MissionLayer::create(0);
        benchmark::DoNotOptimize(screen);
        state.PauseTiming();
        if (static_cast<int>(screen->getMissionList()->getChildren().size()) != missions) {
            state.SkipWithError("the list does not hold every mission");
        }
        AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MissionScreenBuild)->Arg(300)->Unit(benchmark::kMillisecond);

// The baseline: the same labels, sprites and nine-slices as the rows, with their texts and
// pictures, made bare.
void BM_MissionNodesBare(benchmark::State& state) {
    headless::HeadlessApp app(kWindow);
    const int missions = static_cast<int>(state.range(0));
    MissionDocuments documents(1);
    const RowNodes perRow = rowNodes(MissionLayer::create(0));
    auto makeRows = [&] {
        for (int i = 0; i < missions; ++i) {
            for (const RowNodes::Text& label : perRow.labels) {
                benchmark::DoNotOptimize(Label::create(label.text, label.font, label.size));
            }
            for (const std::string& file : perRow.sprites) {
                benchmark::DoNotOptimize(Sprite::create(file));
            }
            for (const std::string& file : perRow.nineSlices) {
                benchmark::DoNotOptimize(Scale9Sprite::create(file));
            }
        }
    };
    AllocationCounter::reportPerRow(state, missions, makeRows);
    AutoreleasePool::instance().drain();
    for (auto _ : state) {
        makeRows();
        state.PauseTiming();
        AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(missions * perRow.count());
}
BENCHMARK(BM_MissionNodesBare)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
