/*
 * Implements a variant value that copies deeply and converts between kinds on request. The scalar
 * readers switch on type(), the index of the variant's active alternative, and a kind they cannot
 * convert gives an empty, zero or false result instead of an error. Arrays and dictionaries sit
 * behind unique_ptr, so copying and comparing them need code of their own.
 */
#include "engine/Value.h"

#include <strings.h>
#include <charconv>
#include <cstdlib>

namespace engine {

Value::Value() = default;
Value::Value(std::string text) : m_storage(std::move(text)) {}
// A null pointer becomes an empty text, as std::string cannot be built from null.
Value::Value(const char* text) : m_storage(std::string(text ? text : "")) {}
Value::Value(int64_t number) : m_storage(number) {}
Value::Value(int number) : m_storage(static_cast<int64_t>(number)) {}
Value::Value(double number) : m_storage(number) {}
Value::Value(bool flag) : m_storage(flag) {}
Value::Value(ValueVector values) : m_storage(std::make_unique<ValueVector>(std::move(values))) {}
Value::Value(ValueMap values) : m_storage(std::make_unique<ValueMap>(std::move(values))) {}
Value::Value(const Value& other) : m_storage(copyOf(other.m_storage)) {}
Value::Value(Value&& other) noexcept = default;
Value::~Value() = default;

Value& Value::operator=(const Value& other) {
    // The copy is finished before the old contents are destroyed, so other may be an element
    // inside this value.
    if (this != &other) m_storage = copyOf(other.m_storage);
    return *this;
}

Value& Value::operator=(Value&& other) noexcept = default;

Value::Storage Value::copyOf(const Storage& storage) {
    if (auto* values = std::get_if<std::unique_ptr<ValueVector>>(&storage)) {
        // Copying the vector copies each element through Value's copy constructor, which comes
        // back here for nested containers.
        return std::make_unique<ValueVector>(**values);
    }
    if (auto* values = std::get_if<std::unique_ptr<ValueMap>>(&storage)) {
        return std::make_unique<ValueMap>(**values);
    }
    return std::visit(
        [](const auto& held) -> Storage {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_copy_constructible_v<Held>) {
                return held;
            } else {
                // Not reached, since both pointer kinds returned above; std::visit still needs a
                // branch that compiles for them.
                return std::monostate{};
            }
        },
        storage);
}

Value::Type Value::type() const {
    // Holds only while Type lists its names in the order of Storage's alternatives.
    return static_cast<Type>(m_storage.index());
}

std::string Value::asString() const {
    switch (type()) {
        case Type::String:
            return std::get<std::string>(m_storage);
        case Type::Integer:
            return std::to_string(std::get<int64_t>(m_storage));
        case Type::Real: {
            char text[32];
            // Writes the shortest digits that read back as the same double, so 0.1 gives "0.1". No
            // terminator is written, hence the end pointer below.
            const auto result =
                std::to_chars(text, text + sizeof text, std::get<double>(m_storage));
            return std::string(text, result.ptr);
        }
        case Type::Boolean:
            return std::get<bool>(m_storage) ? "true" : "false";
        default:
            return {};
    }
}

int64_t Value::asInt() const {
    switch (type()) {
        case Type::String:
            // Stops at the first character that cannot continue a whole number: "12px" gives 12,
            // "3.9" gives 3 and "abc" gives 0.
            return std::strtoll(std::get<std::string>(m_storage).c_str(), nullptr, 10);
        case Type::Integer:
            return std::get<int64_t>(m_storage);
        case Type::Real:
            return static_cast<int64_t>(std::get<double>(m_storage));
        case Type::Boolean:
            return std::get<bool>(m_storage) ? 1 : 0;
        default:
            return 0;
    }
}

double Value::asDouble() const {
    switch (type()) {
        case Type::String:
            return std::strtod(std::get<std::string>(m_storage).c_str(), nullptr);
        case Type::Real:
            return std::get<double>(m_storage);
        default:
            return static_cast<double>(asInt());
    }
}

bool Value::asBool() const {
    switch (type()) {
        case Type::String: {
            const std::string& text = std::get<std::string>(m_storage);
            // Letter case is ignored, and other texts count as numbers: "YES" and "0.5" are true,
            // "0" and "no" are false.
            return strcasecmp(text.c_str(), "true") == 0 || strcasecmp(text.c_str(), "yes") == 0 ||
                   asDouble() != 0.0;
        }
        case Type::Boolean:
            return std::get<bool>(m_storage);
        case Type::Integer:
        case Type::Real:
            return asDouble() != 0.0;
        default:
            return false;
    }
}

const ValueVector& Value::asVector() const {
    static const ValueVector empty;
    auto* values = std::get_if<std::unique_ptr<ValueVector>>(&m_storage);
    return values ? **values : empty;
}

const ValueMap& Value::asMap() const {
    static const ValueMap empty;
    auto* values = std::get_if<std::unique_ptr<ValueMap>>(&m_storage);
    return values ? **values : empty;
}

bool Value::operator==(const Value& other) const {
    // Kinds are not converted: integer 1 and real 1.0 differ.
    if (type() != other.type()) return false;
    switch (type()) {
        case Type::Vector:
            // Compares the contents; comparing m_storage would compare the pointers' addresses.
            return asVector() == other.asVector();
        case Type::Map:
            return asMap() == other.asMap();
        default:
            return m_storage == other.m_storage;
    }
}

}  // namespace engine
