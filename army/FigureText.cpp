/*
 * Writes whole numbers for the unit lists with a comma at every third digit, appending to the
 * caller's text, and hands values of a million and more to the shared short form.
 */
#include "army/FigureText.h"

#include <charconv>
#include <iterator>

#include "core/VtCommonUtils.h"

namespace {

// Where numberFormat's short forms begin.
constexpr int64_t kShortFrom = 1000000;

}  // namespace

std::string FigureText::grouped(int64_t value, bool dollar) {
    std::string text;
    appendGrouped(text, value, dollar);
    return text;
}

void FigureText::appendGrouped(std::string& text, int64_t value, bool dollar) {
    // The magnitude in unsigned arithmetic, which also holds the lowest int64.
    const uint64_t magnitude =
        value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    char digits[20];
    const size_t count = static_cast<size_t>(
        std::to_chars(std::begin(digits), std::end(digits), magnitude).ptr - digits);
    // "-", "$ ", twenty digits and six commas.
    char out[29];
    size_t length = 0;
    if (value < 0) out[length++] = '-';
    if (dollar) {
        out[length++] = '$';
        out[length++] = ' ';
    }
    for (size_t i = 0; i < count; ++i) {
        // A comma goes in where the count of digits left is a multiple of three: 1234567 has seven
        // digits, so commas precede index 1 and index 4, giving 1,234,567.
        if (i > 0 && (count - i) % 3 == 0) out[length++] = ',';
        out[length++] = digits[i];
    }
    text.append(out, length);
}

void FigureText::appendShort(std::string& text, int64_t value) {
    // Negative values of whatever size pass this test and keep all their digits.
    if (value < kShortFrom) {
        appendGrouped(text, value, false);
    } else {
        text += VtCommonUtils::numberFormat(value, false);
    }
}
