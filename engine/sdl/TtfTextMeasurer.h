#pragma once

#include <memory>

#include "engine/HeadlessTextMeasurer.h"
#include "engine/TextMeasurer.h"

namespace engine::sdl {

class FontCache;

// Label metrics from the font that draws the label (FontResolver), so that text laid out in a
// box fits it on screen. Faces are measured unhinted at one reference size and scaled, which
// keeps the metrics smooth for the fractional sizes that shrinking labels try. Without any font
// file it falls back to the headless metrics.
class TtfTextMeasurer : public TextMeasurer {
public:
    static constexpr int kReferenceSize = 100;

    TtfTextMeasurer();
    ~TtfTextMeasurer() override;

    float lineWidth(std::string_view utf8, const std::string& fontFile,
                    float fontSize) const override;
    float lineHeight(const std::string& fontFile, float fontSize) const override;

    // Puts a measurer of this kind behind every label made from now on.
    static void install();

private:
    std::unique_ptr<FontCache> m_fonts;
    HeadlessTextMeasurer m_fallback;
};

}  // namespace engine::sdl
