#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

// Checks on text that arrives from the network before the server keeps or echoes it.
class Utf8Text {
public:
    // Valid UTF-8 (no overlong forms, no surrogates) without C0 control characters or DEL.
    static bool isPrintable(std::string_view text);
    // Number of code points of a valid UTF-8 text.
    static size_t length(std::string_view text);
    // `text` without the blanks the client trims typed text by (space, tab, line feed, vertical
    // tab, carriage return) at both ends.
    static std::string_view trimmed(std::string_view text);
};

}  // namespace gameserver
