#pragma once

#include <cstdint>
#include <string>

// The texts of the figures that the unit lists show by the thousand, exactly as VtCommonUtils
// gives them (addCommas, numberFormat), written straight into the row's text: the utilities
// build each one through several strings of their own.
class FigureText {
public:
    // addCommas(value, dollar): "1,234", "$ 1,234", "-1,234", "-$ 5".
    static std::string grouped(int64_t value, bool dollar);
    static void appendGrouped(std::string& text, int64_t value, bool dollar);
    // numberFormat(value, false): every digit below a million, "1,235K" and the like from there.
    static void appendShort(std::string& text, int64_t value);
};
