/*
 * Opens font faces on demand and keeps them in a map that owns them until the cache is destroyed.
 * Callers borrow the pointers and must not close them or use them after the cache.
 */
#include "engine/sdl/FontCache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/Log.h"

namespace engine::sdl {

FontCache::FontCache() {
    // TTF_Init counts its callers, so every cache can hold the library on its own.
    m_ready = TTF_Init() == 0;
    if (!m_ready) Log::print("fonts: cannot start the font library: %s", TTF_GetError());
}

FontCache::~FontCache() {
    // Faces are closed before TTF_Quit, while the library is still running. Null entries stand for
    // files that failed to open.
    for (auto& [key, font] : m_fonts)
        if (font) TTF_CloseFont(font);
    if (m_ready) TTF_Quit();
}

TTF_Font* FontCache::font(const std::string& path, int pixelSize, int outline, bool hinted) {
    if (!m_ready || path.empty()) return nullptr;
    // Clamped before the key is made, so sizes 600 and 900 share the one entry for 512.
    pixelSize = std::clamp(pixelSize, kSmallestSize, kLargestSize);
    outline = std::clamp(outline, 0, kLargestSize);
    const Key key{path, pixelSize, outline, hinted};
    auto found = m_fonts.find(key);
    if (found != m_fonts.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        Log::print("fonts: cannot open %s: %s", path.c_str(), TTF_GetError());
    } else {
        if (outline > 0) TTF_SetFontOutline(font, outline);
        if (!hinted) TTF_SetFontHinting(font, TTF_HINTING_NONE);
    }
    m_fonts.emplace(key, font);
    return font;
}

}  // namespace engine::sdl
