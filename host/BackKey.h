#pragma once

#include <optional>

#include "engine/Vec2.h"

namespace engine::sdl {
class InputTranslator;
}

// The phone's back key on the desktop (Escape): a tap on the main scene's back button in the top
// status bar, dispatched as a finger's would be. So whatever lies above the bar in the touch
// order (a modal popup, a dialog) takes the key first, exactly as it would take the finger.
class BackKey {
public:
    // The back button's centre in window points, while the main scene shows it.
    static std::optional<engine::Vec2> buttonPoint();
    // Taps the back button; false (and nothing dispatched) when no back button is shown.
    static bool press(engine::sdl::InputTranslator& input);
};
