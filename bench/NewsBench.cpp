// The news lists: a message list of 500 mixed cards and a world chat of 500 lines, each built
// from the news document, against making the same labels and nine-slices bare in the same run
// (bench/BenchGoals: at most twice as long).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/HostLog.h"
#include "core/GameData.h"
#include "engine/AutoreleasePool.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/headless/NodeFinder.h"
#include "popups/MessageLayer.h"
#include "popups/WorldMsgLayer.h"

namespace {

using namespace engine;

constexpr Size kWindow{640.0f, 960.0f};
// A tab without a type of its own: the list shows every item.
constexpr int kEveryTab = 0;

// One item of each kind in turn: a message, a battle report, a boss notice, a broadcast.
std::string newsItem(int index) {
    static const char* const kDetails[] = {
        R"({\"comment\":\"Hold the bridge until the relief column arrives at dawn.\"})",
        (R"({\"isWin\":false,\"use_stamina\":50,\"coin\":-123456,\"oil\":-300,\"health\":12,)"
         R"(\"enemy_trophy_change\":-8})"),
        R"({\"boss_id\":\"1\",\"battle_id\":501})",
        R"({\"comment\":\"Muster at the river crossing.\"})",
    };
    const int type = index % 4 + 1;
    return R"({"sender_id":)" + std::to_string(2000 + index) + R"(,"news_type":)" +
           std::to_string(type) + R"(,"sender_name":"Sender )" + std::to_string(index) +
           R"(","nation_id":)" + std::to_string(index % 8 + 1) +
           R"(,"create_datetime":"2024-03-02 18:40:00","news_data":")" + kDetails[type - 1] +
           R"("})";
}

std::string worldLine(int index) {
    return R"({"sender_id":)" + std::to_string(2000 + index) + R"(,"sender_name":"Sender )" +
           std::to_string(index) + R"(","nation_id":)" + std::to_string(index % 8 + 1) +
           R"(,"create_datetime":"2024-03-02 18:40:00","news_data":"Line )" +
           std::to_string(index) + R"( of the world chat, long enough to take a second line."})";
}

// The news document holding `count` entries made by `entry`, with a boss, and a player of the
// saved veteran's level (battle reports offer Battle without Raid).
void storeNews(int count, std::string (*entry)(int)) {
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? "," : "") + entry(i);
    GameData* store = GameData::getInstance();
    store->m_newsDoc.Parse((R"({"result_code":0,"result_msg":"","news_data":{"news_list":[)" +
                            list +
                            R"(]},"boss_data":{"1":{"boss_name":"Iron Colossus","level":30,)"
                            R"("grade":7,"reward":50000}}})")
                               .c_str());
    store->m_userDoc.Parse(R"({"g_user_info":{"user_id":2001,"level":12}})");
}

// What a built screen is made of: the texts of its labels and its nine-slices' pictures.
struct Parts {
    struct Text {
        std::string text;
        std::string font;
        float size;
        Size dimensions;
        LabelOverflow overflow;
    };
    std::vector<Text> labels;
    std::vector<std::string> frames;
};

Parts partsOf(const Node* screen) {
    Parts parts;
    for (auto* label : headless::NodeFinder::byType<Label>(screen)) {
        parts.labels.push_back({label->getString(), label->getFontFile(), label->getFontSize(),
                                label->getDimensions(), label->getOverflow()});
    }
    for (auto* frame : headless::NodeFinder::byType<Scale9Sprite>(screen)) {
        parts.frames.push_back(frame->getFile());
    }
    return parts;
}

template <class Build>
void buildScreens(benchmark::State& state, Build build) {
    AllocationCounter::reportPerRow(state, static_cast<double>(state.range(0)), build);
    AutoreleasePool::instance().drain();
    size_t nodes = 0;
    for (auto _ : state) {
        Node* screen = build();
        benchmark::DoNotOptimize(screen);
        state.PauseTiming();
        nodes = headless::NodeFinder::byType<Node>(screen).size();
        AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}

// The baseline: the screen's labels and nine-slices, the same texts in the same bounds and the
// same pictures, made bare.
void buildBare(benchmark::State& state, const Parts& parts) {
    auto makeParts = [&] {
        for (const auto& text : parts.labels) {
            Label* label = Label::create("", text.font, text.size, text.dimensions);
            label->setOverflow(text.overflow);
            label->setString(text.text);
            benchmark::DoNotOptimize(label);
        }
        for (const auto& frame : parts.frames) {
            benchmark::DoNotOptimize(Scale9Sprite::create(frame));
        }
    };
    AllocationCounter::reportPerRow(state, static_cast<double>(state.range(0)), makeParts);
    AutoreleasePool::instance().drain();
    for (auto _ : state) {
        makeParts();
        state.PauseTiming();
        AutoreleasePool::instance().drain();
        state.ResumeTiming();
    }
    state.counters["labels"] = static_cast<double>(parts.labels.size());
    state.counters["frames"] = static_cast<double>(parts.frames.size());
}

Node* messageList() {
    return MessageLayer::create(kEveryTab, 0);
}

Node* worldChat() {
    return WorldMsgLayer::create();
}

void BM_MessageLayer(benchmark::State& state) {
    useHostLog();
    headless::HeadlessApp app(kWindow);
    storeNews(static_cast<int>(state.range(0)), newsItem);
    buildScreens(state, messageList);
}
BENCHMARK(BM_MessageLayer)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_MessageLayerPartsBare(benchmark::State& state) {
    useHostLog();
    headless::HeadlessApp app(kWindow);
    storeNews(static_cast<int>(state.range(0)), newsItem);
    const Parts parts = partsOf(messageList());
    AutoreleasePool::instance().drain();
    buildBare(state, parts);
}
BENCHMARK(BM_MessageLayerPartsBare)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_WorldMsgLayer(benchmark::State& state) {
    useHostLog();
    headless::HeadlessApp app(kWindow);
    storeNews(static_cast<int>(state.range(0)), worldLine);
    buildScreens(state, worldChat);
}
BENCHMARK(BM_WorldMsgLayer)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_WorldMsgLayerPartsBare(benchmark::State& state) {
    useHostLog();
    headless::HeadlessApp app(kWindow);
    storeNews(static_cast<int>(state.range(0)), worldLine);
    const Parts parts = partsOf(worldChat());
    AutoreleasePool::instance().drain();
    buildBare(state, parts);
}
BENCHMARK(BM_WorldMsgLayerPartsBare)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
