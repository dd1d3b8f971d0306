#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

#include "engine/sdl/ImageCache.h"

namespace engine::sdl {

// Copies of image parts scaled once, smoothly, to the pixel size they are drawn at, for
// renderers that scale in software: there a scaled blended copy costs several times a plain
// one, and most images of a screen keep their size from frame to frame (the design canvas
// scales them all by the same factor). A size is copied the second time it is asked for, so an
// animation's passing sizes cost no copies; a copy unused for kIdleFrames frames is dropped.
class ScaledImageCache {
public:
    static constexpr uint64_t kIdleFrames = 120;
    static constexpr int kLargestSide = 4096;

    explicit ScaledImageCache(SDL_Renderer* renderer);
    ~ScaledImageCache();
    ScaledImageCache(const ScaledImageCache&) = delete;
    ScaledImageCache& operator=(const ScaledImageCache&) = delete;

    struct Copy {
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // the part may be opaque where the whole image is not
        uint64_t lastUsed = 0;
    };

    // A texture of exactly width x height pixels holding the source part of the image, or null
    // when there is none yet (the first request) or it cannot be made.
    const Copy* scaled(const ImageCache::Image& image, const SDL_Rect& source, int width,
                       int height);
    void endFrame();
    size_t size() const { return m_copies.size(); }

private:
    using Key = std::tuple<const SDL_Surface*, int, int, int, int, int, int>;
    Copy make(const ImageCache::Image& image, const SDL_Rect& source, int width, int height) const;

    SDL_Renderer* m_renderer;
    std::map<Key, Copy> m_copies;
    std::map<Key, uint64_t> m_askedOnce;
    uint64_t m_frame = 0;
};

}  // namespace engine::sdl
