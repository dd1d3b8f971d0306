/*
 * Measures text with SDL_ttf at one reference size and scales the result linearly to the size
 * asked for. When no face opens, or measuring a width fails, the fallback measurer answers
 * instead.
 */
#include "engine/sdl/TtfTextMeasurer.h"

#include <SDL2/SDL_ttf.h>

#include <string>

#include "engine/Label.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/FontResolver.h"

namespace engine::sdl {

TtfTextMeasurer::TtfTextMeasurer() : m_fonts(std::make_unique<FontCache>()) {}

// Defined here because the unique_ptr needs the complete FontCache to delete it, and the header
// only declares that class.
TtfTextMeasurer::~TtfTextMeasurer() = default;

float TtfTextMeasurer::lineWidth(std::string_view utf8, const std::string& fontFile,
                                 float fontSize) const {
    if (utf8.empty() || fontSize <= 0.0f) return 0.0f;
    TTF_Font* font = m_fonts->font(FontResolver::resolve(fontFile, utf8), kReferenceSize, 0, false);
    // A string_view need not end in a zero byte, which TTF_SizeUTF8 relies on, hence the copy.
    const std::string text(utf8);
    int width = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &width, nullptr) != 0)
        return m_fallback.lineWidth(utf8, fontFile, fontSize);
    // A width of 250 at the reference size of 100 becomes 60 at font size 24.
    return static_cast<float>(width) * fontSize / kReferenceSize;
}

float TtfTextMeasurer::lineHeight(const std::string& fontFile, float fontSize) const {
    if (fontSize <= 0.0f) return 0.0f;
    TTF_Font* font = m_fonts->font(FontResolver::resolve(fontFile, {}), kReferenceSize, 0, false);
    if (!font) return m_fallback.lineHeight(fontFile, fontSize);
    return static_cast<float>(TTF_FontHeight(font)) * fontSize / kReferenceSize;
}

void TtfTextMeasurer::install() {
    Label::setTextMeasurer(std::make_shared<TtfTextMeasurer>());
}

}  // namespace engine::sdl
