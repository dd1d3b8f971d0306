// The unit lists' figures read exactly as the formatting utilities give them.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "army/FigureText.h"
#include "core/VtCommonUtils.h"

namespace {

// Both sides of every step to one more digit and one more comma, both signs, and the ends.
constexpr int64_t kFigures[] = {
    0,
    1,
    9,
    10,
    99,
    100,
    999,
    1000,
    9999,
    10000,
    99999,
    100000,
    999999,
    1000000,
    1234567,
    999999999,
    1000000000,
    -1,
    -999,
    -1000,
    -123456,
    -1000000,
    std::numeric_limits<int64_t>::max(),
    std::numeric_limits<int64_t>::min(),
};

TEST(FigureTextTest, GroupedFiguresReadAsAddCommasGivesThem) {
    for (const int64_t figure : kFigures) {
        for (const bool dollar : {false, true}) {
            SCOPED_TRACE(std::to_string(figure) + (dollar ? " with $" : ""));
            EXPECT_EQ(FigureText::grouped(figure, dollar),
                      VtCommonUtils::addCommas(figure, dollar));
            std::string text = "Attack: ";
            FigureText::appendGrouped(text, figure, dollar);
            EXPECT_EQ(text, "Attack: " + VtCommonUtils::addCommas(figure, dollar));
        }
    }
}

TEST(FigureTextTest, ShortFiguresReadAsNumberFormatGivesThem) {
    for (const int64_t figure : kFigures) {
        SCOPED_TRACE(figure);
        std::string text = "Attack ";
        FigureText::appendShort(text, figure);
        EXPECT_EQ(text, "Attack " + VtCommonUtils::numberFormat(figure, false));
    }
}

}  // namespace
