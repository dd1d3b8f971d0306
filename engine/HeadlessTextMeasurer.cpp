#include "engine/HeadlessTextMeasurer.h"

namespace engine {

size_t HeadlessTextMeasurer::codePointCount(std::string_view utf8) {
    size_t count = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++count;  // every byte but a continuation byte starts one
    return count;
}

float HeadlessTextMeasurer::lineWidth(std::string_view utf8, const std::string&,
                                      float fontSize) const {
    return static_cast<float>(codePointCount(utf8)) * fontSize * kAdvance;
}

float HeadlessTextMeasurer::lineHeight(const std::string&, float fontSize) const {
    return fontSize * kLineHeight;
}

}  // namespace engine
