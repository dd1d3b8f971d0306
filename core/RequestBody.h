#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Builds a game request's form body from a printf-like format whose placeholders the values
// fill in order: "%d" and "%i" take a signed 32-bit integer, "%lld" a signed 64-bit integer and
// "%s" a text. The pairing of placeholders and values is checked when the program is compiled.
//
// Every text is form-encoded on its way in (the application/x-www-form-urlencoded serializer's
// rules: UTF-8 bytes, ASCII letters and digits and "*-._" unchanged, a space as "+", every other
// byte as "%XX" in upper case), so that no value, typed or not, can split a field or add one.
// Upper-case hexadecimal (the device parameter, action tokens) and digits pass unchanged. The one
// text that goes in as it is, is a Fragment: a piece of body that fragment() itself built from
// encoded values.
class RequestBody {
public:
    // A ready-made piece of a body ("username=...&chr_type=...", "&un=..."), its values already
    // encoded. Only fragment() makes one.
    class Fragment {
    public:
        const std::string& text() const { return m_text; }

    private:
        friend class RequestBody;
        explicit Fragment(std::string text) : m_text(std::move(text)) {}
        std::string m_text;
    };

    enum class Slot { kInt32, kInt64, kText };

    // A format whose placeholders match the values' types; a mismatch does not compile.
    template <typename... Values>
    struct Format {
        template <typename Text>
        requires std::is_convertible_v<const Text&, std::string_view>
        consteval Format(const Text& format) : text(format) {
            if (!matches(text, {slotOf<Values>()...})) formatDoesNotMatchItsValues();
        }
        std::string_view text;
    };

    // The body: format with each placeholder replaced by its value, texts encoded.
    template <typename... Values>
    static std::string fill(Format<std::type_identity_t<Values>...> format,
                            const Values&... values) {
        const std::array<std::string, sizeof...(Values)> pieces{piece(values)...};
        return substitute(format.text, pieces);
    }

    // A piece of body built as fill builds a body.
    template <typename... Values>
    static Fragment fragment(Format<std::type_identity_t<Values>...> format,
                             const Values&... values) {
        return Fragment(fill<Values...>(format, values...));
    }

    // The form-encoded text (the rules above).
    static std::string formEncode(std::string_view text);

    // Whether the placeholders of format are exactly `slots`, in order. Any other conversion
    // ("%u", "%%", a lone "%") makes a format unusable.
    static constexpr bool matches(std::string_view format, std::initializer_list<Slot> slots) {
        const Slot* next = slots.begin();
        for (std::size_t i = 0; i < format.size(); ++i) {
            if (format[i] != '%') continue;
            const std::string_view rest = format.substr(i + 1);
            Slot slot;
            if (rest.starts_with("d") || rest.starts_with("i")) {
                slot = Slot::kInt32;
            } else if (rest.starts_with("lld")) {
                slot = Slot::kInt64;
                i += 2;
            } else if (rest.starts_with("s")) {
                slot = Slot::kText;
            } else {
                return false;
            }
            ++i;
            if (next == slots.end() || *next != slot) return false;
            ++next;
        }
        return next == slots.end();
    }

    template <typename Value>
    static constexpr Slot slotOf() {
        using Plain = std::remove_cvref_t<Value>;
        if constexpr (std::is_same_v<Plain, int32_t>) {
            return Slot::kInt32;
        } else if constexpr (std::is_same_v<Plain, int64_t>) {
            return Slot::kInt64;
        } else {
            static_assert(std::is_same_v<Plain, Fragment> ||
                              std::is_convertible_v<const Plain&, std::string_view>,
                          "a body value is a 32-bit or 64-bit integer or a text");
            return Slot::kText;
        }
    }

private:
    // Not constexpr: reaching it while a Format is checked stops the compilation.
    static void formatDoesNotMatchItsValues();

    static std::string piece(int32_t value) { return std::to_string(value); }
    static std::string piece(int64_t value) { return std::to_string(value); }
    static std::string piece(const Fragment& value) { return value.text(); }
    static std::string piece(std::string_view value) { return formEncode(value); }

    // format with its placeholders replaced by pieces, in order.
    static std::string substitute(std::string_view format, std::span<const std::string> pieces);
};
