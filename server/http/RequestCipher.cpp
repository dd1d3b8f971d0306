/*
 * Turns texts into upper-case hexadecimal AES-128-CBC and back. Enciphering pads with zero bytes,
 * runs the cipher and writes the digits, the Base64 form encoding the text first; deciphering
 * undoes these steps in reverse and gives nullopt at the first check that fails. Both directions
 * go through runCbc, which builds a fresh context for each call, so concurrent const calls share
 * nothing that changes.
 */
#include "server/http/RequestCipher.h"

#include "server/world/Utf8Text.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace gameserver {

namespace {

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// Frees the context on every path out of runCbc, its early returns included.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// Runs AES-128-CBC over whole blocks with the library's own padding off.
std::optional<std::string> runCbc(const unsigned char* key, const unsigned char* iv,
                                  const std::string& input, bool encrypt) {
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) return std::nullopt;
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key, iv, encrypt ? 1 : 0) !=
        1) {
        return std::nullopt;
    }
    // The library's default padding would add bytes of its own when enciphering and reject zero
    // padding when deciphering. With it off, the final step fails on a partial block, so callers
    // must pass a multiple of 16 bytes.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    // One block more than the input leaves the library room to write; the resize below cuts the
    // text to the bytes really produced.
    std::string output(input.size() + RequestCipher::kBlockLength, '\0');
    int written = 0;
    if (EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(output.data()), &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int finalWritten = 0;
    if (EVP_CipherFinal_ex(context.get(), reinterpret_cast<unsigned char*>(output.data()) + written,
                           &finalWritten) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<size_t>(written + finalWritten));
    return output;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;  // lower case is refused: the cipher writes upper case only
}

std::optional<std::string> hexToBytes(std::string_view hex) {
    // One block is 32 digits. A whole number of blocks is also an even number of digits, which
    // keeps hex[i + 1] in range below.
    if (hex.empty() || hex.size() % (2 * RequestCipher::kBlockLength) != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexValue(hex[i]);
        const int low = hexValue(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

}  // namespace

RequestCipher::RequestCipher(std::string_view key, std::string_view iv) {
    // The lengths are checked before copying because the arrays have a fixed size. On a mismatch
    // m_valid stays false, and encipher and decipherBytes test it before they use the arrays.
    if (key.size() != kKeyLength || iv.size() != kBlockLength) return;
    std::copy(key.begin(), key.end(), m_key.begin());
    std::copy(iv.begin(), iv.end(), m_iv.begin());
    m_valid = true;
}

std::string RequestCipher::encipher(std::string_view text) const {
    if (!m_valid) return {};
    // Always at least one zero byte: 0..15 bytes give one block, 16 give two.
    const size_t padded = kBlockLength * (text.size() / kBlockLength + 1);
    std::string input(text);
    input.resize(padded, '\0');
    const auto output = runCbc(m_key.data(), m_iv.data(), input, true);
    if (!output) return {};
    std::string hex;
    hex.reserve(output->size() * 2);
    for (const char byte : *output) {
        // Where char is signed, a byte such as 0xAF would be negative and so would its shifted
        // index. As unsigned it gives 10 and 15, hence "AF".
        const auto value = static_cast<unsigned char>(byte);
        hex.push_back(kHexDigits[value >> 4]);
        hex.push_back(kHexDigits[value & 0x0F]);
    }
    return hex;
}

std::string RequestCipher::encipherWithBase64(std::string_view text) const {
    // Base64 text holds no zero byte, so stripping the padding later cannot remove content,
    // whatever bytes the text has.
    return encipher(base64Encode(text));
}

std::optional<std::string> RequestCipher::decipherBytes(std::string_view hex) const {
    // Counted in digits, two to a byte: 2 * (4096 + 16) = 8224, the extra block being room for
    // padding. In the Base64 form the bound applies to the encoded text, not to the decoded one.
    if (!m_valid || hex.size() > 2 * (kMaxPlainLength + kBlockLength)) return std::nullopt;
    const auto bytes = hexToBytes(hex);
    if (!bytes) return std::nullopt;
    auto plain = runCbc(m_key.data(), m_iv.data(), *bytes, false);
    // The padding is zero bytes, at least one; a wrong key almost never ends in a zero byte.
    if (!plain || plain->empty() || plain->back() != '\0') return std::nullopt;
    // All trailing zeros go first, so that a zero byte found afterwards must lie inside the text:
    // "AB" and two zeros gives "AB", while "A", zero, "B", zero is refused. A plain text of
    // nothing but zeros is the empty text.
    const size_t end = plain->find_last_not_of('\0');
    plain->resize(end == std::string::npos ? 0 : end + 1);
    if (plain->find('\0') != std::string::npos) return std::nullopt;
    return plain;
}

std::optional<std::string> RequestCipher::decipher(std::string_view hex) const {
    auto plain = decipherBytes(hex);
    if (!plain || !Utf8Text::isPrintable(*plain)) return std::nullopt;
    return plain;
}

std::optional<std::string> RequestCipher::decipherWithBase64(std::string_view hex) const {
    const auto inner = decipherBytes(hex);
    if (!inner) return std::nullopt;
    auto text = base64Decode(*inner);
    // Printability is tested on the decoded text; the Base64 layer needs no such test, since
    // base64Decode refuses characters outside its alphabet.
    if (!text || !Utf8Text::isPrintable(*text)) return std::nullopt;
    return text;
}

std::string RequestCipher::base64Encode(std::string_view bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t group = (static_cast<unsigned char>(bytes[i]) << 16) |
                               (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                               static_cast<unsigned char>(bytes[i + 2]);
        text.push_back(kBase64Alphabet[(group >> 18) & 0x3F]);
        text.push_back(kBase64Alphabet[(group >> 12) & 0x3F]);
        text.push_back(kBase64Alphabet[(group >> 6) & 0x3F]);
        text.push_back(kBase64Alphabet[group & 0x3F]);
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The missing bytes count as zero bits: the single byte 0x41 makes 0x410000, whose top two
        // sixes of bits are both 16, so the text is "QQ==".
        uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        text.push_back(kBase64Alphabet[(group >> 18) & 0x3F]);
        text.push_back(kBase64Alphabet[(group >> 12) & 0x3F]);
        text.push_back(rest == 2 ? kBase64Alphabet[(group >> 6) & 0x3F] : '=');
        text.push_back('=');
    }
    return text;
}

std::optional<std::string> RequestCipher::base64Decode(std::string_view text) {
    // The empty text passes and decodes to no bytes.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        size_t padding = 0;
        uint32_t group = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (c == '=') {
                // Padding stands only in the last two places of the last group.
                if (!last || k < 2) return std::nullopt;
                ++padding;
                // Padding still shifts, so the data bits end up in the same places as in a full
                // group: "QQ==" gives 0x410000 again.
                group <<= 6;
                continue;
            }
            // Nothing but more padding may follow padding, so "QQ=A" is refused.
            if (padding > 0) return std::nullopt;
            const size_t value = kBase64Alphabet.find(c);
            if (value == std::string_view::npos) return std::nullopt;
            group = (group << 6) | static_cast<uint32_t>(value);
        }
        // Canonical form: the bits that padding leaves unused are zero.
        if ((padding == 1 && (group & 0xFF) != 0) || (padding == 2 && (group & 0xFFFF) != 0)) {
            // "QR==" makes 0x411000, and its low 16 bits are 0x1000. Accepting it would let two
            // texts stand for the same byte 0x41.
            return std::nullopt;
        }
        bytes.push_back(static_cast<char>((group >> 16) & 0xFF));
        if (padding < 2) bytes.push_back(static_cast<char>((group >> 8) & 0xFF));
        if (padding < 1) bytes.push_back(static_cast<char>(group & 0xFF));
    }
    return bytes;
}

}  // namespace gameserver
