#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

// The general value that property lists are read into: nothing, a text, an integer, a real, a
// boolean, an array or a dictionary. Copies are deep.
class Value {
public:
    enum class Type { Null, String, Integer, Real, Boolean, Vector, Map };

    Value();
    Value(std::string text);
    Value(const char* text);
    Value(int64_t number);
    Value(int number);
    Value(double number);
    Value(bool flag);
    Value(ValueVector values);
    Value(ValueMap values);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type type() const;
    bool isNull() const { return type() == Type::Null; }

    // The value as text: a text unchanged, a number in decimal, a boolean as "true" or "false",
    // anything else empty.
    std::string asString() const;
    // Numbers converted, a boolean as 0 or 1, a text through its leading number; anything else 0.
    int64_t asInt() const;
    double asDouble() const;
    // A boolean unchanged, a number when not zero, a text "true", "yes" or a number not zero.
    bool asBool() const;
    // The contents when the value is an array or a dictionary, else an empty one.
    const ValueVector& asVector() const;
    const ValueMap& asMap() const;

    bool operator==(const Value& other) const;

private:
    using Storage = std::variant<std::monostate, std::string, int64_t, double, bool,
                                 std::unique_ptr<ValueVector>, std::unique_ptr<ValueMap>>;
    static Storage copyOf(const Storage& storage);

    Storage m_storage;
};

}  // namespace engine
