/*
 * Counts the characters of a UTF-8 text in one pass over its bytes.
 */
#include "clan/Utf8Characters.h"

int Utf8Characters::count(const char* text) {
    int count = 0;
    for (const char* at = text; at && *at; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        // "é" is the two bytes C3 A9: C3 counts, A9 does not.
        if (byte < 0x80 || byte > 0xBF) ++count;
    }
    return count;
}
