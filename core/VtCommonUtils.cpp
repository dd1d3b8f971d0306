#include "core/VtCommonUtils.h"

#include "core/EncryptUtil.h"
#include "core/Splitter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

namespace {

// Where numberFormat's short forms begin.
constexpr int64_t kShortFrom = 1000000;

constexpr int32_t kSecondsPerMinute = 60;
constexpr int32_t kSecondsPerHour = 3600;
constexpr int32_t kSecondsPerDay = 86400;

// A count split with division that truncates toward zero, as every clock text reads it.
struct Fields {
    int32_t days;
    int32_t hours;  // of the day
    int32_t minutes;
    int32_t seconds;
    int32_t totalHours;
    int32_t totalMinutes;
};

Fields fieldsOf(int32_t s) {
    return {s / kSecondsPerDay,
            (s % kSecondsPerDay) / kSecondsPerHour,
            (s % kSecondsPerHour) / kSecondsPerMinute,
            s % kSecondsPerMinute,
            s / kSecondsPerHour,
            s / kSecondsPerMinute};
}

std::string dayForm(const Fields& f) {
    return EncryptUtil::string_format("%d day %02d:%02d:%02d", f.days, f.hours, f.minutes,
                                      f.seconds);
}

std::string minuteForm(const Fields& f) {
    return EncryptUtil::string_format("%d:%02d", f.totalMinutes, f.seconds);
}

std::string hourForm(const Fields& f) {
    return EncryptUtil::string_format("%02d:%02d:%02d", f.totalHours, f.minutes, f.seconds);
}

// Unit words of the duration texts, largest unit first; each number is written "%d<word>".
using UnitWords = std::array<std::string_view, 4>;
constexpr UnitWords kEnglishUnits = {"d", "h", "m", "s"};
constexpr UnitWords kKoreanUnits = {"일", "시간", "분", "초"};
constexpr UnitWords kChineseUnits = {"天", "小时", "分钟", "秒"};
constexpr UnitWords kJapaneseUnits = {"日", "時間", "分", "秒"};

const UnitWords& unitWordsOf(engine::Language language) {
    switch (language) {
        case engine::Language::Korean:
            return kKoreanUnits;
        case engine::Language::Chinese:
            return kChineseUnits;
        case engine::Language::Japanese:
            return kJapaneseUnits;
        default:
            return kEnglishUnits;
    }
}

// Index of the largest unit the count shows: 0 days, 1 hours, 2 minutes, 3 seconds.
int largestUnit(int32_t s) {
    if (s >= kSecondsPerDay) return 0;
    if (s % kSecondsPerDay >= kSecondsPerHour) return 1;
    if (s % kSecondsPerHour >= kSecondsPerMinute) return 2;
    return 3;
}

// Short forms from one million up: the divisor and the letter, by floor(log10(value) / 3).
struct ShortForm {
    int exponent;
    double divisor;
    const char* suffix;
};
constexpr std::array<ShortForm, 4> kShortForms = {{
    {2, 1e3, "K"},
    {3, 1e6, "M"},
    {4, 1e9, "B"},
    {5, 1e12, "T"},
}};

const ShortForm& shortFormOf(int exponent) {
    for (const ShortForm& form : kShortForms) {
        if (form.exponent == exponent) return form;
    }
    return kShortForms.back();
}

}  // namespace

std::string VtCommonUtils::secToTimeString(int32_t seconds) {
    const Fields f = fieldsOf(seconds);
    if (seconds <= kSecondsPerHour) return minuteForm(f);
    if (seconds <= kSecondsPerDay) return hourForm(f);
    return dayForm(f);
}

std::string VtCommonUtils::secToTimeString(int32_t seconds, int32_t mode) {
    const Fields f = fieldsOf(seconds);
    if (mode == 1) return hourForm(f);
    if (mode == 0) return dayForm(f);
    return minuteForm(f);
}

std::string VtCommonUtils::secToTimeString(int32_t seconds, bool withDays) {
    if (withDays || seconds > kSecondsPerDay) return dayForm(fieldsOf(seconds));
    return secToTimeString(seconds);
}

std::string VtCommonUtils::secToTimeString(int32_t seconds, engine::Language language, bool full) {
    std::string text;
    writeTimeString(text, seconds, language, full);
    return text;
}

void VtCommonUtils::writeTimeString(std::string& text, int32_t seconds, engine::Language language,
                                    bool full) {
    const Fields f = fieldsOf(seconds);
    const std::array<int32_t, 4> values = {f.days, f.hours, f.minutes, f.seconds};
    const UnitWords& words = unitWordsOf(language);
    const int first = largestUnit(seconds);
    int last = first;
    if (full) {
        last = 3;
    } else if (first < 3 && values[first + 1] >= 1) {
        last = first + 1;
    }
    // Put together on the stack and copied once rather than formatted: the wonder timers call
    // this every second on every row. Four counts of at most 11 characters, four words and
    // three spaces fit.
    char buffer[128];
    char* end = buffer;
    for (int unit = first; unit <= last; ++unit) {
        if (end != buffer) *end++ = ' ';
        end = std::to_chars(end, end + 12, values[unit]).ptr;
        end = std::copy(words[unit].begin(), words[unit].end(), end);
    }
    text.assign(buffer, static_cast<size_t>(end - buffer));
}

std::string VtCommonUtils::addCommas(const std::string& digits, bool dollar) {
    const bool negative = !digits.empty() && digits.front() == '-';
    const std::string rest = negative ? digits.substr(1) : digits;
    std::string grouped;
    grouped.reserve(rest.size() + rest.size() / 3);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (i > 0 && (rest.size() - i) % 3 == 0) grouped += ',';
        grouped += rest[i];
    }
    if (dollar) grouped.insert(0, "$ ");
    if (negative) grouped.insert(0, "-");
    return grouped;
}

std::string VtCommonUtils::addCommas(int64_t value, bool dollar) {
    std::string text;
    appendCommas(text, value, dollar);
    return text;
}

void VtCommonUtils::appendCommas(std::string& text, int64_t value, bool dollar) {
    // Written from the last digit back into a buffer of the widest result, then appended at
    // once: a row puts several figures together, and a character appended at a time costs more
    // than the grouping itself.
    char grouped[32];  // "-$ 9,223,372,036,854,775,808" is 28 characters
    char* const end = grouped + sizeof grouped;
    char* first = end;
    uint64_t magnitude =
        value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    for (int inGroup = 0;; ++inGroup) {
        if (inGroup == 3) {
            *--first = ',';
            inGroup = 0;
        }
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        if (magnitude == 0) break;
    }
    if (dollar) {
        *--first = ' ';
        *--first = '$';
    }
    if (value < 0) *--first = '-';
    text.append(first, static_cast<size_t>(end - first));
}

std::string VtCommonUtils::numberFormat(int64_t value, bool dollar) {
    if (value < kShortFrom) return addCommas(value, dollar);
    const int exponent = static_cast<int>(std::floor(std::log10(static_cast<double>(value)) / 3.0));
    const ShortForm& form = shortFormOf(exponent);
    const std::string number = addCommas(
        static_cast<int64_t>(std::llround(static_cast<double>(value) / form.divisor)), false);
    return EncryptUtil::string_format(dollar ? "$ %s%s" : "%s%s", number.c_str(), form.suffix);
}

void VtCommonUtils::appendNumberFormat(std::string& text, int64_t value) {
    if (value < kShortFrom) {
        appendCommas(text, value, false);
    } else {
        text += numberFormat(value, false);
    }
}

std::vector<std::string> VtCommonUtils::split(const std::string& text,
                                              const std::string& delimiter) {
    Splitter splitter;
    splitter.reset(text, delimiter);
    return splitter.pieces();
}

// The decimal texts that the screens build by the hundred: without a format to interpret.
std::string itoa(int32_t value) {
    return std::to_string(value);
}

std::string lltoa(int64_t value) {
    return std::to_string(value);
}

std::vector<std::string> split(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    std::istringstream stream(text);
    for (std::string piece; std::getline(stream, piece, delimiter);) {
        pieces.push_back(piece);
    }
    return pieces;
}
