#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

// Counts the heap allocations made on the calling thread: every malloc, calloc, realloc and
// aligned allocation of the benchmark program, and so every operator new, which allocates
// through malloc. The list benchmarks report what one row costs with it. The counting wraps the
// C library's allocator for this program only; a sanitizer build brings its own allocator and
// counts nothing.
class AllocationCounter {
public:
    // False in a sanitizer build.
    static bool available();
    // Allocations this thread has made so far.
    static uint64_t count();

    // The allocations `work` makes on this thread.
    template <class Work>
    static uint64_t during(Work&& work) {
        const uint64_t before = count();
        work();
        return count() - before;
    }

    // Runs `work`, which builds `rows` rows, and shows what it allocated per row beside the
    // benchmark's figures (counter "allocs/row"; none in a sanitizer build).
    template <class Work>
    static void reportPerRow(benchmark::State& state, double rows, Work&& work) {
        const uint64_t made = during(work);
        if (available()) state.counters["allocs/row"] = static_cast<double>(made) / rows;
    }
};
