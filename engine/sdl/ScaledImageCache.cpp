/*
 * Keeps stretched copies of image parts as textures, keyed by surface, source rectangle and target
 * size. scaled() notes a first request, makes the copy on the second and stamps each use with the
 * current frame. endFrame() drops what has gone unused and is the one place where the frame count
 * moves on, so without it no entry would ever age.
 */
#include "engine/sdl/ScaledImageCache.h"

namespace engine::sdl {

ScaledImageCache::ScaledImageCache(SDL_Renderer* renderer) : m_renderer(renderer) {}

ScaledImageCache::~ScaledImageCache() {
    for (auto& [key, copy] : m_copies)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
}

const ScaledImageCache::Copy* ScaledImageCache::scaled(const ImageCache::Image& image,
                                                       const SDL_Rect& source, int width,
                                                       int height) {
    if (!image.pixels || width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide)
        return nullptr;
    const Key key{image.pixels, source.x, source.y, source.w, source.h, width, height};
    auto found = m_copies.find(key);
    if (found == m_copies.end()) {
        // emplace() reports true only for a key not yet noted, so the second request passes, even
        // within the same frame.
        if (m_askedOnce.emplace(key, m_frame).second) return nullptr;
        m_askedOnce.erase(key);
        found = m_copies.emplace(key, make(image, source, width, height)).first;
    }
    found->second.lastUsed = m_frame;
    // A copy that could not be made stays in the map with a null texture, so it is not tried again
    // on every draw.
    return found->second.texture ? &found->second : nullptr;
}

ScaledImageCache::Copy ScaledImageCache::make(const ImageCache::Image& image,
                                              const SDL_Rect& source, int width, int height) const {
    Copy made{nullptr, false, m_frame};
    SDL_Rect part{0, 0, 0, 0};
    const SDL_Rect whole{0, 0, image.width, image.height};
    if (!SDL_IntersectRect(&source, &whole, &part)) return made;
    SDL_Surface* copy =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!copy) return made;
    if (SDL_SoftStretchLinear(image.pixels, &part, copy, nullptr) == 0) {
        made.texture = SDL_CreateTextureFromSurface(m_renderer, copy);
        made.opaque = image.opaque || ImageCache::isOpaque(copy);
    }
    SDL_FreeSurface(copy);
    return made;
}

void ScaledImageCache::endFrame() {
    for (auto it = m_copies.begin(); it != m_copies.end();) {
        // Last used in frame 10, a copy goes at the end of frame 131, when the difference first
        // exceeds 120.
        if (m_frame - it->second.lastUsed > kIdleFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = m_copies.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_askedOnce.begin(); it != m_askedOnce.end();)
        it = m_frame - it->second > kIdleFrames ? m_askedOnce.erase(it) : std::next(it);
    ++m_frame;
}

}  // namespace engine::sdl
