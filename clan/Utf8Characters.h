#pragma once

// The length of a clan name or message as its limits count it.
class Utf8Characters {
public:
    // Characters of a UTF-8 text: the bytes that are not continuation bytes (0 for null).
    static int count(const char* text);
};
