/*
 * Sets the log up inside a static's initializer, so repeat calls change nothing.
 */
#include "bench/HostLog.h"

#include <benchmark/benchmark.h>

#include "engine/Log.h"

void useHostLog() {
    static const bool ready = [] {
        engine::Log::toFile("/dev/null");
        engine::Log::bufferOutput();
        return true;
    }();
    benchmark::DoNotOptimize(ready);
}
