#include "core/TextFiller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Value = TextFiller::Value;

TEST(TextFiller, FillsWhatFitsAndLeavesTheRestAsWritten) {
    const struct {
        const char* format;
        std::vector<Value> values;
        std::string expected;
    } cases[] = {
        {"%d of %d", {3, 12}, "3 of 12"},
        {"%s wins %d%%", {"Ann", 40}, "Ann wins 40%"},
        {"%lld coin", {int64_t{9000000000}}, "9000000000 coin"},
        {"%lld and %lld", {7, int64_t{-8}}, "7 and -8"},
        {"%.1f%% more", {12.34}, "12.3% more"},
        {"no placeholder", {1, "unused"}, "no placeholder"},
        {"", {}, ""},
        // Sequences it does not know stay as written, and so does everything after them.
        {"%n", {1}, "%n"},
        {"%x then %d", {255, 1}, "%x then %d"},
        {"%5d", {1}, "%5d"},
        {"%ld", {int64_t{1}}, "%ld"},
        // A value of the wrong kind, or none left.
        {"%s", {42}, "%s"},
        {"%d", {"42"}, "%d"},
        {"%d", {int64_t{42}}, "%d"},
        {"%.1f", {3}, "%.1f"},
        {"Lv. %d", {}, "Lv. %d"},
        {"%d and %d", {1}, "1 and %d"},
        {"%s", {static_cast<const char*>(nullptr)}, "%s"},
        // A lone "%" at the end, and "%%" after the stop.
        {"100%", {}, "100%"},
        {"%d%", {5}, "5%"},
        {"%d %q %%", {5}, "5 %q %%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFiller::fill(c.format, c.values), c.expected) << c.format;
    }
}

TEST(TextFiller, ManyPlaceholdersNeverReadPastTheValues) {
    std::string format;
    for (int i = 0; i < 10000; ++i) format += "%s";
    const std::string text = TextFiller::fill(format, {"a", "b"});
    EXPECT_EQ(text, "ab" + format.substr(4));
}

TEST(TextFiller, TextsAreCopiedWhole) {
    const std::string name("Zoe\0Ray", 7);  // an embedded NUL stays in
    EXPECT_EQ(TextFiller::fill("[%s] %s", {name, std::string_view("100%d")}),
              "[" + name + "] 100%d");
}

}  // namespace
