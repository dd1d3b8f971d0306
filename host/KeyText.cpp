/*
 * Turns key texts into the words the screens show. A text without braces is looked up whole as one
 * key; otherwise its plain stretches are copied and each braced part is split at its bars, the
 * first word looked up through VtLangHandler and the others turned into typed values for
 * TextFiller. check() judges the form alone, and resolve() reports no error, so a malformed text
 * has to be caught by check() first.
 */
#include "host/KeyText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/TextFiller.h"
#include "core/VtLangHandler.h"

namespace {

// One "{KEY|VALUE|...}" part: the words between the bars.
std::vector<std::string_view> partsOf(std::string_view inside) {
    // Ends with at least one part, even for an empty inside, so callers may take front(). Empty
    // parts are kept: "a||b" gives "a", "" and "b".
    std::vector<std::string_view> parts;
    size_t at = 0;
    while (true) {
        const size_t bar = inside.find('|', at);
        parts.push_back(inside.substr(at, bar == std::string_view::npos ? bar : bar - at));
        if (bar == std::string_view::npos) return parts;
        at = bar + 1;
    }
}

// A script value as the screens would hand it to the filler. The texts it names are kept in
// texts, which outlives the values.
TextFiller::Value valueOf(std::string_view word, std::vector<std::string>& texts) {
    if (word.size() >= 2 && word.front() == '"' && word.back() == '"') {
        texts.emplace_back(word.substr(1, word.size() - 2));
        return TextFiller::Value(texts.back());
    }
    const char* end = word.data() + word.size();
    int64_t whole = 0;
    if (const auto [stop, failure] = std::from_chars(word.data(), end, whole);
        !word.empty() && failure == std::errc() && stop == end) {
        // The narrower type is used when the number fits: 3 becomes an int32_t, 3000000000 an
        // int64_t.
        if (whole >= INT32_MIN && whole <= INT32_MAX) return static_cast<int32_t>(whole);
        return whole;
    }
    double real = 0.0;
    // The "." is required, so 1e5 stays a text while 1.5 becomes a real. Digits too many for an
    // int64_t also fall through to a text.
    if (const auto [stop, failure] = std::from_chars(word.data(), end, real);
        word.find('.') != std::string_view::npos && failure == std::errc() && stop == end &&
        std::isfinite(real)) {
        return real;
    }
    texts.emplace_back(word);
    return TextFiller::Value(texts.back());
}

std::string filledKey(std::string_view inside) {
    const std::vector<std::string_view> parts = partsOf(inside);
    const std::string text = VtLangHandler::valueForKey(std::string(parts.front()));
    // Without values the filler is not run, so placeholders in the text stay as they stand.
    if (parts.size() == 1) return text;
    std::vector<std::string> texts;
    texts.reserve(parts.size());  // the values point into it: it must never move
    std::vector<TextFiller::Value> values;
    for (size_t i = 1; i < parts.size(); ++i) values.push_back(valueOf(parts[i], texts));
    return TextFiller::fill(text, values);
}

}  // namespace

bool KeyText::check(std::string_view text, std::string& error) {
    if (text.empty()) {
        error = "the text names no key";
        return false;
    }
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find_first_of("{}", at);
        if (open == std::string_view::npos) break;
        if (text[open] == '}') {
            error = "a \"}\" closes no \"{\"";
            return false;
        }
        // Looking for either brace catches nesting: in "{a{b}" the next brace is another "{", and
        // the text is refused.
        const size_t close = text.find_first_of("{}", open + 1);
        if (close == std::string_view::npos || text[close] == '{') {
            error = "a \"{\" is not closed by a \"}\"";
            return false;
        }
        // Only the key has to be non-empty: "{|3}" is refused, "{name|}" passes with an empty
        // value.
        const std::string_view key = partsOf(text.substr(open + 1, close - open - 1)).front();
        if (key.empty()) {
            error = "\"{}\" names no key";
            return false;
        }
        at = close + 1;
    }
    return true;
}

std::string KeyText::resolve(std::string_view text) {
    if (text.find('{') == std::string_view::npos)
        return VtLangHandler::valueForKey(std::string(text));
    std::string shown;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('{', at);
        if (open == std::string_view::npos) break;
        const size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;  // check() refuses it; shown as written
        // In "{item_hold}: 4" the braces stand at 0 and 10: nothing precedes the key, at becomes
        // 11, and ": 4" is left for the append after the loop.
        shown.append(text.substr(at, open - at));
        shown += filledKey(text.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    shown.append(text.substr(at));
    return shown;
}
