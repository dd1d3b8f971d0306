#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Size.h"
#include "engine/sdl/InputTranslator.h"
#include "engine/sdl/SceneRenderer.h"

namespace engine::sdl {

// The desktop window: shows the director's running scene and feeds it the mouse and the
// keyboard. The window shows the director's window size in points, made smaller as a whole
// when the display is too small for it. Each frame: the events, one director step of the real
// time since the last frame, and the drawing, but only when the scene's look changed (or the
// window was uncovered): a still screen costs no drawing. At the director's animation interval
// (60 a second).
class GameWindow {
public:
    struct Hooks {
        // The window was minimised / brought back (the application going to the background).
        std::function<void()> onBackground;
        std::function<void()> onForeground;
        // The Escape key, the phone's back key.
        std::function<void()> onBackKey;
    };

    // Null with error when there is no display or the window cannot be made.
    static std::unique_ptr<GameWindow> open(const std::string& title, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    // Runs frames until the window is closed or close() is called.
    void run();
    // One frame of dt seconds without waiting (tests drive the window with it).
    void runFrame(double dt);
    // Ends run() after the current frame.
    void close() { m_open = false; }
    bool isOpen() const { return m_open; }

    SDL_Window* window() const { return m_window; }
    InputTranslator& input() { return m_input; }
    // The frames drawn and presented so far.
    uint64_t framesDrawn() const { return m_framesDrawn; }

private:
    GameWindow(SDL_Window* window, SDL_Renderer* renderer, Size points);
    void pollEvents();
    void handleWindowEvent(const SDL_WindowEvent& event);
    void drawIfChanged();

    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    std::unique_ptr<SceneRenderer> m_scene;
    InputTranslator m_input;
    Hooks m_hooks;
    bool m_open = true;
    bool m_minimised = false;
    bool m_mustDraw = true;
    uint64_t m_drawnLook = 0;
    uint64_t m_framesDrawn = 0;
};

}  // namespace engine::sdl
