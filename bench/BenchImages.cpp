/*
 * Points the image source at a fresh temporary folder, fills that folder with flat-coloured PNGs
 * on request, and on destruction resets the image source before deleting it.
 */
#include "bench/BenchImages.h"

#include <SDL2/SDL_image.h>

#include <cstdlib>

#include "engine/ImageSource.h"

BenchImages::BenchImages() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-images-XXXXXX");
    // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
    // buffer.
    m_root = ::mkdtemp(pattern.data());
    engine::ImageSource::instance().setAssetRoot(m_root.string());
}

BenchImages::~BenchImages() {
    engine::ImageSource::instance().reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

void BenchImages::write(const std::string& file, int w, int h, SDL_Color color, bool cutOut) {
    const std::filesystem::path path = m_root / file;
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, cutOut ? 0 : 255));
    // A 20 x 10 cut-out gets a 16 x 6 opaque middle, leaving its two-pixel rim at alpha 0.
    const SDL_Rect inside{2, 2, w - 4, h - 4};
    SDL_FillRect(surface, cutOut ? &inside : nullptr,
                 SDL_MapRGBA(surface->format, color.r, color.g, color.b, 255));
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
}
