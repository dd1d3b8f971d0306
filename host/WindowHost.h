#pragma once

#include <optional>
#include <string>

#include "engine/Config.h"
#include "engine/Size.h"

class AppDelegate;

// The game in a desktop window: real time at 60 frames a second, the mouse as the finger, the
// keyboard for edit boxes, labels measured with the fonts that draw them, and sound. Minimising
// the window sends the game to the background; closing it ends the program.
class WindowHost {
public:
    static constexpr const char* kTitle = "game";

    // Wires the services, opens a window of windowSize points, launches the game and plays it
    // until the window is closed or the game quits. The exit status (the game's own when it
    // quits, else 0), or nothing with error when the game cannot start.
    static std::optional<int> run(const engine::Config& config, engine::Size windowSize,
                                  AppDelegate& delegate, std::string& error);
};
