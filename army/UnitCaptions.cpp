#include "army/UnitCaptions.h"

#include "core/VtLangHandler.h"

namespace {

// The keys, in the order of UnitCaptions::Word.
constexpr std::array<const char*, UnitCaptions::kWordCount> kKeys = {
    "Attack", "Defense", "Upkeep", "Expendable", "Cost", "Hold", "Not available", "BUY", "SELL",
};

}  // namespace

const std::string& UnitCaptions::text(Word word) {
    std::string& text = m_texts[word];
    if (text.empty()) text = VtLangHandler::valueForKey(kKeys[word]);
    return text;
}
