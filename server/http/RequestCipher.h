#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

// The request cipher shared with the game client: AES-128-CBC under a 16-byte key and
// initialisation vector, zero padding of at least one byte, ciphertext as upper-case hexadecimal.
// The device parameter and the action tokens carry a Base64 step inside the cipher; the push
// registration's device information does not.
//
// Deciphering is strict, because its input comes from the network: only upper-case hexadecimal
// of whole blocks, a plain text that ends in zero padding and holds no other zero byte, valid
// UTF-8 without control characters, and (for the Base64 forms) canonical Base64. Anything else
// gives nullopt. Thread-safe: the object is immutable after construction.
class RequestCipher {
public:
    static constexpr size_t kKeyLength = 16;
    static constexpr size_t kBlockLength = 16;
    // Longest plain text accepted when deciphering; a device text or a token is far shorter.
    static constexpr size_t kMaxPlainLength = 4096;

    // `key` and `iv` are taken as bytes and must be exactly 16 bytes long; otherwise valid() is
    // false, encipher gives the empty text and decipher gives nullopt.
    RequestCipher(std::string_view key, std::string_view iv);

    bool valid() const { return m_valid; }

    // hex(AES-CBC(text + zero padding)); the push registration's form.
    std::string encipher(std::string_view text) const;
    // encipher(base64(text)); the device parameter's and the action token's form.
    std::string encipherWithBase64(std::string_view text) const;

    std::optional<std::string> decipher(std::string_view hex) const;
    std::optional<std::string> decipherWithBase64(std::string_view hex) const;

    // RFC 4648 Base64 with padding, no line breaks.
    static std::string base64Encode(std::string_view bytes);
    // Canonical Base64 only: length a multiple of 4, the standard alphabet, padding only at the
    // end, unused bits zero. nullopt otherwise.
    static std::optional<std::string> base64Decode(std::string_view text);

private:
    std::optional<std::string> decipherBytes(std::string_view hex) const;

    std::array<unsigned char, kKeyLength> m_key{};
    std::array<unsigned char, kBlockLength> m_iv{};
    bool m_valid = false;
};

}  // namespace gameserver
