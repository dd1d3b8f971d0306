#pragma once

#include <string>
#include <string_view>

namespace engine::sdl {

// Which TrueType file draws a label. The game names its font files under the asset root; when a
// file is not there (the module ships no fonts) a system font stands in: DejaVu for Latin text,
// Nanum for text with Hangul, since neither covers the other well enough.
class FontResolver {
public:
    // The file to open for text in the label font fontFile, or empty when no font is found.
    static std::string resolve(const std::string& fontFile, std::string_view text);
    // The stand-in for text: the first system font of its script that exists, or empty.
    static std::string systemFont(std::string_view text);
    // Whether the UTF-8 text holds a Hangul syllable or letter.
    static bool hasHangul(std::string_view utf8);
};

}  // namespace engine::sdl
