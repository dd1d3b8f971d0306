/*
 * Keeps a picture for each number asked for and makes it again from the pattern once it is no
 * longer current.
 */
#include "ui/NumberedPictures.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <string>

namespace {

constexpr std::string_view kNumber = "%d";

}  // namespace

NumberedPictures::NumberedPictures(std::string_view pattern)
    : m_head(pattern.substr(0, pattern.find(kNumber))),
      m_tail(pattern.substr(std::min(pattern.size(), m_head.size() + kNumber.size()))) {}

const engine::Picture& NumberedPictures::of(int32_t number) {
    engine::Picture& picture = m_pictures[number];
    if (picture.isCurrent()) return picture;
    // 9 + 2 = 11 characters, just enough for "-2147483648".
    char digits[std::numeric_limits<int32_t>::digits10 + 2];
    char* end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    // Kept, so that writing a name takes no allocation.
    static std::string name;
    name.assign(m_head);
    name.append(std::begin(digits), end);
    name.append(m_tail);
    picture = engine::Picture(name);
    return picture;
}
