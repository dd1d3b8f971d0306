/*
 * Tables of inputs and expected texts for the helpers that write durations and numbers and that
 * cut a text at a delimiter. Durations come in clock forms or with unit words for each language;
 * numbers are grouped by commas or shortened with a letter, and the appending variants must give
 * the same text as the returning ones. The two ways of splitting have separate tests because they
 * differ on an empty piece at the end.
 */
#include "core/Splitter.h"
#include "core/VtCommonUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::Language;
using Pieces = std::vector<std::string>;

// The type of the second argument picks the overload, so 0 and false are not interchangeable: for
// 60 seconds the mode 0 gives "0 day 00:01:00", while false gives "1:00".
TEST(SecToTimeString, ClockFormsAtTheirBorders) {
    // The borders of the one-argument form belong to the smaller form: 3600 is still "60:00" and
    // 3601 turns to hours, 86400 is still "24:00:00" and 86401 turns to days.
    const struct {
        int32_t seconds;
        const char* oneArgument;
        const char* mode1;
        const char* dayForm;  // mode 0, or withDays
        const char* otherMode;
    } cases[] = {
        {0, "0:00", "00:00:00", "0 day 00:00:00", "0:00"},
        {59, "0:59", "00:00:59", "0 day 00:00:59", "0:59"},
        {60, "1:00", "00:01:00", "0 day 00:01:00", "1:00"},
        {3600, "60:00", "01:00:00", "0 day 01:00:00", "60:00"},
        {3601, "01:00:01", "01:00:01", "0 day 01:00:01", "60:01"},
        {86400, "24:00:00", "24:00:00", "1 day 00:00:00", "1440:00"},
        {86401, "1 day 00:00:01", "24:00:01", "1 day 00:00:01", "1440:01"},
        {90061, "1 day 01:01:01", "25:01:01", "1 day 01:01:01", "1501:01"},
        {-5, "0:-5", "00:00:-5", "0 day 00:00:-5", "0:-5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VtCommonUtils::secToTimeString(c.seconds), c.oneArgument) << c.seconds;
        // Mode 1 lets the hours run past a day: 90061 seconds are 25 hours, 1 minute and 1 second,
        // so "25:01:01".
        EXPECT_EQ(VtCommonUtils::secToTimeString(c.seconds, 1), c.mode1) << c.seconds;
        EXPECT_EQ(VtCommonUtils::secToTimeString(c.seconds, 0), c.dayForm) << c.seconds;
        EXPECT_EQ(VtCommonUtils::secToTimeString(c.seconds, true), c.dayForm) << c.seconds;
        // A mode other than 0 and 1 has minutes and seconds only: 90061 is 1501 times 60 and 1
        // left over, so "1501:01".
        EXPECT_EQ(VtCommonUtils::secToTimeString(c.seconds, 2), c.otherMode) << c.seconds;
        // withDays false is the one-argument text (which takes the day form above a day).
        EXPECT_EQ(VtCommonUtils::secToTimeString(c.seconds, false), c.oneArgument) << c.seconds;
    }
}

// The short form has the largest unit and the one right below it, the latter only if it is not
// zero: 3601 is "1h", since its minutes are zero and the second is too far down. The full form
// starts at the same unit and writes every lower one, zeros included, so 3600 is "1h 0m 0s".
TEST(SecToTimeString, DurationsWithUnitWordsInEveryLanguage) {
    const struct {
        Language language;
        int32_t seconds;
        const char* shortForm;
        const char* fullForm;
    } cases[] = {
        {Language::English, 59, "59s", "59s"},
        {Language::English, 60, "1m", "1m 0s"},
        {Language::English, 61, "1m 1s", "1m 1s"},
        {Language::English, 3600, "1h", "1h 0m 0s"},
        {Language::English, 3601, "1h", "1h 0m 1s"},
        {Language::English, 3661, "1h 1m", "1h 1m 1s"},
        {Language::English, 86399, "23h 59m", "23h 59m 59s"},
        {Language::English, 86400, "1d", "1d 0h 0m 0s"},
        {Language::English, 86401, "1d", "1d 0h 0m 1s"},
        {Language::English, 90061, "1d 1h", "1d 1h 1m 1s"},
        {Language::French, 90061, "1d 1h", "1d 1h 1m 1s"},
        {Language::Korean, 90061, "1일 1시간", "1일 1시간 1분 1초"},
        {Language::Korean, 3660, "1시간 1분", "1시간 1분 0초"},
        {Language::Korean, 125, "2분 5초", "2분 5초"},
        {Language::Korean, 7, "7초", "7초"},
        {Language::Chinese, 90061, "1天 1小时", "1天 1小时 1分钟 1秒"},
        {Language::Chinese, 3600, "1小时", "1小时 0分钟 0秒"},
        {Language::Chinese, 120, "2分钟", "2分钟 0秒"},
        {Language::Chinese, 7, "7秒", "7秒"},
        {Language::Japanese, 172800, "2日", "2日 0時間 0分 0秒"},
        {Language::Japanese, 3660, "1時間 1分", "1時間 1分 0秒"},
        {Language::Japanese, 61, "1分 1秒", "1分 1秒"},
        {Language::Japanese, 7, "7秒", "7秒"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VtCommonUtils::secToTimeString(c.seconds, c.language, false), c.shortForm)
            << c.seconds << " in language " << static_cast<int>(c.language);
        EXPECT_EQ(VtCommonUtils::secToTimeString(c.seconds, c.language, true), c.fullForm)
            << c.seconds << " in language " << static_cast<int>(c.language);
    }
}

// Groups are counted from the right and a leading minus is not part of them, so "-123" does not
// become "-,123". The dollar sign goes between the minus and the digits. The characters are not
// checked to be digits: "ab1234" is grouped like any six characters.
TEST(AddCommas, GroupsByThreeWithSignAndDollar) {
    const struct {
        const char* digits;
        bool dollar;
        const char* expected;
    } cases[] = {
        {"", false, ""},
        {"", true, "$ "},
        {"-", false, "-"},
        {"999", false, "999"},
        {"1000", false, "1,000"},
        {"1234567", false, "1,234,567"},
        {"1234567", true, "$ 1,234,567"},
        {"-1234", true, "-$ 1,234"},
        {"-123", false, "-123"},
        {"ab1234", false, "ab1,234"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VtCommonUtils::addCommas(std::string(c.digits), c.dollar), c.expected)
            << c.digits;
    }
    EXPECT_EQ(VtCommonUtils::addCommas(int64_t{-9000000000}, false), "-9,000,000,000");
    EXPECT_EQ(VtCommonUtils::addCommas(int64_t{0}, true), "$ 0");
}

// A number is grouped as its decimal text is, whole or appended to a text already there.
TEST(AddCommas, ANumberGroupsAsItsDecimalText) {
    // INT64_MIN is the hard case, since its magnitude does not fit into an int64_t and plain
    // negation would overflow.
    for (const int64_t value : {INT64_MIN, int64_t{-1000}, int64_t{-999}, int64_t{-1}, int64_t{0},
                                int64_t{999}, int64_t{1000}, int64_t{123456}, INT64_MAX}) {
        for (const bool dollar : {false, true}) {
            SCOPED_TRACE(value);
            const std::string expected = VtCommonUtils::addCommas(std::to_string(value), dollar);
            EXPECT_EQ(VtCommonUtils::addCommas(value, dollar), expected);
            // The text already there must stay and must not count towards the groups.
            std::string text = "+";
            VtCommonUtils::appendCommas(text, value, dollar);
            EXPECT_EQ(text, "+" + expected);
        }
    }
}

// Appended, a figure reads as numberFormat gives it, on both sides of each step to one more digit,
// comma or letter, with both signs and at the ends.
TEST(NumberFormat, AppendedReadsAsTheText) {
    for (const int64_t value :
         {INT64_MIN, int64_t{-1000000}, int64_t{-123456}, int64_t{-1000}, int64_t{-1}, int64_t{0},
          int64_t{999}, int64_t{1000}, int64_t{999999}, int64_t{1000000}, int64_t{1234567},
          int64_t{999999999}, int64_t{1000000000}, INT64_MAX}) {
        SCOPED_TRACE(value);
        std::string text = "Attack ";
        VtCommonUtils::appendNumberFormat(text, value);
        EXPECT_EQ(text, "Attack " + VtCommonUtils::numberFormat(value, false));
    }
}

// The letter is chosen before rounding: 999999999 is below the step to M, so it is divided by 1000
// and rounds up to "1,000,000K". T is the last letter, so larger values just gain digits. Negative
// values are written in full, without a letter.
TEST(NumberFormat, KeepsFourToSevenDigitsBeforeItsLetter) {
    const struct {
        int64_t value;
        bool dollar;
        const char* expected;
    } cases[] = {
        {0, false, "0"},
        {999999, false, "999,999"},
        {1000000, false, "1,000K"},
        {1234567, false, "1,235K"},
        {999999999, false, "1,000,000K"},
        {1000000000, false, "1,000M"},
        {1234567890, false, "1,235M"},
        {1000000000000, false, "1,000B"},
        {1000000000000000, false, "1,000T"},
        {1000000000000000000, false, "1,000,000T"},
        {123456, true, "$ 123,456"},
        {1234567, true, "$ 1,235K"},
        {-1234567, false, "-1,234,567"},
        {-1234567, true, "-$ 1,234,567"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VtCommonUtils::numberFormat(c.value, c.dollar), c.expected) << c.value;
    }
}

// The delimiter is matched as a whole from the left, so "a---b" is cut at the first two dashes and
// the third stays with "b". An empty text gives one empty piece, and an empty delimiter leaves the
// text in one piece.
TEST(Split, DelimiterTextKeepsEveryEmptyPiece) {
    const struct {
        const char* text;
        const char* delimiter;
        Pieces expected;
    } cases[] = {
        {"a#b", "#", {"a", "b"}},
        {"a#", "#", {"a", ""}},
        {"#a", "#", {"", "a"}},
        {"a##b", "#", {"a", "", "b"}},
        {"", "#", {""}},
        {"War is hell.--William T. Sherman", "--", {"War is hell.", "William T. Sherman"}},
        {"a---b", "--", {"a", "-b"}},
        {"abc", "", {"abc"}},
    };
    // This split is called on the shared instance, which is made here only if none exists yet.
    if (!VtCommonUtils::m_instance) VtCommonUtils::m_instance = new VtCommonUtils();
    for (const auto& c : cases) {
        EXPECT_EQ(VtCommonUtils::m_instance->split(c.text, c.delimiter), c.expected) << c.text;
    }
}

// Only the empty piece after a final delimiter is dropped; leading and inner ones stay. An empty
// text gives no piece at all, where the delimiter text above gives one. The parentheses keep the
// macro from taking the commas in the braces for its own.
TEST(Split, DelimiterCharacterDropsTheLastEmptyPiece) {
    EXPECT_EQ(split("a#b", '#'), (Pieces{"a", "b"}));
    EXPECT_EQ(split("a##b", '#'), (Pieces{"a", "", "b"}));
    EXPECT_EQ(split("a#", '#'), (Pieces{"a"}));
    EXPECT_EQ(split("#a", '#'), (Pieces{"", "a"}));
    EXPECT_EQ(split("", '#'), Pieces{});
}

TEST(Splitter, ResetReplacesTheWholeList) {
    Splitter splitter;
    splitter.reset("a#b#c", "#");
    // One piece after three: the old second and third must be gone as well, not just the first
    // overwritten.
    splitter.reset("x", "#");
    EXPECT_EQ(splitter.pieces(), Pieces{"x"});
}

TEST(Itoa, DecimalTexts) {
    EXPECT_EQ(itoa(0), "0");
    EXPECT_EQ(itoa(-42), "-42");
    EXPECT_EQ(itoa(INT32_MIN), "-2147483648");
    EXPECT_EQ(lltoa(INT64_MAX), "9223372036854775807");
}

}  // namespace
