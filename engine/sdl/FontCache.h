#pragma once

#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

// Open TrueType faces by file, pixel size and outline width, kept until the cache goes. A file
// that cannot be opened is remembered as such and asked for again never.
class FontCache {
public:
    // Sizes are kept within this range: smaller text is unreadable anyway, larger is drawn at
    // this size and stretched.
    static constexpr int kSmallestSize = 1;
    static constexpr int kLargestSize = 512;

    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The face, or null when the file cannot be opened. hinted off gives metrics that scale
    // linearly with the size (for measuring).
    TTF_Font* font(const std::string& path, int pixelSize, int outline = 0, bool hinted = true);

private:
    using Key = std::tuple<std::string, int, int, bool>;
    std::map<Key, TTF_Font*> m_fonts;
    bool m_ready = false;
};

}  // namespace engine::sdl
