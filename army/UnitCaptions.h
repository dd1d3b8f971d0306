#pragma once

#include <cstddef>
#include <string>

// The localised words of the army's unit lists, by name.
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

    const std::string& text(Word word) const;
};
