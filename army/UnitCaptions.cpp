#include "army/UnitCaptions.h"

#include <array>

#include "core/VtLangHandler.h"

namespace {

// The keys, in the order of UnitCaptions::Word.
constexpr std::array<const char*, UnitCaptions::kWordCount> kKeys = {
    "Attack", "Defense", "Upkeep", "Expendable", "Cost", "Hold", "Not available", "BUY", "SELL",
};

}  // namespace

const std::string& UnitCaptions::text(Word word) const {
    return VtLangHandler::valueForKey(kKeys[word]);
}
