#pragma once

#include <array>
#include <cstddef>
#include <string>

// The localised words of the army's unit lists, each looked up the first time a row shows it and
// kept for the rest of the list: a list of 500 rows would otherwise look each word up 500 times.
// Made for one build of a list, so that the next build reads the language table again.
class UnitCaptions {
public:
    enum Word : size_t {
        kAttack,
        kDefense,
        kUpkeep,
        kExpendable,
        kCost,
        kHold,
        kNotAvailable,
        kBuy,
        kSell,
        kWordCount
    };

    const std::string& text(Word word);

private:
    // Empty until looked up: a looked-up text is never empty, as a key without a text stands
    // for itself.
    std::array<std::string, kWordCount> m_texts;
};
