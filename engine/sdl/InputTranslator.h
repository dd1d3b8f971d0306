#pragma once

#include <SDL2/SDL.h>

#include "engine/Size.h"
#include "engine/Vec2.h"

namespace engine::sdl {

// Turns a window's SDL events into the engine's input: the left mouse button pressed, dragged
// and released is a touch (id kMouseTouchId) through the director's dispatcher, the wheel
// scrolls the scroll view under the pointer, typed text goes to the focused edit box, Return
// ends its editing and Backspace takes its last letter away.
class InputTranslator {
public:
    static constexpr int kMouseTouchId = 0;

    // windowPoints: the director's window; windowPixels: the SDL window's size in the units of
    // its mouse events.
    InputTranslator(Size windowPoints, Size windowPixels);

    void setWindowPixels(Size windowPixels) { m_windowPixels = windowPixels; }
    // Handles one event; false for events it has no use for.
    bool handle(const SDL_Event& event);
    // Starts SDL's text input while an edit box has the focus, so that input methods (Korean)
    // compose into it, and stops it otherwise. Called once a frame.
    void syncTextInput();
    // A lost window focus ends a press in progress as cancelled.
    void cancelPress();
    // A whole tap at a point of the window, through the dispatcher as a click would go.
    void tapAt(Vec2 windowPoint);

    // Mouse coordinates (origin top left) to window points (origin bottom left).
    Vec2 toWindowPoint(int x, int y) const;
    bool isPressed() const { return m_pressed; }

private:
    void pressAt(Vec2 point);
    void dragTo(Vec2 point);
    void releaseAt(Vec2 point);
    bool typeText(const char* utf8);
    bool pressKey(SDL_Keycode key);

    Size m_windowPoints;
    Size m_windowPixels;
    bool m_pressed = false;
    Vec2 m_pointer;
};

}  // namespace engine::sdl
