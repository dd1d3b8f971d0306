#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "core/GameData.h"
#include "engine/Log.h"
#include "tests/support/SampleAnswers.h"

namespace {

using Clock = std::chrono::steady_clock;

// The log as the desktop host has it (lines buffered, written once a frame), written away.
void useHostLog() {
    static const bool ready = [] {
        engine::Log::toFile("/dev/null");
        engine::Log::bufferOutput();
        return true;
    }();
    benchmark::DoNotOptimize(ready);
}

std::string answerOf(int kind) {
    return kind == 0 ? testsupport::sampleUserAnswer() : testsupport::sampleUnitListAnswer();
}

// The store's document that the answer goes into.
rapidjson::Document& documentOf(int kind) {
    GameData* store = GameData::getInstance();
    return kind == 0 ? store->m_userDoc : store->m_unitDoc;
}

// Storing an answer into a document that has stored it many times, against a plain parse of the
// same text in the same loop. Counters: the bytes of the text, the microseconds of each, and
// their ratio (the goal: at most 1.25).
void BM_StoreAgainstBareParse(benchmark::State& state) {
    useHostLog();
    const std::string text = answerOf(static_cast<int>(state.range(0)));
    rapidjson::Document& document = documentOf(static_cast<int>(state.range(0)));
    for (int i = 0; i < 100; ++i) GameData::setMemberDocument(document, text);

    Clock::duration parsing{};
    Clock::duration storing{};
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            rapidjson::Document bare;
            bare.Parse(text.data(), text.size());
            benchmark::DoNotOptimize(bare.IsObject());
        }
        const auto parsed = Clock::now();
        benchmark::DoNotOptimize(GameData::setMemberDocument(document, text));
        const auto stored = Clock::now();
        parsing += parsed - start;
        storing += stored - parsed;
        state.SetIterationTime(std::chrono::duration<double>(stored - parsed).count());
    }
    const double runs = static_cast<double>(state.iterations());
    const double parseMicros = std::chrono::duration<double, std::micro>(parsing).count() / runs;
    const double storeMicros = std::chrono::duration<double, std::micro>(storing).count() / runs;
    state.counters["text_bytes"] = static_cast<double>(text.size());
    state.counters["parse_us"] = parseMicros;
    state.counters["store_us"] = storeMicros;
    state.counters["store_per_parse"] = storeMicros / parseMicros;
    engine::Log::flush();
}
BENCHMARK(BM_StoreAgainstBareParse)
    ->ArgName("list")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

double residentMegabytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

double heapMegabytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
}

// Memory grown by storing the same answer 100 and then 10,000 times into one document (the
// goal: the second at most twice the first): the heap in use, which counts exactly what the
// document holds, and the resident memory, which also keeps what the heap has not handed back.
// With the document's pool after each.
void BM_StoreMemory(benchmark::State& state) {
    useHostLog();
    const std::string text = answerOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const double heapBefore = heapMegabytes();
        const double residentBefore = residentMegabytes();
        rapidjson::Document document;
        int stores = 0;
        auto storeUntil = [&](int count, const char* suffix) {
            for (; stores < count; ++stores) GameData::setMemberDocument(document, text);
            state.counters[std::string("heap_") + suffix] = heapMegabytes() - heapBefore;
            state.counters[std::string("rss_") + suffix] = residentMegabytes() - residentBefore;
            state.counters[std::string("pool_") + suffix] =
                static_cast<double>(document.GetAllocator().Capacity()) / 1e6;
        };
        storeUntil(100, "100_MB");
        storeUntil(10000, "10000_MB");
        engine::Log::flush();
    }
}
BENCHMARK(BM_StoreMemory)
    ->ArgName("list")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
