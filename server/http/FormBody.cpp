/*
 * Splits a form body at "&" and each pair at its first "=", then percent-decodes both halves into
 * an ordered list that keeps duplicates. The raw bytes are checked before decoding, so an escape
 * can still yield a control byte, and one bad pair rejects the whole body.
 */
#include "server/http/FormBody.h"

namespace gameserver {

namespace {

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Bytes from 0x80 up fail whether char is signed or not: negative values miss the lower bound,
// positive ones the upper.
bool isFormByte(char c) {
    return c > 0x20 && c < 0x7F;
}

}  // namespace

std::optional<std::string> FormBody::percentDecode(std::string_view text, bool plusIsSpace) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+' && plusIsSpace) {
            decoded.push_back(' ');
        } else if (c == '%') {
            // Both digits must lie inside the text: for "%41" i + 2 is 2 and the size 3, which
            // passes; "%4" is refused.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hexDigitValue(text[i + 1]);
            const int low = hexDigitValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            decoded.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            decoded.push_back(c);
        }
    }
    return decoded;
}

std::optional<FormBody> FormBody::parse(std::string_view body) {
    FormBody form;
    size_t start = 0;
    // The last pair moves start to size + 1, which ends the loop. An empty body gives one empty
    // pair and so a form without fields.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view pair = body.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        for (const char c : pair) {
            if (!isFormByte(c)) return std::nullopt;
        }
        // Later "=" signs belong to the value: "a=b=c" gives "a" and "b=c".
        const size_t equals = pair.find('=');
        if (equals == std::string_view::npos || equals == 0) return std::nullopt;
        auto name = percentDecode(pair.substr(0, equals), true);
        auto value = percentDecode(pair.substr(equals + 1), true);
        if (!name || !value || name->empty()) return std::nullopt;
        form.m_fields.emplace_back(std::move(*name), std::move(*value));
    }
    return form;
}

std::optional<std::string> FormBody::unique(std::string_view name) const {
    const Field* found = nullptr;
    for (const auto& field : m_fields) {
        if (field.first != name) continue;
        if (found) return std::nullopt;
        found = &field;
    }
    if (!found) return std::nullopt;
    return found->second;
}

size_t FormBody::count(std::string_view name) const {
    size_t n = 0;
    for (const auto& field : m_fields) n += field.first == name ? 1 : 0;
    return n;
}

}  // namespace gameserver
