#pragma once

#include "engine/Language.h"

#include <cstdint>
#include <string>
#include <vector>

// Turns game numbers into the texts the screens show: clock texts and durations, thousands
// separators and the short K/M/B/T form. Pure computation; main thread.
class VtCommonUtils {
public:
    // The process-wide instance that split() needs: the first caller that finds it null creates
    // it; it is never destroyed. Every other operation is class-level.
    inline static VtCommonUtils* m_instance = nullptr;

    // Clock text: up to 3600 s "%d:%02d" (total minutes; 3600 gives 60:00), up to 86400 s
    // "%02d:%02d:%02d" (total hours; 86400 gives 24:00:00), above that the day form
    // "%d day %02d:%02d:%02d". Negative counts give negative fields (-5 gives 0:-5).
    static std::string secToTimeString(int32_t seconds);
    // Mode 1: "%02d:%02d:%02d" with total hours; mode 0: the day form; any other mode "%d:%02d"
    // with total minutes.
    static std::string secToTimeString(int32_t seconds, int32_t mode);
    // The day form when withDays is set or the count is above a day, else the one-argument text.
    static std::string secToTimeString(int32_t seconds, bool withDays);
    // Duration with unit words in the given language (Chinese, Korean and Japanese have their
    // own, every other language English letters): from the largest unit down to seconds when
    // full, else the largest unit and the next one when that is at least 1 ("1h", "23h 59m").
    static std::string secToTimeString(int32_t seconds, engine::Language language, bool full);
    // The same text written over `text`, whose storage is kept: for a countdown that rewrites
    // its text every second.
    static void writeTimeString(std::string& text, int32_t seconds, engine::Language language,
                                bool full);

    // Groups the text by three from the right with "," (a leading "-" stays in front);
    // "$ " goes before the digits with dollar: -1234 gives -$ 1,234.
    static std::string addCommas(const std::string& digits, bool dollar);
    static std::string addCommas(int64_t value, bool dollar);
    // What addCommas(value, dollar) gives, appended to text: for a row that puts a figure
    // together with other words without a string of its own for each part.
    static void appendCommas(std::string& text, int64_t value, bool dollar);
    // Below one million as addCommas; above, rounded thousands, millions, billions or trillions
    // with K, M, B or T, keeping four to seven digits: 1234567 gives 1,235K.
    static std::string numberFormat(int64_t value, bool dollar);
    // What numberFormat(value, false) gives, appended to text; below a million it makes no
    // string of its own.
    static void appendNumberFormat(std::string& text, int64_t value);

    // Pieces between the occurrences of the delimiter, empty ones kept ("a#" gives [a, ""]).
    std::vector<std::string> split(const std::string& text, const std::string& delimiter);
};

std::string itoa(int32_t value);
std::string lltoa(int64_t value);
// Pieces up to each delimiter character: "a##b" gives [a, "", b], "a#" gives [a] and the empty
// text gives no piece.
std::vector<std::string> split(const std::string& text, char delimiter);
