#pragma once

#include <string>

namespace engine::sdl {

// What the desktop host asks of the window backend besides the window itself (GameWindow):
// before the first scene, the real font metrics (and sound for a window); after a headless run,
// a screenshot of the running scene.
class WindowBackend {
public:
    // Whether a display is there to open a window on ($DISPLAY or $WAYLAND_DISPLAY set).
    static bool hasDisplay();
    // Labels measured with the fonts that draw them. Call before any label is made.
    static void installTextMeasurer();
    // Effects and music through SDL_mixer (silent without a device or files).
    static void installAudio();

    // Draws the director's running scene in software into a PNG of the window's size; false
    // with error when it cannot be drawn or written.
    static bool writeScreenshot(const std::string& path, std::string& error);
};

}  // namespace engine::sdl
