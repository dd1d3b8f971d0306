#include "engine/sdl/ImageCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/ImageSource.h"
#include "engine/Log.h"

namespace engine::sdl {

ImageCache::ImageCache(SDL_Renderer* renderer) : m_renderer(renderer) {}

ImageCache::~ImageCache() {
    for (auto& [file, image] : m_images)
        if (image.texture) SDL_DestroyTexture(image.texture);
}

const ImageCache::Image* ImageCache::image(const std::string& file) {
    if (file.empty()) return nullptr;
    auto found = m_images.find(file);
    if (found == m_images.end()) found = m_images.emplace(file, load(file)).first;
    return found->second.texture ? &found->second : nullptr;
}

ImageCache::Image ImageCache::load(const std::string& file) const {
    const ImageSource& source = ImageSource::instance();
    // Missing files are the rule (the module ships no images), so they pass without a word.
    if (!source.exists(file)) return {};
    const std::string path = source.getAssetRoot() + "/" + file;
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        Log::print("images: cannot decode %s: %s", path.c_str(), IMG_GetError());
        return {};
    }
    Image image{SDL_CreateTextureFromSurface(m_renderer, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!image.texture) {
        Log::print("images: cannot upload %s: %s", path.c_str(), SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    return image;
}

}  // namespace engine::sdl
