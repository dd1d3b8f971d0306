#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <unordered_map>

namespace engine::sdl {

// The images of one renderer, loaded once from where the image source finds them (the asset
// root, or a stored picture's own path under the writable path). A file that is not there or
// cannot be decoded is remembered as missing: sprites of it draw as placeholders.
class ImageCache {
public:
    struct Image {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // the decoded image, ARGB8888 (for scaled copies)
        int width = 0;
        int height = 0;
        bool opaque = false;  // every pixel fully opaque: drawn without blending
    };

    explicit ImageCache(SDL_Renderer* renderer);
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // The image of file (as a sprite names it), or null when it is missing.
    const Image* image(const std::string& file);
    // Whether every pixel of an ARGB8888 surface is fully opaque.
    static bool isOpaque(const SDL_Surface* surface);

private:
    Image load(const std::string& file) const;

    SDL_Renderer* m_renderer;
    std::unordered_map<std::string, Image> m_images;
};

}  // namespace engine::sdl
