#pragma once

#include <string>
#include <string_view>

// What the player types (nicknames, messages, chat lines) before it is sent.
class TypedText {
public:
    // The text without the blanks at either end: space, horizontal tab, line feed, vertical tab
    // and carriage return. A form feed and every other byte stay, so a text of other characters
    // keeps everything from the first of them to the last.
    static std::string trimmed(std::string_view text);
};
