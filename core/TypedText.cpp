/*
 * Trims a text to the span between its outermost non-blank characters.
 */
#include "core/TypedText.h"

std::string TypedText::trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\r";
    const size_t first = text.find_first_not_of(kBlanks);
    // Empty or all blanks.
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}
