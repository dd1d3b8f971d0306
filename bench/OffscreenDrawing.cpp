/*
 * Makes one offscreen target and renders the app's running scene into it, once before the loop and
 * once per iteration.
 */
#include "bench/OffscreenDrawing.h"

#include <string>

#include "engine/headless/HeadlessApp.h"
#include "engine/sdl/OffscreenRenderer.h"

bool drawEachIteration(benchmark::State& state, engine::headless::HeadlessApp& app,
                       engine::Size window) {
    std::string error;
    auto target = engine::sdl::OffscreenRenderer::create(window, error);
    if (!target) {
        state.SkipWithError(error.c_str());
        return false;
    }
    // Untimed, since the clock starts with the loop.
    target->render(app.runningScene());
    for (auto _ : state) target->render(app.runningScene());
    return true;
}
