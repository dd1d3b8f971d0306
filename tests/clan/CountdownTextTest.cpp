/*
 * Checks that one CountdownText, fed count after count, reads the same as a text that
 * secToTimeString writes from nothing. One test walks down a second at a time, the other jumps
 * between counts and languages. Both keep the object across calls, so anything wrongly carried
 * over from the count before shows as a difference.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "clan/CountdownText.h"
#include "core/VtCommonUtils.h"

namespace {

using engine::Language;

constexpr Language kLanguages[] = {Language::English, Language::Korean, Language::Chinese,
                                   Language::Japanese};

std::string expected(int32_t seconds, Language language) {
    return VtCommonUtils::secToTimeString(seconds, language, true);
}

TEST(CountdownTextTest, CountingDownSecondBySecondReadsAsTheWholeTextAtEveryCount) {
    // Each stretch crosses what changes more than the seconds: minutes, hours, days, the seconds'
    // tenth and the last counts down to 0.
    const struct {
        // Both ends are shown. 90061 + 3600 is 1 day 2:01:01 and its stretch ends at 89991, 1 day
        // 0:59:51, so the hour changes twice there.
        int32_t from;
        int32_t to;
    } stretches[] = {
        {130, 0},
        {3725, 3475},
        {86530, 86270},
        {90061 + 3600, 90061 - 70},
        {864000, 863870},
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max() - 130},
    };
    for (const Language language : kLanguages) {
        for (const auto& stretch : stretches) {
            CountdownText countdown;
            // The loop ends one below `to`, at -1 for the first stretch, so the count has to be
            // signed.
            for (int32_t seconds = stretch.from; seconds >= stretch.to; --seconds) {
                ASSERT_EQ(countdown.show(seconds, language), expected(seconds, language))
                    << "language " << static_cast<int>(language) << ", " << seconds << " s";
            }
            EXPECT_EQ(countdown.text(), expected(stretch.to, language));
        }
    }
}

TEST(CountdownTextTest, AnyOtherCountOrLanguageIsWrittenWhole) {
    const struct {
        int32_t seconds;
        Language language;
    } steps[] = {
        {125, Language::English},   {124, Language::English},   {122, Language::English},
        {123, Language::English},   {122, Language::Korean},    {121, Language::Korean},
        {121, Language::Korean},    {-5, Language::English},    {-6, Language::English},
        {59, Language::English},    {58, Language::English},    {3601, Language::Japanese},
        {3600, Language::Japanese}, {3599, Language::Japanese}, {0, Language::Chinese},
        {-1, Language::Chinese},
    };
    // One object takes all the steps, so each is judged against its predecessor: 124 to 122 skips
    // a count, 122 to 123 goes up, 123 to 122 is one down but in another language, 121 comes
    // twice, and 0 to -1 passes zero.
    CountdownText countdown;
    for (const auto& step : steps) {
        EXPECT_EQ(countdown.show(step.seconds, step.language),
                  expected(step.seconds, step.language))
            << step.seconds << " s, language " << static_cast<int>(step.language);
    }
}

}  // namespace
