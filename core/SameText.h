#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

// Whether two texts are equal, compared in line a word at a time: the store's readers compare a
// score of member names a record and the localisation a handful of keys a row, and a call to
// compare each costs more than the comparison. Meant for names and keys, a few words long; the
// words are read as the machine lays them out, which only equality needs.
constexpr bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (std::is_constant_evaluated()) return a == b;
    const size_t size = a.size();
    const auto word = [](std::string_view text, size_t at) {
        uint64_t value;
        std::memcpy(&value, text.data() + at, sizeof value);
        return value;
    };
    const auto half = [](std::string_view text, size_t at) {
        uint32_t value;
        std::memcpy(&value, text.data() + at, sizeof value);
        return value;
    };
    // Two pieces from the ends, overlapping, cover a text of up to two of them.
    if (size < sizeof(uint32_t)) {
        return size == 0 ||
               (a[0] == b[0] && a[size / 2] == b[size / 2] && a[size - 1] == b[size - 1]);
    }
    if (size < sizeof(uint64_t)) {
        return half(a, 0) == half(b, 0) &&
               half(a, size - sizeof(uint32_t)) == half(b, size - sizeof(uint32_t));
    }
    const size_t last = size - sizeof(uint64_t);
    if (word(a, 0) != word(b, 0) || word(a, last) != word(b, last)) return false;
    for (size_t at = sizeof(uint64_t); at < last; at += sizeof(uint64_t)) {
        if (word(a, at) != word(b, at)) return false;
    }
    return true;
}
