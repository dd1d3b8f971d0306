/*
 * Checks, counts and trims UTF-8 held in string views, without allocating. isPrintable decodes
 * each sequence in full; length only looks at the bytes' top bits, so its count means code points
 * only for text that isPrintable would accept as valid.
 */
#include "server/world/Utf8Text.h"

#include <cstdint>

namespace gameserver {

bool Utf8Text::isPrintable(std::string_view text) {
    // Indexed by sequence width: a code point below its width's entry is an overlong form. C0 80
    // decodes to 0, below 0x80, and is refused.
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if (lead < 0x20 || lead == 0x7F) return false;
            ++i;
            continue;
        }
        size_t width = 0;
        uint32_t codePoint = 0;
        if ((lead & 0xE0) == 0xC0) {
            width = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            width = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            width = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        if (i + width > text.size()) return false;
        for (size_t k = 1; k < width; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 gives 3 * 64 + 0x29 = 0xE9.
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (codePoint < kSmallest[width] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += width;
    }
    return true;
}

size_t Utf8Text::length(std::string_view text) {
    size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

std::string_view Utf8Text::trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\r";
    const size_t first = text.find_first_not_of(kBlanks);
    // Empty or all-blank text ends here; otherwise the result points into the caller's bytes.
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

}  // namespace gameserver
