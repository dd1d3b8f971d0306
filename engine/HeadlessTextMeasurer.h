#pragma once

#include "engine/TextMeasurer.h"

namespace engine {

// Deterministic metrics that need no font: every code point is kAdvance x the font size wide and
// a line is kLineHeight x the font size high, whatever the font file.
class HeadlessTextMeasurer : public TextMeasurer {
public:
    static constexpr float kAdvance = 0.5f;
    static constexpr float kLineHeight = 1.2f;

    float lineWidth(std::string_view utf8, const std::string& fontFile,
                    float fontSize) const override;
    float lineHeight(const std::string& fontFile, float fontSize) const override;
    bool digitsShareOneWidth(const std::string& fontFile) const override;

    // Code points of UTF-8 text; a malformed byte counts as one.
    static size_t codePointCount(std::string_view utf8);
};

}  // namespace engine
