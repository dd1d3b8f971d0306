#include "engine/HeadlessTextMeasurer.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace engine {

size_t HeadlessTextMeasurer::codePointCount(std::string_view utf8) {
    // Every byte but a continuation byte (10xxxxxx) starts a code point. Eight bytes at a time:
    // a countdown or a label is measured each time its text changes.
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    size_t continuations = 0;
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= utf8.size(); i += sizeof(uint64_t)) {
        uint64_t word;
        std::memcpy(&word, utf8.data() + i, sizeof word);
        // The top bit set and the one below it clear. At most one bit a byte, so a multiply sums
        // them into the top byte: without a popcount instruction in the target, std::popcount
        // is a library call that costs more than the rest of the loop.
        const uint64_t marks = (word & ~(word << 1) & kHighBits) >> 7;
        continuations += static_cast<size_t>((marks * 0x0101010101010101ull) >> 56);
    }
    for (; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++continuations;
    }
    return utf8.size() - continuations;
}

float HeadlessTextMeasurer::lineWidth(std::string_view utf8, const std::string&,
                                      float fontSize) const {
    return static_cast<float>(codePointCount(utf8)) * fontSize * kAdvance;
}

float HeadlessTextMeasurer::lineHeight(const std::string&, float fontSize) const {
    return fontSize * kLineHeight;
}

bool HeadlessTextMeasurer::digitsShareOneWidth(const std::string&) const {
    return true;
}

}  // namespace engine
