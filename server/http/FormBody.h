#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gameserver {

// An application/x-www-form-urlencoded body: its fields in the order they were sent, each name
// and value percent-decoded ("+" is a space).
class FormBody {
public:
    using Field = std::pair<std::string, std::string>;

    // nullopt when `body` is not such a form: a byte outside printable ASCII (space included,
    // which a form writes as "+"), a pair without "=" or with an empty name, or a "%" not
    // followed by two hexadecimal digits. Empty pairs ("a=1&&b=2", a trailing "&") are skipped.
    static std::optional<FormBody> parse(std::string_view body);

    // Decodes "%XX" escapes (either case) and, when `plusIsSpace`, "+" as a space.
    static std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace);

    const std::vector<Field>& fields() const { return m_fields; }

    // The value of the field `name` when it was sent exactly once; nullopt when it is missing or
    // repeated (a repeated field is ambiguous, so the rules never pick one of its values).
    std::optional<std::string> unique(std::string_view name) const;
    size_t count(std::string_view name) const;

private:
    std::vector<Field> m_fields;
};

}  // namespace gameserver
