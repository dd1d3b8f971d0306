#include "clan/CountdownText.h"

#include "core/VtCommonUtils.h"

namespace {

constexpr int32_t kSecondsPerMinute = 60;
// The first seconds figure written with two digits.
constexpr int32_t kTwoDigits = 10;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

const std::string& CountdownText::show(int32_t seconds, engine::Language language) {
    if (!stepsSecondsOnly(seconds, language)) {
        writeWhole(seconds, language);
        return m_text;
    }
    // 1 to 59 but 10 goes down by one: a last digit of 0 borrows from a first one of 2 to 5.
    char& last = m_text[m_lastDigit];
    if (last != '0') {
        --last;
    } else {
        last = '9';
        --m_text[m_lastDigit - 1];
    }
    m_seconds = seconds;
    --m_secondsField;
    return m_text;
}

bool CountdownText::stepsSecondsOnly(int32_t seconds, engine::Language language) const {
    return m_lastDigit != std::string::npos && language == m_language && seconds == m_seconds - 1 &&
           m_secondsField >= 1 && m_secondsField != kTwoDigits;
}

void CountdownText::writeWhole(int32_t seconds, engine::Language language) {
    VtCommonUtils::writeTimeString(m_text, seconds, language, true);
    m_seconds = seconds;
    m_secondsField = seconds % kSecondsPerMinute;
    m_language = language;
    m_lastDigit = std::string::npos;
    if (seconds < 0) return;
    // The seconds are the last figure of the text (no unit word holds a digit): found here once,
    // and taken only when they read as the count's seconds.
    const size_t last = m_text.find_last_of("0123456789");
    if (last == std::string::npos) return;
    const bool twoDigits = m_secondsField >= kTwoDigits;
    const size_t first = twoDigits ? last - 1 : last;
    if (twoDigits && (last == 0 || !isDigit(m_text[first]))) return;
    if (first > 0 && isDigit(m_text[first - 1])) return;
    const int32_t written =
        twoDigits ? (m_text[first] - '0') * kTwoDigits + (m_text[last] - '0') : m_text[last] - '0';
    if (written == m_secondsField) m_lastDigit = last;
}
