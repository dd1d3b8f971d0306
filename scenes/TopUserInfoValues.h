#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The player's figures as the top status bar reads and writes them: members of g_user_info in
// the user document. A missing member (or a missing g_user_info) reads as -1; writing one that
// is missing creates nothing. The texts show a missing figure as "-", never as -1.
class TopUserInfoValues {
public:
    static int32_t info(const char* member);
    static int64_t info64(const char* member);
    // The member read as getInt64 reads it, or nothing when it is missing or holds no number or
    // numeric text.
    static std::optional<int64_t> figure(const char* member);
    // Changes an existing member in place as an integer (64-bit for setInfo64).
    static void setInfo(const char* member, int32_t value);
    static void setInfo64(const char* member, int64_t value);

    // "Lv. 12": the text of "Lv." and the level.
    static std::string levelText();
    // "%d/%d" of a value and its maximum.
    static std::string gaugeText(const char* value, const char* maximum);
    // "1,250": an amount with thousands separators.
    static std::string amountText(const char* member);
    // "$ 1.2K": the coin in its short form.
    static std::string coinText();
    // "%d / %d" of exp and level_exp_end.
    static std::string experienceText();
    // How far exp lies between level_exp_start and level_exp_end, in percent within 0 to 100;
    // 0 when the two are equal (both missing, for instance).
    static double experiencePercentage();
};
