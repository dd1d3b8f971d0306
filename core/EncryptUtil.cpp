/*
 * Turns text into hexadecimal ciphertext in three steps: pad with zeros, encipher, write as
 * digits. The key and vector sit in one process-wide holder, so setKey must succeed before Encrypt
 * gives anything but the empty text. The Base64 and formatting helpers use no key and work at any
 * time.
 */
#include "core/EncryptUtil.h"

#include "core/Base64Encoder.h"
#include "engine/Log.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kBlockSize = 16;

struct CipherKey {
    std::array<unsigned char, EncryptUtil::kKeyLength> key{};
    std::array<unsigned char, EncryptUtil::kKeyLength> iv{};
    bool set = false;
};

CipherKey& cipherKey() {
    static CipherKey* const holder = new CipherKey();
    return *holder;
}

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// Always at least one zero byte, so n from 0 to 15 gives 16 and n = 16 gives 32.
std::vector<unsigned char> zeroPadded(std::string_view text) {
    // The padding carries no length, so zero bytes at the end of a text look the same as padding;
    // Base64 text contains none.
    std::vector<unsigned char> block((text.size() / kBlockSize + 1) * kBlockSize, 0);
    std::copy(text.begin(), text.end(), block.begin());
    return block;
}

bool encipher(const std::vector<unsigned char>& plain, std::vector<unsigned char>& cipher) {
    // The library takes lengths as int, so a larger text is refused before the cast below.
    if (plain.size() > static_cast<std::size_t>(INT_MAX)) return false;
    const CipherKey& holder = cipherKey();
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context) return false;
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, holder.key.data(),
                           holder.iv.data()) != 1) {
        return false;
    }
    // The padding is ours (zeros); the library must add none of its own.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    // Whole blocks without library padding encipher to exactly as many bytes as went in.
    cipher.assign(plain.size(), 0);
    int written = 0;
    if (EVP_EncryptUpdate(context.get(), cipher.data(), &written, plain.data(),
                          static_cast<int>(plain.size())) != 1) {
        return false;
    }
    int finalWritten = 0;
    // With padding off this adds no bytes, and it fails if a partial block is left over.
    if (EVP_EncryptFinal_ex(context.get(), cipher.data() + written, &finalWritten) != 1) {
        return false;
    }
    return static_cast<std::size_t>(written + finalWritten) == plain.size();
}

std::string upperHex(const std::vector<unsigned char>& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        // High half first: byte 0x3F becomes "3", then "F".
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0F]);
    }
    return text;
}

std::string formatList(const char* format, va_list args) {
    if (format == nullptr) return {};
    va_list sizing;
    // Measuring uses up a va_list, so it runs on a copy and leaves args fresh for the writing
    // pass.
    va_copy(sizing, args);
    const int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    // A negative length would turn into a huge size in the cast below.
    if (length < 0) return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    // The extra byte is the string's own terminator, which vsnprintf overwrites with the same
    // zero.
    if (std::vsnprintf(text.data(), text.size() + 1, format, args) != length) return {};
    return text;
}

}  // namespace

bool EncryptUtil::setKey(std::string_view key, std::string_view iv) {
    // Both lengths are checked before anything is copied, so a refused call cannot leave a new key
    // beside an old vector.
    if (key.size() != kKeyLength || iv.size() != kKeyLength) {
        engine::Log::print("cipher key and iv must be %zu bytes each", kKeyLength);
        return false;
    }
    CipherKey& holder = cipherKey();
    std::copy(key.begin(), key.end(), holder.key.begin());
    std::copy(iv.begin(), iv.end(), holder.iv.begin());
    holder.set = true;
    return true;
}

void EncryptUtil::clearKey() {
    CipherKey& holder = cipherKey();
    // Unlike a plain memset, this wipe is not optimised away.
    OPENSSL_cleanse(holder.key.data(), holder.key.size());
    OPENSSL_cleanse(holder.iv.data(), holder.iv.size());
    holder.set = false;
}

bool EncryptUtil::hasKey() {
    return cipherKey().set;
}

std::string EncryptUtil::Encrypt(std::string_view text) {
    if (!hasKey()) {
        engine::Log::print("cipher key not set");
        return {};
    }
    std::vector<unsigned char> plain = zeroPadded(text);
    std::vector<unsigned char> cipher;
    const bool ok = encipher(plain, cipher);
    // Wiped before the result is tested, so the failure path leaves no padded plain text behind
    // either.
    OPENSSL_cleanse(plain.data(), plain.size());
    if (!ok) {
        engine::Log::print("cipher failed");
        return {};
    }
    return upperHex(cipher);
}

std::string EncryptUtil::base64_encode(std::string_view text) {
    std::unique_ptr<char[]> encoded;
    const std::size_t size = Base64Encoder::base64_encode(
        reinterpret_cast<const unsigned char*>(text.data()), text.size(), encoded);
    // The size counts the terminating zero: an empty text gives 1 and so an empty string, while 0
    // means the encoder refused.
    if (size == 0) return {};
    return std::string(encoded.get(), size - 1);
}

std::string EncryptUtil::string_format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatList(format, args);
    va_end(args);
    return text;
}
