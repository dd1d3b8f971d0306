/*
 * Keeps rendered lines of text as textures, keyed by font file, pixel size, outline and text.
 * line() renders on a miss and stamps the entry with the current frame; endFrame() drops entries
 * whose stamp is too old, then advances the frame count. Without a call to endFrame() each frame,
 * nothing ages and the cache only grows.
 */
#include "engine/sdl/TextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace engine::sdl {

namespace {

// The line breaks keep neighbouring numbers apart: size 12 with outline 3 and size 1 with outline
// 23 get different keys.
std::string keyOf(const std::string& fontPath, int pixelSize, int outline,
                  const std::string& text) {
    std::string key = fontPath;
    key += '\n';
    key += std::to_string(pixelSize);
    key += '\n';
    key += std::to_string(outline);
    key += '\n';
    key += text;
    return key;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : m_renderer(renderer) {}

TextCache::~TextCache() {
    // The renderer must outlive this cache, since destroying an SDL renderer frees its textures
    // too.
    for (auto& [key, line] : m_lines)
        if (line.texture) SDL_DestroyTexture(line.texture);
}

const TextCache::Line* TextCache::line(const std::string& fontPath, int pixelSize, int outline,
                                       const std::string& text) {
    if (text.empty()) return nullptr;
    const std::string key = keyOf(fontPath, pixelSize, outline, text);
    auto found = m_lines.find(key);
    if (found == m_lines.end())
        found = m_lines.emplace(key, render(fontPath, pixelSize, outline, text)).first;
    found->second.lastUsed = m_frame;
    // A failed render stays cached without a texture and is not retried until it has idled out.
    // The returned pointer survives later insertions, but not the endFrame() that drops its entry.
    return found->second.texture ? &found->second : nullptr;
}

TextCache::Line TextCache::render(const std::string& fontPath, int pixelSize, int outline,
                                  const std::string& text) {
    TTF_Font* font = m_fonts.font(fontPath, pixelSize, outline);
    if (!font) return {};
    // A line too wide for a surface fails here and is remembered as not drawable.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return {};
    Line line{SDL_CreateTextureFromSurface(m_renderer, surface), surface->w, surface->h, m_frame};
    SDL_FreeSurface(surface);
    if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    return line;
}

void TextCache::endFrame() {
    for (auto it = m_lines.begin(); it != m_lines.end();) {
        // With 120 idle frames, a line last used in frame 10 survives the end of frame 130 and
        // goes at the end of frame 131.
        if (m_frame - it->second.lastUsed > kIdleFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = m_lines.erase(it);
        } else {
            ++it;
        }
    }
    ++m_frame;
}

}  // namespace engine::sdl
