#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// Fills a text that is used as a format (a localised text such as "Rank", a server text such as
// a wonder's description) from typed values, in order. Such texts are data, not code, so they
// never reach printf: a "%s" or "%n" in them must not read or write memory.
//
//   TextFiller::fill(VtLangHandler::valueForKey("Rank"), {rank})        // "Rank %d" -> "Rank 7"
//   TextFiller::fill("%s wins %d%%", {name, 40})                         // "Ann wins 40%"
//
// Placeholders: "%d" takes a 32-bit integer, "%lld" any integer, "%s" a text, "%.1f" a real
// number, "%%" writes "%". Any other "%" sequence, a placeholder with no value left, or a value
// of the wrong kind leaves the rest of the text as written from that "%" on; values are never
// read past their end. Values left over are ignored.
class TextFiller {
public:
    class Value {
    public:
        enum class Kind { Int, Int64, Text, Real, None };

        // Integers: signed ones up to 32 bits are Int; wider ones, and unsigned ones up to 32
        // bits, are Int64. Unsigned 64-bit values and booleans are refused at compile time.
        template <std::integral T>
        requires(!std::same_as<T, bool> && !(std::is_unsigned_v<T> && sizeof(T) > 4))
            Value(T number) {  // NOLINT: implicit, so that fill() takes a braced list
            if constexpr (std::is_signed_v<T> && sizeof(T) <= 4) {
                m_kind = Kind::Int;
            } else {
                m_kind = Kind::Int64;
            }
            m_integer = static_cast<int64_t>(number);
        }
        template <std::floating_point T>
        Value(T number) : m_kind(Kind::Real), m_real(static_cast<double>(number)) {}  // NOLINT
        Value(std::string_view text) : m_kind(Kind::Text), m_text(text) {}            // NOLINT
        Value(const std::string& text) : m_kind(Kind::Text), m_text(text) {}          // NOLINT
        // A null pointer is no text: it fills no placeholder.
        Value(const char* text)  // NOLINT
            : m_kind(text ? Kind::Text : Kind::None), m_text(text ? text : "") {}

        Kind kind() const { return m_kind; }
        int64_t integer() const { return m_integer; }
        double real() const { return m_real; }
        std::string_view text() const { return m_text; }

    private:
        Kind m_kind = Kind::None;
        int64_t m_integer = 0;
        double m_real = 0.0;
        std::string_view m_text;
    };

    static std::string fill(std::string_view format, std::initializer_list<Value> values);
    static std::string fill(std::string_view format, std::span<const Value> values);
};
