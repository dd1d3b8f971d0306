/*
 * Wraps rapidjson reads and writes so that an absent or mistyped member gives null, a fallback or
 * an empty text. The reads go through one member lookup, and the setters through set(), which
 * copies names into the caller's allocator. That allocator must be the one of the document being
 * changed, as the stored values live in its memory.
 */
#include "server/world/JsonTools.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace gameserver {

// A root of another kind than object is accepted too; callers that need an object must check.
std::optional<rapidjson::Document> JsonTools::parse(std::string_view text) {
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    if (document.HasParseError()) return std::nullopt;
    return document;
}

std::string JsonTools::write(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// The key only refers to `name` and copies nothing, which is enough for a lookup. Among duplicate
// names the first is found.
const rapidjson::Value* JsonTools::member(const rapidjson::Value& object, std::string_view name) {
    if (!object.IsObject()) return nullptr;
    const rapidjson::Value key(rapidjson::StringRef(name.data(), name.size()));
    const auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// The cast selects the const overload; without it this would call itself forever. Adding members
// to `object` may move them and leave the pointer dangling.
rapidjson::Value* JsonTools::member(rapidjson::Value& object, std::string_view name) {
    const auto* found = member(static_cast<const rapidjson::Value&>(object), name);
    return const_cast<rapidjson::Value*>(found);
}

// 5.0 and numbers beyond the int64 range give the fallback too.
int64_t JsonTools::integer(const rapidjson::Value& object, std::string_view name,
                           int64_t fallback) {
    const auto* value = member(object, name);
    return value && value->IsInt64() ? value->GetInt64() : fallback;
}

std::string JsonTools::text(const rapidjson::Value& object, std::string_view name) {
    const auto* value = member(object, name);
    if (!value || !value->IsString()) return {};
    return std::string(value->GetString(), value->GetStringLength());
}

void JsonTools::set(rapidjson::Value& object, std::string_view name, rapidjson::Value value,
                    Allocator& allocator) {
    if (auto* existing = member(object, name)) {
        *existing = std::move(value);
        return;
    }
    // The name is copied because the view may not outlive the call. AddMember then takes over key
    // and value.
    rapidjson::Value key(name.data(), static_cast<rapidjson::SizeType>(name.size()), allocator);
    object.AddMember(key, value, allocator);
}

void JsonTools::setInteger(rapidjson::Value& object, std::string_view name, int64_t value,
                           Allocator& allocator) {
    set(object, name, rapidjson::Value(value), allocator);
}

void JsonTools::setText(rapidjson::Value& object, std::string_view name, std::string_view value,
                        Allocator& allocator) {
    set(object, name,
        rapidjson::Value(value.data(), static_cast<rapidjson::SizeType>(value.size()), allocator),
        allocator);
}

rapidjson::Value& JsonTools::objectMember(rapidjson::Value& object, std::string_view name,
                                          Allocator& allocator) {
    rapidjson::Value* value = member(object, name);
    if (!value || !value->IsObject()) {
        set(object, name, rapidjson::Value(rapidjson::kObjectType), allocator);
        // Looked up again because set() may have added the member, and `value` would still be
        // null.
        value = member(object, name);
    }
    return *value;
}

rapidjson::Document JsonTools::answer(int resultCode, std::string_view message) {
    rapidjson::Document document(rapidjson::kObjectType);
    auto& allocator = document.GetAllocator();
    setInteger(document, "result_code", resultCode, allocator);
    setText(document, "result_msg", message, allocator);
    return document;
}

}  // namespace gameserver
