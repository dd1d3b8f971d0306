#include "engine/DigitChange.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

constexpr uint64_t kEachByte = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x80 * kEachByte;
constexpr uint64_t kLowBits = 0x7F * kEachByte;

uint64_t wordAt(std::string_view text, size_t at) {
    uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    return word;
}

// The top bit of each byte that is not zero. The low seven bits are added apart from the top
// one, so that no byte carries into the next.
uint64_t nonZeroBytes(uint64_t word) {
    return (((word & kLowBits) + kLowBits) | word) & kHighBits;
}

// The top bit of each byte that is not '0' to '9': a digit is 0 to 9 once '0' is taken away, and
// adding 0x76 to 0 to 9 leaves the top bit clear.
uint64_t nonDigitBytes(uint64_t word) {
    const uint64_t offset = word ^ ('0' * kEachByte);
    return (((offset & kLowBits) + 0x76 * kEachByte) | offset) & kHighBits;
}

bool wordsDifferOnlyInDigits(uint64_t before, uint64_t after) {
    return (nonZeroBytes(before ^ after) & (nonDigitBytes(before) | nonDigitBytes(after))) == 0;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool onlyDigitsDiffer(std::string_view before, std::string_view after) {
    if (before.size() != after.size()) return false;
    const size_t size = before.size();
    if (size < sizeof(uint64_t)) {
        for (size_t i = 0; i < size; ++i) {
            if (before[i] != after[i] && !(isDigit(before[i]) && isDigit(after[i]))) return false;
        }
        return true;
    }
    // Whole words, then the last word, which may overlap the one before.
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= size; at += sizeof(uint64_t)) {
        if (!wordsDifferOnlyInDigits(wordAt(before, at), wordAt(after, at))) return false;
    }
    if (at == size) return true;
    const size_t last = size - sizeof(uint64_t);
    return wordsDifferOnlyInDigits(wordAt(before, last), wordAt(after, last));
}

}  // namespace engine
