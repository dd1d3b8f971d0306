#pragma once

#include <string>
#include <string_view>

// The request cipher: AES-128-CBC under the key and initialisation vector shared with the game
// server, zero padding of at least one byte to a multiple of 16, ciphertext as upper-case
// hexadecimal. The device parameter and the action tokens are Base64-encoded first:
// Encrypt(base64_encode(text)).
//
// The key and the vector are the settings `cipherKey` and `cipherIv`; the configuration hands
// them over with setKey at start. The code holds no default.
class EncryptUtil {
public:
    static constexpr std::size_t kKeyLength = 16;

    // Takes the 16 bytes of each text as the key and the vector. Returns false, and keeps what
    // was set before, when either does not have exactly 16 bytes.
    static bool setKey(std::string_view key, std::string_view iv);
    // Forgets the key (and wipes it from memory).
    static void clearKey();
    static bool hasKey();

    // The enciphered form of all the bytes of `text`: 2 x 16 x (floor(n / 16) + 1) characters of
    // 0-9 and A-F. The chain starts afresh from the vector at every call. Gives the empty text,
    // and logs why, when no key is set or the cipher library fails.
    static std::string Encrypt(std::string_view text);

    // Base64 (RFC 4648, padded, no line breaks) of all the bytes of `text`.
    static std::string base64_encode(std::string_view text);

    // printf-style formatting into a text of exactly the formatted length; the empty text when
    // the formatter reports an error.
    static std::string string_format(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
