/*
 * Does the run-time half of building a body: formEncode escapes a text byte by byte, and
 * substitute splices the finished pieces into the format. substitute checks nothing itself and
 * relies on the format having passed matches(), so that placeholders and pieces pair one to one.
 */
#include "core/RequestBody.h"

namespace {

bool passesUnchanged(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= '0' && byte <= '9') || byte == '*' || byte == '-' || byte == '.' || byte == '_';
}

// Length of the placeholder that starts at format[at] ('%'), matches() having accepted it.
std::size_t placeholderLength(std::string_view format, std::size_t at) {
    return format.substr(at + 1).starts_with("lld") ? 4 : 2;
}

}  // namespace

void RequestBody::formatDoesNotMatchItsValues() {}

std::string RequestBody::formEncode(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char character : text) {
        // Unsigned, so that a byte above 0x7F shifts to an index of 8 to 15, not a negative one.
        const auto byte = static_cast<unsigned char>(character);
        if (passesUnchanged(byte)) {
            encoded.push_back(character);
        } else if (byte == ' ') {
            encoded.push_back('+');
        } else {
            encoded.push_back('%');
            // High half first: "&" is 0x26 and becomes "%26".
            encoded.push_back(kDigits[byte >> 4]);
            encoded.push_back(kDigits[byte & 0x0F]);
        }
    }
    return encoded;
}

std::string RequestBody::substitute(std::string_view format, std::span<const std::string> pieces) {
    std::string body;
    std::size_t next = 0;
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t percent = format.find('%', at);
        if (percent == std::string_view::npos || next == pieces.size()) {
            body.append(format.substr(at));
            break;
        }
        body.append(format.substr(at, percent - at));
        // The scan resumes after the placeholder in format, so a "%" inside a piece is not taken
        // for one.
        body.append(pieces[next++]);
        at = percent + placeholderLength(format, percent);
    }
    return body;
}
