// Storing server answers: a 5 KB user answer and a 200 KB unit list, each stored into a document
// that has stored it many times, against a bare parse of the same text (bench/main.cpp: at most
// 1.25 times its time), and the memory grown by storing one 10,000 times against 100 times (at
// most twice).

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench/HostLog.h"
#include "core/GameData.h"
#include "engine/Log.h"
#include "tests/support/SampleAnswers.h"

namespace {

// Argument "list": 0 the user answer, 1 the unit list.
std::string answerOf(const benchmark::State& state) {
    return state.range(0) == 0 ? testsupport::sampleUserAnswer()
                               : testsupport::sampleUnitListAnswer();
}

void BM_BareParse(benchmark::State& state) {
    const std::string text = answerOf(state);
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document.IsObject());
    }
    state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_BareParse)->ArgName("list")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Store(benchmark::State& state) {
    useHostLog();
    const std::string text = answerOf(state);
    GameData* store = GameData::getInstance();
    rapidjson::Document& document = state.range(0) == 0 ? store->m_userDoc : store->m_unitDoc;
    for (int i = 0; i < 100; ++i) GameData::setMemberDocument(document, text);
    for (auto _ : state) benchmark::DoNotOptimize(GameData::setMemberDocument(document, text));
    engine::Log::flush();
    state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_Store)->ArgName("list")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

double heapMegabytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
}

double residentMegabytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// Memory grown by storing the answer so many times into a new document: the heap in use, which
// counts exactly what the document holds, and the resident memory, which also keeps what the heap
// has not handed back to the system (so it grows only in the first run of a process).
void BM_StoreMemory(benchmark::State& state) {
    useHostLog();
    const std::string text = answerOf(state);
    for (auto _ : state) {
        const double heapBefore = heapMegabytes();
        const double residentBefore = residentMegabytes();
        rapidjson::Document document;
        for (int64_t i = 0; i < state.range(1); ++i) GameData::setMemberDocument(document, text);
        state.counters["heap_MB"] = heapMegabytes() - heapBefore;
        state.counters["rss_MB"] = residentMegabytes() - residentBefore;
        state.counters["pool_MB"] = static_cast<double>(document.GetAllocator().Capacity()) / 1e6;
        engine::Log::flush();
    }
}
BENCHMARK(BM_StoreMemory)
    ->ArgNames({"list", "stores"})
    ->Args({0, 100})
    ->Args({0, 10000})
    ->Args({1, 100})
    ->Args({1, 10000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
