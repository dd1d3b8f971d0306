#pragma once

#include <cstddef>
#include <memory>

// Base64 of RFC 4648 with padding and without line breaks.
class Base64Encoder {
public:
    // The standard alphabet.
    static constexpr char MimeBase64[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

    // Encodes `length` bytes into a new zero-terminated buffer held by `result` and returns the
    // buffer's size (the encoded length, 4 x ceil(length / 3), plus one). A length too large to
    // encode gives 0 and an empty `result`.
    static std::size_t base64_encode(const unsigned char* bytes, std::size_t length,
                                     std::unique_ptr<char[]>& result);
};
