#include "core/TextFiller.h"

#include <array>
#include <cstdio>
#include <optional>

namespace {

using Kind = TextFiller::Value::Kind;

// The placeholders a text may hold, and what each takes.
struct Placeholder {
    std::string_view written;
    bool (*takes)(Kind kind);
};

bool takesInt(Kind kind) {
    return kind == Kind::Int;
}
bool takesAnyInteger(Kind kind) {
    return kind == Kind::Int || kind == Kind::Int64;
}
bool takesText(Kind kind) {
    return kind == Kind::Text;
}
bool takesReal(Kind kind) {
    return kind == Kind::Real;
}

constexpr std::array<Placeholder, 4> kPlaceholders = {{
    {"%d", &takesInt},
    {"%lld", &takesAnyInteger},
    {"%s", &takesText},
    {"%.1f", &takesReal},
}};

std::string oneDecimal(double value) {
    char text[512];  // wide enough for the largest double in fixed notation
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The value's text for the placeholder at the start of rest, and how long the placeholder is;
// nothing when rest starts with no placeholder or the value does not fit it.
std::optional<std::pair<std::string, size_t>> filled(std::string_view rest,
                                                     const TextFiller::Value* value) {
    for (const Placeholder& placeholder : kPlaceholders) {
        if (!rest.starts_with(placeholder.written)) continue;
        if (!value || !placeholder.takes(value->kind())) return std::nullopt;
        switch (value->kind()) {
            case Kind::Int:
            case Kind::Int64:
                return std::make_pair(std::to_string(value->integer()), placeholder.written.size());
            case Kind::Text:
                return std::make_pair(std::string(value->text()), placeholder.written.size());
            case Kind::Real:
                return std::make_pair(oneDecimal(value->real()), placeholder.written.size());
            case Kind::None:
                return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string TextFiller::fill(std::string_view format, std::initializer_list<Value> values) {
    return fill(format, std::span<const Value>(values.begin(), values.size()));
}

std::string TextFiller::fill(std::string_view format, std::span<const Value> values) {
    std::string text;
    text.reserve(format.size());
    size_t next = 0;  // the next value to use
    size_t at = 0;
    while (at < format.size()) {
        const size_t percent = format.find('%', at);
        if (percent == std::string_view::npos) break;
        text.append(format, at, percent - at);
        const std::string_view rest = format.substr(percent);
        if (rest.starts_with("%%")) {
            text += '%';
            at = percent + 2;
            continue;
        }
        const auto piece = filled(rest, next < values.size() ? &values[next] : nullptr);
        if (!piece) {
            at = percent;  // the rest stays as written
            break;
        }
        text += piece->first;
        ++next;
        at = percent + piece->second;
    }
    text.append(format.substr(at));
    return text;
}
