#include "engine/DigitChange.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// At every length around the eight-byte steps and at every place (the steps' edges and the
// overlapping last step among them), a digit may become another digit and nothing else may
// change, not even into or out of a digit or by a byte that only looks like one in its low bits.
TEST(DigitChange, OnlyDigitsMayDifferAtAnyPlace) {
    const struct {
        char before;
        char after;
        bool digitsOnly;
    } changes[] = {
        {'0', '9', true},     {'5', '4', true},        {'7', '7', true},  {'1', 'a', false},
        {'a', 'b', false},    {'9', ':', false},       {'0', '/', false}, {':', ';', false},
        {'3', '\xb3', false}, {'\xb0', '\xb1', false}, {'2', ' ', false}, {'8', '\0', false},
    };
    for (size_t length = 1; length <= 20; ++length) {
        for (size_t at = 0; at < length; ++at) {
            for (const auto& change : changes) {
                std::string before(length, '4');
                std::string after = before;
                before[at] = change.before;
                after[at] = change.after;
                EXPECT_EQ(engine::onlyDigitsDiffer(before, after), change.digitsOnly)
                    << "length " << length << " at " << at << " '" << change.before << "' to '"
                    << change.after << "'";
            }
        }
    }
}

TEST(DigitChange, TextsOfOtherLengthsDiffer) {
    EXPECT_FALSE(engine::onlyDigitsDiffer("9", "10"));
    EXPECT_FALSE(engine::onlyDigitsDiffer("12:00:00", "12:00:0"));
    EXPECT_TRUE(engine::onlyDigitsDiffer("", ""));
    EXPECT_TRUE(engine::onlyDigitsDiffer("9d 23h 59m 59s", "9d 23h 59m 58s"));
    EXPECT_FALSE(engine::onlyDigitsDiffer("9d 23h 59m 59s", "9d 23h 59m 59m"));
}

}  // namespace
