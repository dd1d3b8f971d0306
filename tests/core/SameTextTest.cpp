#include "core/SameText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Texts are compared in pieces: at every length around the piece sizes, a text equals itself and
// differs from one changed at any single place (the ends and the pieces' edges among them) and
// from one a character longer.
TEST(SameText, TextsDifferAtAnyPlace) {
    for (size_t length = 0; length <= 33; ++length) {
        std::string text;
        for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
        const std::string copy = text;
        EXPECT_TRUE(sameText(text, copy)) << length;
        EXPECT_FALSE(sameText(text, text + "a")) << length;
        for (size_t at = 0; at < length; ++at) {
            std::string other = text;
            other[at] = '_';
            EXPECT_FALSE(sameText(text, other)) << length << " at " << at;
        }
    }
    static_assert(sameText("mission_rank", "mission_rank") && !sameText("EXP", "EXQ"));
}

}  // namespace
