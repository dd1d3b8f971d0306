#pragma once

#include <string>

namespace engine {
class Sprite;
}  // namespace engine

// A clan's symbol, by its number.
class ClanSymbol {
public:
    // "image/symbol/symbol_%02d.png".
    static std::string file(int symbol);
    static engine::Sprite* sprite(int symbol);
};
