/*
 * Owns an SDL software renderer that draws into a 32-bit surface in memory, so a scene's pixels
 * can be saved or read back. create() takes the steps that can fail and passes the finished
 * surface and renderer to the private constructor, which builds the scene renderer on them.
 * render() leaves its picture in the surface, and savePng() and pixelAt() read it from there.
 */
#include "engine/sdl/OffscreenRenderer.h"

#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstring>

namespace engine::sdl {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(Size windowPoints, std::string& error,
                                                             float pixelsPerPoint) {
    // Rounded as SceneRenderer rounds its viewport, so the two agree: 333 points at 1.5 pixels
    // each make 499.5, hence 500.
    const int width = static_cast<int>(std::lround(windowPoints.width * pixelsPerPoint));
    const int height = static_cast<int>(std::lround(windowPoints.height * pixelsPerPoint));
    if (width <= 0 || height <= 0) {
        error = "the window has no area";
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("cannot make a surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("cannot make a software renderer: ") + SDL_GetError();
        // No object owns the surface yet, so it would leak on this path.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<OffscreenRenderer>(
        new OffscreenRenderer(surface, renderer, windowPoints, pixelsPerPoint));
}

OffscreenRenderer::OffscreenRenderer(SDL_Surface* surface, SDL_Renderer* renderer,
                                     Size windowPoints, float pixelsPerPoint)
    : m_surface(surface),
      m_renderer(renderer),
      m_scene(std::make_unique<SceneRenderer>(renderer, windowPoints, pixelsPerPoint)) {}

OffscreenRenderer::~OffscreenRenderer() {
    // Textures belong to the renderer: they go before it.
    m_scene.reset();
    SDL_DestroyRenderer(m_renderer);
    SDL_FreeSurface(m_surface);
}

void OffscreenRenderer::render(const Scene* scene) {
    m_scene->render(scene);
    // SDL may hold draw commands back in a batch; flushing puts them into the surface before it is
    // read.
    SDL_RenderFlush(m_renderer);
}

bool OffscreenRenderer::savePng(const std::string& path, std::string& error) const {
    if (IMG_SavePNG(m_surface, path.c_str()) != 0) {
        error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

SDL_Color OffscreenRenderer::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) return {0, 0, 0, 255};
    // Rows are pitch bytes apart, which may be more than width x 4.
    const auto* row = static_cast<const uint8_t*>(m_surface->pixels) + y * m_surface->pitch;
    uint32_t value = 0;
    std::memcpy(&value, row + x * 4, 4);
    SDL_Color color;
    SDL_GetRGBA(value, m_surface->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

}  // namespace engine::sdl
