#include "core/Base64Encoder.h"

#include <openssl/evp.h>

#include <algorithm>
#include <limits>

namespace {

// OpenSSL encodes at most INT_MAX bytes a call; whole groups of three keep the pieces joinable
// (only the last piece may end in padding).
constexpr std::size_t kPieceBytes = std::size_t{3} << 20;

}  // namespace

std::size_t Base64Encoder::base64_encode(const unsigned char* bytes, std::size_t length,
                                         std::unique_ptr<char[]>& result) {
    constexpr std::size_t kMaxLength = (std::numeric_limits<std::size_t>::max() - 1) / 4 * 3;
    result.reset();
    if (length > kMaxLength || (length > 0 && bytes == nullptr)) return 0;

    const std::size_t encoded = (length + 2) / 3 * 4;
    result = std::make_unique<char[]>(encoded + 1);
    auto* out = reinterpret_cast<unsigned char*>(result.get());
    for (std::size_t done = 0; done < length; done += kPieceBytes) {
        const std::size_t piece = std::min(kPieceBytes, length - done);
        out += EVP_EncodeBlock(out, bytes + done, static_cast<int>(piece));
    }
    *out = '\0';
    return encoded + 1;
}
