#pragma once

#include <string>

// File and key names made from one of this module's own patterns with one integer
// ("image/leader/thum_%02d.png", "rank_%d").
class NamePattern {
public:
    // The name the pattern makes with the number. Never for a text from a language file or the
    // server.
    static std::string numbered(const char* pattern, int number);
    // The localised text of the key the pattern makes with the number.
    static std::string numberedText(const char* pattern, int number);
};
