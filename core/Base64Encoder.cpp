#include "core/Base64Encoder.h"

#include <cstdint>
#include <limits>

namespace {

constexpr char kPadding = '=';

void encodeGroup(const unsigned char* in, std::size_t count, char* out) {
    const uint32_t group = (uint32_t{in[0]} << 16) | (count > 1 ? uint32_t{in[1]} << 8 : 0) |
                           (count > 2 ? uint32_t{in[2]} : 0);
    out[0] = Base64Encoder::MimeBase64[(group >> 18) & 0x3F];
    out[1] = Base64Encoder::MimeBase64[(group >> 12) & 0x3F];
    out[2] = count > 1 ? Base64Encoder::MimeBase64[(group >> 6) & 0x3F] : kPadding;
    out[3] = count > 2 ? Base64Encoder::MimeBase64[group & 0x3F] : kPadding;
}

}  // namespace

std::size_t Base64Encoder::base64_encode(const unsigned char* bytes, std::size_t length,
                                         std::unique_ptr<char[]>& result) {
    constexpr std::size_t kMaxLength = (std::numeric_limits<std::size_t>::max() - 1) / 4 * 3;
    result.reset();
    if (length > kMaxLength || (length > 0 && bytes == nullptr)) return 0;

    const std::size_t encoded = (length + 2) / 3 * 4;
    result = std::make_unique<char[]>(encoded + 1);
    char* out = result.get();
    for (std::size_t i = 0; i < length; i += 3, out += 4) {
        encodeGroup(bytes + i, length - i, out);
    }
    *out = '\0';
    return encoded + 1;
}
