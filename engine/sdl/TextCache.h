#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/sdl/FontCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

// Lines of text rendered once, white, into textures that the renderer tints; a line not drawn
// for kIdleFrames frames is dropped, so changing texts (timers) do not pile up.
class TextCache {
public:
    static constexpr uint64_t kIdleFrames = 120;

    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
    };

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The line drawn in the font file at a pixel size, as its outline alone when outline > 0;
    // null for empty text or a font that cannot be opened.
    const Line* line(const std::string& fontPath, int pixelSize, int outline,
                     const std::string& text);
    // The face behind line() (for line heights); null when it cannot be opened.
    TTF_Font* font(const std::string& fontPath, int pixelSize, int outline = 0) {
        return m_fonts.font(fontPath, pixelSize, outline);
    }

    // Ends a frame: drops the lines idle for too long.
    void endFrame();
    size_t size() const { return m_lines.size(); }

private:
    Line render(const std::string& fontPath, int pixelSize, int outline, const std::string& text);

    SDL_Renderer* m_renderer;
    FontCache m_fonts;
    std::unordered_map<std::string, Line> m_lines;
    uint64_t m_frame = 0;
};

}  // namespace engine::sdl
