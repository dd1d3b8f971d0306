#pragma once

#include <benchmark/benchmark.h>

#include "engine/Size.h"

namespace engine::headless {
class HeadlessApp;
}  // namespace engine::headless

// Draws the app's running scene with the window renderer onto an offscreen target of the
// window's size, once per iteration after one drawing that fills the image and text caches.
// False, with the benchmark skipped, when no offscreen target can be made.
bool drawEachIteration(benchmark::State& state, engine::headless::HeadlessApp& app,
                       engine::Size window);
