/*
 * Turns an image's name into a decoded ARGB8888 surface and a texture made from it, and owns both
 * until the cache is destroyed. image() is the way in: it looks the name up and runs load() the
 * first time, whatever the outcome. The textures belong to m_renderer, so the cache must be
 * destroyed before that renderer is.
 */
#include "engine/sdl/ImageCache.h"

#include <SDL2/SDL_image.h>

#include <cstdint>
#include <cstring>
#include <optional>

#include "engine/ImageSource.h"
#include "engine/Log.h"

namespace engine::sdl {

bool ImageCache::isOpaque(const SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            uint32_t pixel = 0;
            // ARGB8888 is one native-endian 32-bit value, so alpha is the top byte of the loaded
            // number on any byte order. Copying the bytes also avoids a misaligned read.
            std::memcpy(&pixel, row + x * 4, 4);
            if ((pixel >> 24) != 0xFF) return false;
        }
    }
    return true;
}

ImageCache::ImageCache(SDL_Renderer* renderer) : m_renderer(renderer) {}

ImageCache::~ImageCache() {
    for (auto& [file, image] : m_images) {
        if (image.texture) SDL_DestroyTexture(image.texture);
        if (image.pixels) SDL_FreeSurface(image.pixels);
    }
}

const ImageCache::Image* ImageCache::image(const std::string& file) {
    if (file.empty()) return nullptr;
    auto found = m_images.find(file);
    // A failed load is stored as an empty Image, so it is neither retried nor logged again. Map
    // elements keep their address when others are added, so returned pointers last as long as the
    // cache.
    if (found == m_images.end()) found = m_images.emplace(file, load(file)).first;
    return found->second.texture ? &found->second : nullptr;
}

ImageCache::Image ImageCache::load(const std::string& file) const {
    const ImageSource& source = ImageSource::instance();
    // Missing files are the rule (the module ships no images), so they pass without a word.
    const std::optional<std::string> found = source.pathOf(file);
    if (!found || !source.exists(file)) return {};
    const std::string& path = *found;
    SDL_Surface* decoded = IMG_Load(path.c_str());
    if (!decoded) {
        Log::print("images: cannot decode %s: %s", path.c_str(), IMG_GetError());
        return {};
    }
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!pixels) {
        Log::print("images: cannot convert %s: %s", path.c_str(), SDL_GetError());
        return {};
    }
    Image image{SDL_CreateTextureFromSurface(m_renderer, pixels), pixels, pixels->w, pixels->h,
                isOpaque(pixels)};
    if (!image.texture) {
        Log::print("images: cannot upload %s: %s", path.c_str(), SDL_GetError());
        SDL_FreeSurface(pixels);
        return {};
    }
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    return image;
}

}  // namespace engine::sdl
