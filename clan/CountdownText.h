#pragma once

#include <cstdint>
#include <string>

#include "engine/Language.h"

// The time-left text of a countdown with every unit shown ("9d 23h 59m 58s"), kept between the
// ticks of a 1 s timer. The text is always VtCommonUtils::writeTimeString(seconds, language,
// full). A count one second below the last one only takes one from the seconds' digits in place,
// unless the seconds were at 0 (the minutes change too) or at 10 (they lose a digit): 58 of
// every 60 ticks of a countdown write nothing else.
class CountdownText {
public:
    // The text of the count in the language.
    const std::string& show(int32_t seconds, engine::Language language);
    const std::string& text() const { return m_text; }

private:
    bool stepsSecondsOnly(int32_t seconds, engine::Language language) const;
    void writeWhole(int32_t seconds, engine::Language language);

    std::string m_text;
    int32_t m_seconds = 0;
    int32_t m_secondsField = 0;  // the seconds within the minute, as the text shows them
    engine::Language m_language{};
    // Where the seconds' last digit stands in m_text; npos while the text is not written or its
    // seconds were not found, so that the next count writes the text whole.
    size_t m_lastDigit = std::string::npos;
};
