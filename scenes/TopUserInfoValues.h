#pragma once

#include <cstdint>
#include <string>

// The player's figures as the top status bar reads and writes them: members of g_user_info in
// the user document. A missing member (or a missing g_user_info) reads as -1; writing one that
// is missing creates nothing.
class TopUserInfoValues {
public:
    static int32_t info(const char* member);
    static int64_t info64(const char* member);
    // Changes an existing member in place as an integer (64-bit for setInfo64).
    static void setInfo(const char* member, int32_t value);
    static void setInfo64(const char* member, int64_t value);

    // "Lv. 12": the text of "Lv." and the level.
    static std::string levelText();
    // "%d/%d" of a value and its maximum.
    static std::string gaugeText(const char* value, const char* maximum);
    // How far exp lies between level_exp_start and level_exp_end, in percent within 0 to 100;
    // 0 when the two are equal (both missing, for instance).
    static double experiencePercentage();
};
