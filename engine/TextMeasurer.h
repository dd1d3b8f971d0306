#pragma once

#include <string>
#include <string_view>

namespace engine {

// Measures text for labels. Headless runs use HeadlessTextMeasurer; a window build installs a
// measurer that reads the font files (Label::setTextMeasurer).
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width in points of one line of UTF-8 text.
    virtual float lineWidth(std::string_view utf8, const std::string& fontFile,
                            float fontSize) const = 0;
    // Height in points of one line (before the label's extra line spacing).
    virtual float lineHeight(const std::string& fontFile, float fontSize) const = 0;
    // Whether the ten ASCII digits are all one width in the font at every size (tabular
    // figures), so that a line whose digits change keeps its width and needs no measuring.
    virtual bool digitsShareOneWidth(const std::string& /*fontFile*/) const { return false; }
};

}  // namespace engine
