/*
 * Plugs the SDL implementations of text measuring and audio into the engine's global hooks, and
 * draws the director's running scene offscreen for a screenshot.
 */
#include "engine/sdl/WindowBackend.h"

#include <cstdlib>
#include <memory>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "engine/sdl/SdlAudioEngine.h"
#include "engine/sdl/TtfTextMeasurer.h"

namespace engine::sdl {

namespace {

// A variable set to empty text counts as not set.
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

bool WindowBackend::hasDisplay() {
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

void WindowBackend::installTextMeasurer() {
    TtfTextMeasurer::install();
}

void WindowBackend::installAudio() {
    AudioEngine::setInstance(std::make_unique<SdlAudioEngine>());
}

bool WindowBackend::writeScreenshot(const std::string& path, std::string& error) {
    Director* director = Director::getInstance();
    // Both creating the target and saving the file receive the error text and can make the result
    // false; the drawing between them reports nothing back.
    std::unique_ptr<OffscreenRenderer> target =
        OffscreenRenderer::create(director->getWindowSize(), error);
    if (!target) return false;
    target->render(director->getRunningScene());
    return target->savePng(path, error);
}

}  // namespace engine::sdl
