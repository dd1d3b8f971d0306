#pragma once

#include <string>

#include "engine/sdl/GameWindow.h"

namespace engine::sdl {

// What the desktop host asks of the window backend, in the order it asks: before the first
// scene, the real font metrics (and sound for a window); then either the window's frame loop
// or, after a headless run, a screenshot of the running scene.
class WindowBackend {
public:
    // Whether a display is there to open a window on ($DISPLAY or $WAYLAND_DISPLAY set).
    static bool hasDisplay();
    // Labels measured with the fonts that draw them. Call before any label is made.
    static void installTextMeasurer();
    // Effects and music through SDL_mixer (silent without a device or files).
    static void installAudio();

    // Opens the window on the director's running scene and runs frames until it is closed;
    // false with error when no window can be opened.
    static bool runWindow(const std::string& title, const GameWindow::Hooks& hooks,
                          std::string& error);
    // Draws the director's running scene in software into a PNG of the window's size; false
    // with error when it cannot be drawn or written.
    static bool writeScreenshot(const std::string& path, std::string& error);
};

}  // namespace engine::sdl
