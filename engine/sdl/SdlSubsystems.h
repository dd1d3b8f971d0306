#pragma once

#include <SDL2/SDL.h>

namespace engine::sdl {

// SDL's subsystems are counted per caller; the library itself (its D-Bus connection, used for
// input methods, among others) is only let go by SDL_Quit. The window and the sound give their
// subsystems back here, and the last one out shuts SDL down.
class SdlSubsystems {
public:
    // Zero on success, as SDL_InitSubSystem.
    static int acquire(Uint32 flags) { return SDL_InitSubSystem(flags); }
    static void release(Uint32 flags) {
        SDL_QuitSubSystem(flags);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
};

}  // namespace engine::sdl
