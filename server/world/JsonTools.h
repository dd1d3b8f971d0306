#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

// Checked access to rapidjson values for the server's own code. rapidjson stops the program on
// a precondition it does not meet (a member looked up on a non-object, GetInt on a text), so
// every read here checks the kind first.
class JsonTools {
public:
    using Allocator = rapidjson::Document::AllocatorType;

    static std::optional<rapidjson::Document> parse(std::string_view text);
    static std::string write(const rapidjson::Value& value);

    // The member `name` of `object`, or null when `object` is no object or lacks it.
    static const rapidjson::Value* member(const rapidjson::Value& object, std::string_view name);
    static rapidjson::Value* member(rapidjson::Value& object, std::string_view name);

    // An integer member, or `fallback` when it is missing or not an integer.
    static int64_t integer(const rapidjson::Value& object, std::string_view name,
                           int64_t fallback = 0);
    static std::string text(const rapidjson::Value& object, std::string_view name);

    // Sets (adds or replaces) the member `name` of the object `object`.
    static void set(rapidjson::Value& object, std::string_view name, rapidjson::Value value,
                    Allocator& allocator);
    static void setInteger(rapidjson::Value& object, std::string_view name, int64_t value,
                           Allocator& allocator);
    static void setText(rapidjson::Value& object, std::string_view name, std::string_view value,
                        Allocator& allocator);
    // The member `name` of the object `object` as an object: one made empty when it is missing
    // or of another kind.
    static rapidjson::Value& objectMember(rapidjson::Value& object, std::string_view name,
                                          Allocator& allocator);

    // A new answer object that starts with result_code and result_msg.
    static rapidjson::Document answer(int resultCode, std::string_view message);
};

}  // namespace gameserver
