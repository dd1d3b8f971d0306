#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/Picture.h"

// The pictures of one of this module's name patterns with a number in place of its "%d"
// ("image/unit/unit_%d.png"), kept by number: each is looked up the first time its number is
// shown, and again only once the image source's settings have changed (see engine::Picture).
// Lists show the same units and missions again and again, and finding a number costs less than
// writing its picture's name and looking that up. Main thread only, like pictures.
//
//   NumberedPictures units("image/unit/unit_%d.png");
//   engine::Sprite::create(units.of(unitId));
class NumberedPictures {
public:
    // The pattern must outlive this (a literal does); without a "%d" the number ends it.
    explicit NumberedPictures(std::string_view pattern);

    const engine::Picture& of(int32_t number);

private:
    std::string_view m_head;
    std::string_view m_tail;
    std::unordered_map<int32_t, engine::Picture> m_pictures;
};
