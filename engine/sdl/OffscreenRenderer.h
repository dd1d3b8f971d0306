#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/Size.h"
#include "engine/sdl/SceneRenderer.h"

namespace engine {
class Scene;
}

namespace engine::sdl {

// Renders scenes in software into a surface in memory: no display, no window, no GPU. For
// screenshots, tests and benchmarks.
class OffscreenRenderer {
public:
    // A surface of windowPoints x pixelsPerPoint pixels; null with error when it cannot be made.
    static std::unique_ptr<OffscreenRenderer> create(Size windowPoints, std::string& error,
                                                     float pixelsPerPoint = 1.0f);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    void render(const Scene* scene);
    // Writes what was rendered last as a PNG; false with error when it cannot.
    bool savePng(const std::string& path, std::string& error) const;

    int width() const { return m_surface->w; }
    int height() const { return m_surface->h; }
    // The colour at a pixel (origin top left) of the last render; opaque black outside.
    SDL_Color pixelAt(int x, int y) const;
    SDL_Surface* surface() const { return m_surface; }
    const SceneRenderer& sceneRenderer() const { return *m_scene; }

private:
    OffscreenRenderer(SDL_Surface* surface, SDL_Renderer* renderer, Size windowPoints,
                      float pixelsPerPoint);

    SDL_Surface* m_surface;
    SDL_Renderer* m_renderer;
    std::unique_ptr<SceneRenderer> m_scene;
};

}  // namespace engine::sdl
