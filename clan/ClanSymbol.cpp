/*
 * Turns a clan's symbol number into its image path and sprite.
 */
#include "clan/ClanSymbol.h"

#include "engine/Sprite.h"
#include "ui/Common.h"
#include "ui/NamePattern.h"

namespace {

// Pads to two digits: 7 gives symbol_07.png.
constexpr const char* kSymbolPattern = "image/symbol/symbol_%02d.png";

}  // namespace

std::string ClanSymbol::file(int symbol) {
    return NamePattern::numbered(kSymbolPattern, symbol);
}

engine::Sprite* ClanSymbol::sprite(int symbol) {
    return spriteOrPlaceholder(file(symbol));
}
